// The text drawn on the play field: the heads-up display of every play frame, with its fading level
// banner and invincibility notice, and the frame-rate counter.
#include "platform/DXDraw.h"
#include "platform/DXTimer.h"
#include "platform/SurfaceText.h"
#include "play/GamePlayForm.h"
#include "play/HudText.h"
#include "scores/HiScoreForm.h"

namespace {
constexpr int HudPoints = 8;
constexpr int BannerPoints = 24;
const QColor HudYellow(255, 255, 0);
const QColor FrameRateWhite(255, 255, 255);
}  // namespace

void TGamePlayForm::DrawHud()
{
    TSurfaceText canvas(DXDraw->BackBuffer());
    canvas.SetSize(HudPoints);
    canvas.SetColor(HudYellow);
    canvas.TextOut(10, 12, QStringLiteral("Asteroids Left: ") + QString::number(World->AsteroidsLeft));
    canvas.TextOut(10, 24, QStringLiteral("Lifes: ") + QString::number(World->Lives));
    canvas.TextOut(10, 36, QStringLiteral("Level: ") + QString::number(World->Level));

    // The hints come from the high-score window's table; a play window without one shows none.
    const THudScoreHints hints = HiScoreForm ? ScoreHints(HiScoreForm->Table(), World->Score) : THudScoreHints{};
    if (HiScoreForm)
        canvas.TextOut(10, 60, QStringLiteral("Rank:      ") + QString::number(hints.Rank));
    canvas.TextOut(10, 72, QStringLiteral("Score:     ") + QString::number(World->Score));
    if (HiScoreForm && hints.ShowNext) {
        canvas.TextOut(10, 84, QStringLiteral("Next Score: ") + hints.NextScore);
        canvas.TextOut(10, 96, QStringLiteral("Best Score: ") + hints.BestScore);
    }

    // The banner of a level start or a new ship: its lines move apart one pixel a frame as it fades.
    const int half = DXDraw->SurfaceHeight() / 2;
    if (World->LevelFrame < half) {
        canvas.SetSize(BannerPoints);
        canvas.SetColor(FadeColor(half - World->LevelFrame, half));
        canvas.TextOut(200, half - World->LevelFrame - 24, OrdinalText(World->Level) + QStringLiteral(" Level"));
        canvas.TextOut(200, half + World->LevelFrame,
                       QString::number(World->Lives) + QStringLiteral(" Life") + PluralSuffix(World->Lives) + QStringLiteral(" Left"));
    }

    if (World->Invincible) {
        canvas.SetSize(HudPoints);
        canvas.SetColor(FadeColor(World->InvincibleDuration - World->InvincibleTime, World->InvincibleDuration));
        canvas.TextOut(10, 0, QStringLiteral("<- Invincible ->"));
    }
}

void TGamePlayForm::DrawFrameRate()
{
    TSurfaceText canvas(DXDraw->BackBuffer());
    canvas.SetSize(HudPoints);
    canvas.SetColor(FrameRateWhite);
    canvas.TextOut(0, 0, QStringLiteral("FPS: ") + QString::number(DXTimer->TickRate()));
}
