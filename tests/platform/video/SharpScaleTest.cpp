// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Enlarging the frame sharply to any size: every output pixel is the area-weighted mix of the (at most
// two) source pixels it covers, so a game pixel is a solid block with at most one blended pixel on each
// edge; a part drawn alone is the same as that part of the whole; a changed pixel shows only inside the
// rectangle said to cover it.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "platform/video/SharpScale.h"
#include "support/AreaScaled.h"

namespace {
QImage Pattern(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)  // neighbours always differ, so doubled or blurred pixels show
            image.setPixel(x, y, qRgb((x * 37 + seed) % 256, (y * 53 + seed) % 256, (x + y) % 2 ? 255 : 0));
    return image;
}

const QSize Source(23, 17);
const QSize Shown[] = {
    {23 * 3, 17 * 3},  // a whole factor: even blocks
    {35, 26},          // 1.5: the windowed play field on a desktop scaled by 1.5
    {29, 21},          // 1.25
    {52, 38},          // a whole factor and a fraction: 2.26
    {60, 17 * 3},      // other proportions across and down
};
}  // namespace

TEST(SharpScale, EveryOutputPixelIsTheAreaWeightedMixOfWhatItCovers)
{
    const QImage source = Pattern(Source, 0);
    for (const QSize shown : Shown) {
        SCOPED_TRACE(std::to_string(shown.width()) + "x" + std::to_string(shown.height()));
        TSharpScale scale;
        scale.Prepare(Source, shown);
        QImage out(shown, QImage::Format_RGB32);
        scale.Scale(source, out, {0, 0}, out.rect());
        const QImage reference = AreaScaled(source, shown);
        int blendedInRow = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                ASSERT_LE(ChannelDifference(out.pixel(x, y), reference.pixel(x, y)), 1) << x << "," << y;
                ASSERT_EQ(qAlpha(out.pixel(x, y)), 255);
                blendedInRow += y == 0 && out.pixel(x, 0) != source.pixel(std::min(Source.width() - 1, x * Source.width() / shown.width()), 0);
            }
        // Between two source pixels at most one output pixel is blended.
        EXPECT_LE(blendedInRow, Source.width() - 1);
        EXPECT_EQ(scale.WholeFactor(), shown == Source * 3);
    }
}

TEST(SharpScale, APartWrittenAloneIsThatPartOfTheWholePicture)
{
    const QImage source = Pattern(Source, 7);
    for (const QSize shown : Shown) {
        SCOPED_TRACE(shown.width());
        TSharpScale scale;
        scale.Prepare(Source, shown);
        QImage whole(shown, QImage::Format_RGB32);
        scale.Scale(source, whole, {0, 0}, whole.rect());
        const QRect part(3, 2, shown.width() - 7, shown.height() - 5);
        QImage target(shown + QSize(10, 10), QImage::Format_RGB32);
        target.fill(Qt::blue);
        scale.Scale(source, target, {4, 5}, part);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const bool inside = QRect(QPoint(4, 5), part.size()).contains(x, y);
                const QRgb expected = inside ? whole.pixel(QPoint(x, y) - QPoint(4, 5) + part.topLeft()) : QColor(Qt::blue).rgb();
                ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(SharpScale, AChangedPixelShowsOnlyInsideWhatCoversIt)
{
    for (const QSize shown : Shown) {
        SCOPED_TRACE(shown.width());
        TSharpScale scale;
        scale.Prepare(Source, shown);
        QImage source = Pattern(Source, 3);
        QImage before(shown, QImage::Format_RGB32), after(shown, QImage::Format_RGB32);
        scale.Scale(source, before, {0, 0}, before.rect());
        for (const QPoint changed : {QPoint(0, 0), QPoint(7, 4), QPoint(22, 16), QPoint(11, 9)}) {
            source.setPixel(changed, qRgb(250, 250, 250) ^ source.pixel(changed));
            scale.Scale(source, after, {0, 0}, after.rect());
            const QRect covering = TSharpScale::Covering(Source, shown, QRect(changed, QSize(1, 1)));
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (after.pixel(x, y) != before.pixel(x, y)) {
                        ASSERT_TRUE(covering.contains(x, y)) << changed.x() << "," << changed.y() << " shows at " << x << "," << y;
                    }
            before = after.copy();
        }
    }
}
