// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/SurfaceText.h"

#include <QImage>
#include <cmath>

#include "platform/widgets/FormFont.h"

namespace {
constexpr int ScreenPixelsPerInch = 96;
constexpr int PointsPerInch = 72;
}  // namespace

int PointsToPixels(int points)
{
    return static_cast<int>(std::lround(static_cast<double>(points) * ScreenPixelsPerInch / PointsPerInch));
}

QFont SurfaceFont(int points)
{
    QFont font = FormFont(PointsToPixels(points));
    // Drawn as the screen text of the game's day was: whole pixels, every one in the text's own colour,
    // so the small heads-up lines and the dark green score read crisply over the stars and the planet.
    font.setStyleStrategy(QFont::NoAntialias);
    // Full hinting snaps the strokes to the pixel grid, so they come out even and one pixel wide.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

TSurfaceText::TSurfaceText(QImage& surface)
    : font_(SurfaceFont(8)), colour_(Qt::black)
{
    // A surface that is not set up (no back buffer yet) takes no text.
    if (!surface.isNull() && painter_.begin(&surface))
        painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

TSurfaceText::~TSurfaceText()
{
    if (painter_.isActive())
        painter_.end();
}

void TSurfaceText::SetSize(int points)
{
    font_ = SurfaceFont(points);
}

void TSurfaceText::SetColor(const QColor& colour)
{
    colour_ = colour;
}

QRect TSurfaceText::TextOut(int x, int y, const QString& text)
{
    if (!painter_.isActive())
        return {};
    painter_.setFont(font_);
    painter_.setPen(colour_);
    // (x, y) is the top of the character cell; the painter places text by its baseline.
    const QFontMetrics metrics = painter_.fontMetrics();
    painter_.drawText(x, y + metrics.ascent(), text);
    return QRect(x, y, metrics.horizontalAdvance(text), metrics.height());
}
