// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text drawn on the play field: the heads-up display of every play frame, with its fading level
// banner and invincibility notice, and the frame-rate counter.
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "play/GamePlayForm.h"
#include "play/HudText.h"

namespace {
constexpr int HudPoints = 8;
constexpr int BannerPoints = 24;
constexpr QRgb HudYellow = qRgb(255, 255, 0);
constexpr QRgb FrameRateWhite = qRgb(255, 255, 255);

QString Counted(const char* label, int value)
{
    return QLatin1String(label) + QString::number(value);
}
}  // namespace

void TGamePlayForm::DrawHud(const THudFacts& facts)
{
    const PixelSurface field = DXDraw->Pixels();
    const int asteroids = facts.AsteroidsLeft, lives = facts.Lives, level = facts.Level, score = facts.Score;
    hud_.AsteroidsLeft.Draw(field, 10, 12, HudPoints, HudYellow, asteroids, [&] { return Counted("Asteroids Left: ", asteroids); });
    hud_.Lives.Draw(field, 10, 24, HudPoints, HudYellow, lives, [&] { return Counted("Lifes: ", lives); });
    hud_.Level.Draw(field, 10, 36, HudPoints, HudYellow, level, [&] { return Counted("Level: ", level); });

    // The hints come from the table handed in; a play window without one shows none.
    const THudScoreHints hints = scoreTable_ ? ScoreHints(*scoreTable_, score) : THudScoreHints{};
    if (scoreTable_)
        hud_.Rank.Draw(field, 10, 60, HudPoints, HudYellow, hints.Rank, [&] { return Counted("Rank:      ", hints.Rank); });
    hud_.Score.Draw(field, 10, 72, HudPoints, HudYellow, score, [&] { return Counted("Score:     ", score); });
    if (scoreTable_ && hints.ShowNext) {
        hud_.NextScore.Draw(field, 10, 84, HudPoints, HudYellow, hints.NextScore,
                            [&] { return QStringLiteral("Next Score: ") + hints.NextScore; });
        hud_.BestScore.Draw(field, 10, 96, HudPoints, HudYellow, hints.BestScore,
                            [&] { return QStringLiteral("Best Score: ") + hints.BestScore; });
    }

    // The banner of a level start or a new ship: its lines move apart one pixel a frame as it fades.
    const int half = DXDraw->SurfaceHeight() / 2;
    const int frame = facts.LevelFrame;
    if (frame < half) {
        const QRgb fade = FadeColor(half - frame, half).rgb();
        hud_.BannerLevel.Draw(field, 200, half - frame - 24, BannerPoints, fade, level,
                              [&] { return OrdinalText(level) + QStringLiteral(" Level"); });
        hud_.BannerLives.Draw(field, 200, half + frame, BannerPoints, fade, lives, [&] {
            return QString::number(lives) + QStringLiteral(" Life") + PluralSuffix(lives) + QStringLiteral(" Left");
        });
    }

    if (facts.Invincible) {
        const QRgb fade = FadeColor(Rules::InvincibleDuration - facts.InvincibleTime, Rules::InvincibleDuration).rgb();
        hud_.Invincible.Draw(field, 10, 0, HudPoints, fade, 0, [] { return QStringLiteral("<- Invincible ->"); });
    }
}

void TGamePlayForm::DrawFrameRate()
{
    const int rate = DXTimer->TickRate();
    hud_.FrameRate.Draw(DXDraw->Pixels(), 0, 0, HudPoints, FrameRateWhite, rate, [&] { return Counted("FPS: ", rate); });
}
