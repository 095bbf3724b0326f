// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ShellPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/files/BuiltInPicture.h"
#include "platform/widgets/FormFont.h"

namespace {
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

QImage LoadAsset(const char* name)
{
    return ReadBuiltInPicture(QStringLiteral(":/assets/%1.bmp").arg(QLatin1String(name)))
        .convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel that is not the given colour.
QRect BoundsOf(const QImage& image, QRgb background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A repeatable pseudo-random value in [0, 1) for a lattice point, so the rock looks the same every run.
double Lattice(int x, int y, int seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0x1000000);
}

double SmoothNoise(double x, double y, int seed)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = Lattice(x0, y0, seed) + (Lattice(x0 + 1, y0, seed) - Lattice(x0, y0, seed)) * sx;
    const double bottom = Lattice(x0, y0 + 1, seed) + (Lattice(x0 + 1, y0 + 1, seed) - Lattice(x0, y0 + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

// Grainy, lumpy stone: a few octaves of noise, from large lumps down to single-pixel grit.
double Stone(int x, int y)
{
    double value = 0, weight = 0, scale = 1.0 / 9, amplitude = 1;
    for (int octave = 0; octave < 4; ++octave) {
        value += SmoothNoise(x * scale, y * scale, octave + 7) * amplitude;
        weight += amplitude;
        scale *= 2.1;
        amplitude *= 0.55;
    }
    return value / weight;
}

int Clamp(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}
}  // namespace

QImage StarfieldTile()
{
    // Kept with its colour table, a quarter of the room of 32-bit pixels; drawn, it looks the same.
    return ReadBuiltInPicture(QStringLiteral(":/assets/Stars.bmp"));
}

QImage TitlePicture()
{
    const QSize size(288, 92);
    // The letters' shape, drawn without smoothing: every pixel is stone or background, never a blend
    // with the white that is left out.
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(White);
    {
        QPainter painter(&mask);
        QFont font = FormFont(54, true);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, -4, 180, 54), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kel"));
        painter.drawText(QRect(96, 36, 188, 56), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("vari"));
    }
    // Which pixels the letters cover, read once, with a margin of two pixels outside the picture so that
    // the tests below need no bounds checks.
    constexpr int Margin = 2;
    const int stride = size.width() + 2 * Margin;
    std::vector<uint8_t> covered(size_t(stride) * (size.height() + 2 * Margin), 0);
    for (int y = 0; y < size.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            covered[size_t(y + Margin) * stride + x + Margin] = (line[x] | 0xFF000000) != White;
    }
    auto inside = [&](int x, int y) { return covered[size_t(y + Margin) * stride + x + Margin] != 0; };

    QImage picture(size, QImage::Format_RGB32);
    picture.fill(White);
    for (int y = 0; y < size.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (!inside(x, y)) {
                // A dark rim around the letters keeps them readable on the bright middle of the strip.
                bool rim = false;
                for (int dy = -1; dy <= 1 && !rim; ++dy)
                    for (int dx = -1; dx <= 1 && !rim; ++dx)
                        rim = inside(x + dx, y + dy);
                if (rim)
                    out[x] = qRgb(34, 28, 22);
                continue;
            }
            // Lit from the top left: edges facing the light are bright, those facing away are shaded.
            const int lit = inside(x - 2, y - 2) ? 0 : 1;
            const int shaded = inside(x + 2, y + 2) ? 0 : 1;
            const double stone = Stone(x, y);
            const double grit = Lattice(x, y, 3) * 26 - 13;
            const double level = 70 + stone * 120 + grit + lit * 55 - shaded * 45;
            // Warm grey-brown rock; never pure white, which would be left out.
            out[x] = qRgb(Clamp(level * 1.05), Clamp(level * 0.93), Clamp(level * 0.78));
        }
    }
    return picture;
}

QImage GunPicture()
{
    // The upward cell of the missile sheet, cut to the missile itself and laid on white.
    const QImage cell = LoadAsset("Missle").copy(0, 0, 24, 20);
    const QRect bounds = BoundsOf(cell, Black);
    QImage picture(5, 20, QImage::Format_RGB32);
    picture.fill(White);
    if (bounds.isEmpty())
        return picture;
    const int left = (picture.width() - bounds.width()) / 2;
    for (int y = 0; y < bounds.height() && y < picture.height(); ++y)
        for (int x = 0; x < bounds.width() && left + x < picture.width(); ++x) {
            const QRgb colour = cell.pixel(bounds.left() + x, bounds.top() + y) | 0xFF000000;
            if (colour != Black && left + x >= 0)
                picture.setPixel(left + x, y, colour == White ? qRgb(254, 254, 254) : colour);
        }
    return picture;
}

QImage ShipPicture()
{
    // The upward cell of the ship's sheet, cut to the ship with a black row below it, so its bottom-left
    // pixel is the black that is left out.
    const QImage cell = LoadAsset("Fighter").copy(0, 0, 32, 32);
    QRect bounds = BoundsOf(cell, Black);
    if (bounds.isEmpty())
        return cell;
    QImage picture(bounds.width(), bounds.height() + 1, QImage::Format_RGB32);
    picture.fill(Black);
    QPainter painter(&picture);
    painter.drawImage(QPoint(0, 0), cell, bounds);
    return picture;
}

QImage ArrowPicture(Qt::ArrowType direction)
{
    QImage up(30, 30, QImage::Format_RGB32);
    up.fill(White);
    {
        QPainter painter(&up);
        const QPolygon arrow({{14, 1}, {28, 15}, {20, 15}, {20, 28}, {9, 28}, {9, 15}, {1, 15}});
        painter.setPen(QColor(64, 64, 64));
        painter.setBrush(QColor(160, 160, 160));
        painter.drawPolygon(arrow);
        // A lighter inner edge on the left gives the key a little depth.
        painter.setPen(QColor(210, 210, 210));
        painter.drawLine(13, 3, 3, 14);
        painter.drawLine(10, 16, 10, 27);
    }
    int turn = 0;
    switch (direction) {
    case Qt::LeftArrow: turn = 270; break;
    case Qt::DownArrow: turn = 180; break;
    case Qt::RightArrow: turn = 90; break;
    default: break;
    }
    return turn ? up.transformed(QTransform().rotate(turn)) : up;
}

QImage SpaceBarPicture()
{
    QImage bar(100, 10, QImage::Format_RGB32);
    bar.fill(White);
    QPainter painter(&bar);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(1, 0, 97, 8);
    painter.setPen(QColor(210, 210, 210));
    painter.drawLine(2, 1, 97, 1);
    return bar;
}

QImage TransparentPicture(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = result.pixel(0, result.height() - 1) | 0xFF000000;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] | 0xFF000000) == key)
                line[x] = 0;
    }
    return result;
}
