// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "scores/HiScoreForm.h"
#include "scores/HiScoreTable.h"
#include "support/GameFixture.h"

// One text as the play field should show it.
struct ExpectedText {
    int X;
    int Y;
    int Points;
    QColor Colour;
    QString Text;
};

// The texts drawn with the surface's own text canvas onto a copy of a picture: what the game should show.
QImage WithTexts(QImage picture, const std::vector<ExpectedText>& texts);

// The smallest rectangle of the region holding pixels that differ from the background colour (null if none).
QRect ChangedBounds(const QImage& picture, const QRect& region, QRgb background);
// True when the region holds a pixel of exactly this colour.
bool HoldsColour(const QImage& picture, const QRect& region, const QColor& colour);
// The pixels of the region that the drawing changed from `before` to anything but exactly `colour`:
// text drawn in whole pixels has none.
int MixedPixels(const QImage& drawn, const QImage& before, const QRect& region, const QColor& colour);
// The brightest pixel of the region by red + green + blue.
QColor BrightestIn(const QImage& picture, const QRect& region);

// A play window with the high-score window beside it, both living in a fresh working directory so that
// "HiScores.txt" is read and written there and never in the source tree. The modal showing of the
// high-score window is closed again as soon as it opens, and counted.
class TextFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the high-score window, from a file holding this table when one is given (default otherwise).
    void CreateScores(const std::optional<THiScoreTable>& table = std::nullopt);
    static THiScoreTable DefaultTable();

    // The back buffer filled with one colour, ready for text to be drawn over it.
    QImage& BlankSurface(QRgb colour = 0xFF000000);

    QTemporaryDir dir;
    QString oldDir;
    std::unique_ptr<THiScoreForm> scores;
    int modalShowings = 0;           // times the high-score window was open modally
    bool shownVisible = false;       // it was on screen while modal
    QStringList soundsWhenShown;     // the sounds started before the window opened

private:
    class QTimer* closer_ = nullptr;
};
