// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Reads texts off a screenshot the way a player reads them: the text the screen should show is drawn
// here with the game's own font onto a plain picture, and the pixels in the text's colour ("ink") are
// compared with those of the screenshot at the same place. Sprites and stars behind or over the text
// cost a few pixels, so a match allows a small share of them to differ.
class TextInk {
public:
    // A text of the play field, drawn as the game draws it (its face, size in points and colour), in a
    // picture at least `minWidth` wide.
    static TextInk PlayField(const QString& text, int points, const QColor& colour, int minWidth = 0);
    // A text of a window's controls in the windows' face, drawn in `colour` on `background`.
    static TextInk Window(const QString& text, const QFont& font, const QColor& colour, const QColor& background);

    int Width() const { return width_; }
    // The solid pixels of the text.
    int InkCount() const { return inkCount_; }
    // Where the text's drawing position lies inside the ink picture.
    static constexpr int Margin = 3;

    // Pixels that differ between this text placed with its ink picture's corner at `at` and the
    // screenshot: the text's solid pixels that the screen lacks, and ink that the screen has where the
    // text has none (so ink beyond the text counts too). The text's soft edges, blended with whatever
    // lies behind, are not compared.
    int Mismatches(const QImage& shot, QPoint at) const;
    // The best place for the text among the corners in `area` of the screenshot: its mismatches.
    std::pair<QPoint, int> BestPlace(const QImage& shot, const QRect& area) const;

private:
    TextInk(const QImage& drawn, const QColor& colour, const QColor& background);
    // Only the rows that hold ink are compared, so that a neighbouring line of text does not count.
    int top_ = 0;
    int width_ = 0, height_ = 0, inkCount_ = 0;
    QColor colour_, background_;
    enum class Pixel : unsigned char { Empty, Edge, Solid };
    std::vector<Pixel> pixels_;
    static bool Differs(Pixel text, bool screenInk)
    {
        return text == Pixel::Solid ? !screenInk : text == Pixel::Empty && screenInk;
    }
};

// How far a pixel lies on the way from the background to the text's colour (0 background, 1 text), or
// -1 when it lies off that way (a white star on a black field is not yellow ink).
double InkShare(QRgb pixel, const QColor& colour, const QColor& background);
// True when a pixel is mostly text: at least half way to the text's colour.
inline bool IsInk(QRgb pixel, const QColor& colour, const QColor& background)
{
    return InkShare(pixel, colour, background) >= 0.5;
}

// Reads which of the candidate texts the screenshot shows at `at` (the corner of the ink picture):
// the one with the fewest mismatches, if it is a clear match. Candidates are drawn as the game draws
// its play-field texts.
std::optional<int> ReadPlayFieldNumber(const QImage& shot, QPoint at, const QString& prefix, int points,
                                       const QColor& colour, const std::vector<int>& candidates);
