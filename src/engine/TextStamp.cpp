// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TextStamp.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>

#include "platform/video/SurfaceText.h"

// Turns a line of text into horizontal runs of covered pixels, then paints those runs in a given
// colour. Render replaces the runs and their bounding box, Draw and PixelCount only read them, so
// before the first Render there is nothing to paint or count.
void TTextStamp::Render(int points, const QString& text)
{
    runs_.clear();
    // Drawn by the text canvas itself onto a clear picture with room around it for any glyph that reaches
    // past its advance: every pixel it made opaque is one the text covers.
    const QFontMetrics metrics(SurfaceFont(points));
    const int margin = metrics.height();
    QImage picture(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        TSurfaceText canvas(picture);
        canvas.SetSize(points);
        canvas.SetColor(Qt::white);
        canvas.TextOut(margin, margin, text);
    }
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && qAlpha(line[x]) != 0)
                ++x;
            // Offsets may be negative, for glyphs reaching into the margin. With margin 10, opaque
            // pixels 12 to 14 of row 11 become {1, 2, 3}.
            runs_.push_back({y - margin, start - margin, x - start});
        }
    }
    bounds_ = {0, 0, 0, 0};
    if (runs_.empty())
        return;
    // Seeded from a real run, since zeros would stretch the box to the origin.
    bounds_ = {runs_[0].Dx, runs_[0].Dy, runs_[0].Dx, runs_[0].Dy};
    for (const Run& run : runs_) {
        bounds_.Left = std::min(bounds_.Left, run.Dx);
        bounds_.Top = std::min(bounds_.Top, run.Dy);
        bounds_.Right = std::max(bounds_.Right, run.Dx + run.Length);
        bounds_.Bottom = std::max(bounds_.Bottom, run.Dy + 1);
    }
}

void TTextStamp::Draw(const PixelSurface& target, int x, int y, QRgb colour) const
{
    // Forces full opacity, whatever alpha the colour carries.
    const uint32_t pixel = 0xFF000000u | colour;
    if (!runs_.empty())
        target.Wrote(x + bounds_.Left, y + bounds_.Top, x + bounds_.Right, y + bounds_.Bottom);
    for (const Run& run : runs_) {
        const int row = y + run.Dy;
        if (row < 0 || row >= target.Height)
            continue;
        const int from = std::max(0, x + run.Dx);
        const int to = std::min(target.Width, x + run.Dx + run.Length);
        // A run wholly off one side gives from >= to and must not reach the fill. At x = -3, Dx 1
        // and Length 5 fill columns 0 to 2.
        if (from < to)
            std::fill(target.Row(row) + from, target.Row(row) + to, pixel);
    }
}

int TTextStamp::PixelCount() const
{
    int count = 0;
    // Runs never overlap, so each pixel counts once.
    for (const Run& run : runs_)
        count += run.Length;
    return count;
}
