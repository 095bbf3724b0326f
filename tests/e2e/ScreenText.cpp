// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/video/SurfaceText.h"

// Decides whether a text stands at a place of a screenshot by comparing colours pixel by pixel.
// InkShare projects a pixel onto the line from background to text colour, and IsInk turns that
// into yes or no. A TextInk draws the expected text itself and sorts its pixels into solid, edge
// and empty; Mismatches then counts the differences at one place, and BestPlace searches an area
// for the fewest. ReadPlayFieldNumber does this for several numbers and picks a clear winner. The
// two colours must differ, because the projection divides by their squared distance.
double InkShare(QRgb pixel, const QColor& colour, const QColor& background)
{
    const double way[3] = {double(colour.red() - background.red()), double(colour.green() - background.green()),
                           double(colour.blue() - background.blue())};
    const double seen[3] = {double(qRed(pixel) - background.red()), double(qGreen(pixel) - background.green()),
                            double(qBlue(pixel) - background.blue())};
    const double length = way[0] * way[0] + way[1] * way[1] + way[2] * way[2];
    const double share = (seen[0] * way[0] + seen[1] * way[1] + seen[2] * way[2]) / length;
    double off = 0;
    for (int i = 0; i < 3; ++i)
        off += (seen[i] - share * way[i]) * (seen[i] - share * way[i]);
    // The pixel may lie up to 48 colour steps beside the line. For yellow on black, a white pixel
    // projects to share 1 but lies 255 away in blue, so it gives -1. The share is not clamped and
    // can exceed 1.
    return off <= 48.0 * 48.0 ? share : -1;
}

namespace {
// The ink of a whole screenshot, computed once for a search over many places.
struct InkMap {
    InkMap(const QImage& shot, const QColor& colour, const QColor& background)
        : width(shot.width()), height(shot.height()), ink(size_t(width) * height)
    {
        for (int y = 0; y < height; ++y) {
            // Reading the row as QRgb needs a 32-bit image, which XDriver::Screenshot provides by
            // converting to RGB32.
            const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < width; ++x)
                ink[size_t(y) * width + x] = IsInk(line[x], colour, background);
        }
    }
    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y) * width + x];
    }
    // Declared before ink, because members are initialised in this order and the size of ink is
    // computed from both.
    int width, height;
    std::vector<bool> ink;
};
}  // namespace

TextInk::TextInk(const QImage& drawn, const QColor& colour, const QColor& background)
    : width_(drawn.width()), colour_(colour), background_(background)
{
    auto rowHasInk = [&](int y) {
        for (int x = 0; x < width_; ++x)
            if (IsInk(drawn.pixel(x, y), colour, background))
                return true;
        return false;
    };
    int bottom = drawn.height() - 1;
    while (top_ <= bottom && !rowHasInk(top_))
        ++top_;
    while (bottom >= top_ && !rowHasInk(bottom))
        --bottom;
    // With ink in rows 5 to 15, top_ is 5 and height_ is 11. A picture without ink leaves top_ one
    // past bottom, so height_ is 0 and no pixel is stored.
    height_ = bottom - top_ + 1;
    pixels_.resize(size_t(width_) * std::max(height_, 0));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double share = InkShare(drawn.pixel(x, top_ + y), colour, background);
            // The gap between 0.1 and 0.75 lies around the 0.5 that IsInk uses for the screen, so
            // a half-blended pixel becomes Edge and cannot count either way. Pixels off the colour
            // line have share -1 and become Empty.
            const Pixel pixel = share >= 0.75 ? Pixel::Solid : share <= 0.1 ? Pixel::Empty : Pixel::Edge;
            pixels_[size_t(y) * width_ + x] = pixel;
            inkCount_ += pixel == Pixel::Solid;
        }
}

TextInk TextInk::PlayField(const QString& text, int points, const QColor& colour, int minWidth)
{
    const QFontMetrics metrics(SurfaceFont(points));
    QImage drawn(std::max(minWidth, metrics.horizontalAdvance(text) + 2 * Margin), metrics.height() + 2 * Margin, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        TSurfaceText canvas(drawn);
        canvas.SetSize(points);
        canvas.SetColor(colour);
        canvas.TextOut(Margin, Margin, text);
    }
    return TextInk(drawn, colour, Qt::black);
}

TextInk TextInk::Window(const QString& text, const QFont& font, const QColor& colour, const QColor& background)
{
    const QFontMetrics metrics(font);
    QImage drawn(metrics.horizontalAdvance(text) + 2 * Margin, metrics.height() + 2 * Margin, QImage::Format_RGB32);
    drawn.fill(background);
    {
        // The inner block ends the painter before the constructor reads the picture.
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(colour);
        // drawText takes the baseline, so the ascent is added to put the top of the line at
        // Margin.
        painter.drawText(Margin, Margin + metrics.ascent(), text);
    }
    return TextInk(drawn, colour, background);
}

int TextInk::Mismatches(const QImage& shot, QPoint at) const
{
    int mismatches = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // `at` is the corner of the whole drawn picture, so the blank rows cut off at the top
            // are added back. Places outside the screenshot count as no ink: solid pixels there
            // are mismatches, empty ones are not.
            const int sx = at.x() + x, sy = at.y() + top_ + y;
            const bool screen = sx >= 0 && sy >= 0 && sx < shot.width() && sy < shot.height() &&
                                IsInk(shot.pixel(sx, sy), colour_, background_);
            mismatches += Differs(pixels_[size_t(y) * width_ + x], screen);
        }
    return mismatches;
}

std::pair<QPoint, int> TextInk::BestPlace(const QImage& shot, const QRect& area) const
{
    const InkMap map(shot, colour_, background_);
    std::pair<QPoint, int> best{{}, INT_MAX};
    for (int top = area.top(); top <= area.bottom(); ++top)
        for (int left = area.left(); left <= area.right(); ++left) {
            int mismatches = 0;
            // A place is given up at the end of the row where it reaches the best count so far,
            // since it can no longer win. On a tie the first place found stays, the topmost and
            // then the leftmost. An empty area returns INT_MAX.
            for (int y = 0; y < height_ && mismatches < best.second; ++y)
                for (int x = 0; x < width_; ++x)
                    mismatches += Differs(pixels_[size_t(y) * width_ + x], map.At(left + x, top + top_ + y));
            if (mismatches < best.second)
                best = {{left, top}, mismatches};
        }
    return best;
}

std::optional<int> ReadPlayFieldNumber(const QImage& shot, QPoint at, const QString& prefix, int points,
                                       const QColor& colour, const std::vector<int>& candidates)
{
    // Every candidate is compared over the same box, as wide as the widest, so that a screen showing
    // "100" does not pass for "10".
    int widest = 0;
    for (int number : candidates)
        widest = std::max(widest, TextInk::PlayField(prefix + QString::number(number), points, colour).Width());
    int bestNumber = 0, best = INT_MAX, second = INT_MAX, bestInk = 0;
    for (int number : candidates) {
        const TextInk ink = TextInk::PlayField(prefix + QString::number(number), points, colour, widest);
        const int mismatches = ink.Mismatches(shot, at);
        if (mismatches < best) {
            // The old best becomes the runner-up, so `second` is the closest rival whatever the
            // order of candidates. A number listed twice rivals itself and prevents a reading.
            second = best;
            best = mismatches;
            bestNumber = number;
            bestInk = ink.InkCount();
        } else if (mismatches < second) {
            second = mismatches;
        }
    }
    // A clear reading: few stray pixels, and no other candidate nearly as good.
    if (best <= bestInk / 10 && second >= best + 4)
        return bestNumber;
    return std::nullopt;
}
