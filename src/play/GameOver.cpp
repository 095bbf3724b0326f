// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game-over frame and the high-score entry.
#include <exception>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/PoliteStop.h"
#include "platform/widgets/Boxes.h"
#include "platform/video/DXDraw.h"
#include "platform/video/SurfaceText.h"
#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"

namespace {
constexpr int GameOverPoints = 24;
const QColor GameOverRed(255, 0, 0);
const QColor FinalScoreGreen(0, 128, 0);
}  // namespace

void TGamePlayForm::GameOverFrame()
{
    {
        // Over the last play frame: the surface is not cleared first.
        TSurfaceText canvas(DXDraw->BackBuffer());
        canvas.SetSize(GameOverPoints);
        canvas.SetColor(GameOverRed);
        gameOverTexts_ = canvas.TextOut(200, 200, QStringLiteral("Game Over"));
        canvas.SetColor(FinalScoreGreen);
        gameOverTexts_ |= canvas.TextOut(200, 235, QStringLiteral("Score:") + QString::number(World->Score));
    }
    // The world then ends the game: the name box and the high-score window open before this tick
    // presents its frame; repaints behind them show the back buffer, so the player sees the final score.
}

void TGamePlayForm::EnterHighScore()
{
    // A fault in the entry is reported here rather than passed on, so the game still comes to rest
    // stopped and the next Start begins a new game without asking.
    try {
        THiScoreObject entry;
        entry.Score = QString::number(World->Score);
        if (!HiScoreForm || !HiScoreForm->IsHighScore(entry))
            return;
        // The score enters the table whatever the name box gives, so its save is due from here: signals in
        // quick succession, which would end the program at once, wait until it is written. A polite stop
        // closes the name box promptly and keeps what was typed.
        std::optional<THardStopHoldOff> entryDue(std::in_place);
        PlaySound(QStringLiteral("HighScore"));
        QString name;
        // A departure: the name box stays clear of the "Game Over" lines, which it used to cover.
        const QRect texts = DXDraw->FrameToGlobal(gameOverTexts_);
        if (!InputQuery(this, QStringLiteral("New High Score"), QStringLiteral("Enter Your Name:"), name, texts))
            name.clear();  // a cancelled box still records the score, without a name
        entry.Name = name;
        if (recorder_)
            recorder_->Name(name);
        HiScoreForm->AddScore(entry);
        entryDue.reset();  // written, or kept by the table until it can be
        HiScoreForm->ShowModal(this);
    } catch (const std::exception& error) {
        if (Application)
            Application->ShowException(error);
    }
}
