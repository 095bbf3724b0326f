// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the full-screen display mode, and fitting a picture to the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QCoreApplication>
#include <QScreen>

#include "platform/video/DisplayModes.h"
#include "platform/video/ScaledDisplay.h"

namespace {
// Checks the choice of a full-screen mode and the placing and enlarging of a picture on a screen.
// The table runs one fixed request against several lists of offers, and the next test feeds the
// primary screen's own modes into the same choice. The scaling tests go from arithmetic to pixels:
// first the placement rectangle alone, then block copying between images, then a real window whose
// grabbed pixels are compared with the frame by way of that placement.
struct ModeCase {
    const char* Name;
    std::vector<TDisplayMode> Offered;
    // Empty when no offer has the requested depth and at least the requested width and height:
    // 640x400 is wide enough but 80 rows short of 640x480.
    std::optional<TDisplayMode> Taken;
};

class ModeChoice : public ::testing::TestWithParam<ModeCase> {};
}  // namespace

TEST_P(ModeChoice, TakesTheRequestedModeOrTheClosestLargerOne)
{
    EXPECT_EQ(SelectDisplayMode({640, 480, 16}, GetParam().Offered), GetParam().Taken);
}

// The lambda at the end names each run after its case. Test names may hold only letters, digits
// and underscores and must differ, so a new case needs a unique Name without spaces.
INSTANTIATE_TEST_SUITE_P(
    Offers, ModeChoice,
    ::testing::Values(
        ModeCase{"Exact", {{1024, 768, 16}, {640, 480, 32}, {640, 480, 16}}, TDisplayMode{640, 480, 16}},
        ModeCase{"SmallestOfTheSameProportion", {{1280, 720, 16}, {1024, 768, 16}, {800, 600, 16}}, TDisplayMode{800, 600, 16}},
        ModeCase{"SmallestLargerWhenNoneIsFourByThree", {{1920, 1080, 16}, {1280, 720, 16}, {640, 400, 16}}, TDisplayMode{1280, 720, 16}},
        ModeCase{"OtherDepthsDoNotCount", {{640, 480, 32}, {800, 600, 8}}, std::nullopt},
        ModeCase{"TooSmall", {{320, 240, 16}, {640, 400, 16}}, std::nullopt},
        ModeCase{"NoDisplay", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DisplayModes, AScreenOffersTheClassicModesThatFitOnItAndNoScreenOffersNone)
{
    EXPECT_TRUE(AvailableDisplayModes(nullptr).empty());
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const std::vector<TDisplayMode> modes = AvailableDisplayModes(screen);
    // Needs a primary screen of at least 640x480, because modes larger than the screen are not
    // offered.
    EXPECT_EQ(SelectDisplayMode({640, 480, 16}, modes), (TDisplayMode{640, 480, 16}));
    for (const TDisplayMode& m : modes) {
        EXPECT_LE(m.Width, screen->size().width());
        EXPECT_LE(m.Height, screen->size().height());
    }
    EXPECT_EQ(DisplayModeError({640, 480, 16}), QStringLiteral("Display mode cannot be changed (640x480 16bit)"));
}

TEST(ScaledDisplay, EnlargesByTheLargestWholeFactorThenFillsOnlyWhenMuchRoomIsLeftOrThePlayerAsks)
{
    const TScreenFit Auto = TScreenFit::Auto, Whole = TScreenFit::WholePixels, Fill = TScreenFit::Fill;
    const struct {
        QSize Picture, Area;
        TScreenFit Fit;
        int Factor;
        // True when the size shown is not Factor times the picture, whether the fit enlarges it by
        // a fraction or shrinks it.
        bool Fraction;
        // In the area's coordinates, centred, with halves and fractions rounded down. Filling
        // 1916x1055 with 636x455 is limited by the height: 636 * 1055 / 455 gives 1474 columns,
        // and (1916 - 1474) / 2 puts the left edge at 221. The tighter direction also decides
        // Auto: 1055 / 455 is about 16 % beyond the factor 2 and keeps its bars, while 800 / 640
        // is 25 % beyond 1 and is filled.
        QRect Shown;
    } cases[] = {
        {{640, 480}, {1280, 960}, Auto, 2, false, {0, 0, 1280, 960}},      // a whole factor fills it exactly
        {{640, 480}, {1280, 960}, Fill, 2, false, {0, 0, 1280, 960}},
        {{640, 480}, {1920, 1080}, Auto, 2, false, {320, 60, 1280, 960}},  // 12 % more room: bars all round
        {{636, 455}, {1916, 1055}, Auto, 2, false, {322, 72, 1272, 910}},  // a 1920 x 1080 screen
        {{636, 455}, {1916, 1055}, Fill, 2, true, {221, 0, 1474, 1055}},   // ... filled when asked
        {{640, 480}, {800, 800}, Auto, 1, true, {0, 100, 800, 600}},       // 25 % more room: filled
        {{640, 480}, {800, 800}, Whole, 1, false, {80, 160, 640, 480}},    // ... unless whole pixels are asked
        {{636, 455}, {796, 775}, Auto, 1, true, {0, 103, 796, 569}},
        {{636, 455}, {2556, 1415}, Auto, 3, false, {324, 25, 1908, 1365}},
        {{636, 455}, {1362, 745}, Auto, 1, true, {160, 0, 1041, 745}},     // a 1366 x 768 screen
        {{640, 480}, {320, 240}, Auto, 1, true, {0, 0, 320, 240}},         // a smaller screen: shrunk
        {{640, 480}, {320, 240}, Whole, 1, true, {0, 0, 320, 240}},
        {{0, 0}, {800, 600}, Auto, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Area.width()) + " fit " + std::to_string(int(c.Fit)));
        const TScreenPlacement place = TScreenPlacement::For(c.Picture, c.Area, c.Fit);
        EXPECT_EQ(place.Factor, c.Factor);
        EXPECT_EQ(place.Fraction, c.Fraction);
        EXPECT_EQ(place.Shown, c.Shown);
    }
}

TEST(ScaledDisplay, EveryPixelBecomesABlockOfTheSameSizeAlsoWhenOnlyAPartIsDrawn)
{
    QImage source(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 30, y * 40, (x * 7 + y) % 256));
    for (int factor : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(factor);
        const QSize whole = source.size() * factor;
        QImage full(whole, QImage::Format_RGB32);
        // The point is where to write in the target; the rectangle says which part to write,
        // counted in enlarged pixels and not in source pixels.
        ScaleWholeFactor(source, factor, full, {0, 0}, QRect(QPoint(0, 0), whole));
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                ASSERT_EQ(full.pixel(x, y), source.pixel(x / factor, y / factor)) << x << "," << y;
        // A part that starts and ends inside blocks, written at an offset into a larger picture.
        const QRect part(1, factor + 1, whole.width() - 2, whole.height() - factor - 2);
        // The ten spare pixels leave a blue margin on all four sides, so a write outside the part
        // is caught. At factor 3 the part covers columns 1 to 19 and rows 4 to 13 of the 21x15
        // whole, cutting blocks at each edge.
        QImage target(whole + QSize(10, 10), QImage::Format_RGB32);
        target.fill(Qt::blue);
        ScaleWholeFactor(source, factor, target, {3, 4}, part);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                // Maps a target pixel back to the enlarged picture: at factor 3, target (3, 4) is
                // pixel (1, 4) of the whole. In the margin the result can lie outside that
                // picture, so it is read only after the contains check.
                const QPoint at = QPoint(x, y) - QPoint(3, 4) + part.topLeft();
                const QRgb expected =
                    QRect(QPoint(3, 4), part.size()).contains(x, y) ? full.pixel(at) : QColor(Qt::blue).rgb();
                ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(ScaledDisplay, TheWindowShowsTheFrameInEvenBlocksWithBlackBarsAndFollowsEachPresentedFrame)
{
    QImage frame(64, 48, QImage::Format_RGB32);
    auto paint = [&](int seed) {
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)  // neighbours always differ, so uneven blocks show
                frame.setPixel(x, y, qRgb((x * 37 + seed) % 256, (y * 53 + seed) % 256, (x + y) % 2 ? 255 : 0));
    };
    paint(0);
    TScaledDisplay display(nullptr);
    // The written return type matters: without it the lambda would return a copy of the frame. The
    // frame is declared before the window and so outlives it.
    display.SetFrame([&]() -> const QImage& { return frame; });
    display.resize(150, 110);  // twice the frame fits, with some room left for bars
    display.show();
    const QRect shown = TScreenPlacement::For(frame.size(), display.size()).Shown;
    // (150 - 128) / 2 = 11 and (110 - 96) / 2 = 7. The pixel check below divides by 2 and relies
    // on this factor.
    ASSERT_EQ(shown, QRect(11, 7, 128, 96));

    // What the window system was given to show: the window's own pixels, not a fresh rendering.
    auto onScreen = [&] {
        // Events are run twice, with the posted ones sent in between, so that painting queued
        // while handling an earlier event also gets its turn before the grab.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return display.screen()->grabWindow(display.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (int seed : {0, 101}) {
        SCOPED_TRACE(seed);
        if (seed) {
            // Red and green both move by 101 modulo 256, so every pixel changes and one left over
            // from the first frame is caught.
            paint(seed);
            display.UpdatePicture(frame.rect());
        }
        const QImage window = onScreen();
        ASSERT_EQ(window.size(), display.size());
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x) {
                const QPoint p(x, y);
                const QRgb expected = shown.contains(p) ? frame.pixel((x - shown.left()) / 2, (y - shown.top()) / 2) : qRgb(0, 0, 0);
                ASSERT_EQ(window.pixel(p), expected) << x << "," << y;
            }
    }
}
