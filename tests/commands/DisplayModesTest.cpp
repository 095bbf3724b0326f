// Choosing the full-screen display mode, and fitting a picture to the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/DisplayModes.h"
#include "platform/ScaledDisplay.h"

namespace {
// Checks how a full-screen mode is picked from a list of offers, and where a picture lands on an
// area of another shape. The parameterised cases hand SelectDisplayMode fixed lists and so depend
// on no screen; the DisplayModes test feeds it the list made for the real primary screen.
struct ModeCase {
    const char* Name;
    std::vector<TDisplayMode> Offered;
    std::optional<TDisplayMode> Taken;
};

class ModeChoice : public ::testing::TestWithParam<ModeCase> {};
}  // namespace

TEST_P(ModeChoice, TakesTheRequestedModeOrTheClosestLargerOne)
{
    EXPECT_EQ(SelectDisplayMode({640, 480, 16}, GetParam().Offered), GetParam().Taken);
}

// In the third case 640x400 is wide enough but 80 lines too low, so the smaller of the other two,
// 1280x720, is taken although it is not 4:3.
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
    // Needs a primary screen of at least 640x480: on a smaller one the bounds checked below would
    // rule this mode out.
    EXPECT_EQ(SelectDisplayMode({640, 480, 16}, modes), (TDisplayMode{640, 480, 16}));
    for (const TDisplayMode& m : modes) {
        EXPECT_LE(m.Width, screen->size().width());
        EXPECT_LE(m.Height, screen->size().height());
    }
    EXPECT_EQ(DisplayModeError({640, 480, 16}), QStringLiteral("Display mode cannot be changed (640x480 16bit)"));
}

TEST(ScaledDisplay, FitsThePictureCentredKeepingItsProportions)
{
    // The fourth case has uneven numbers: 796/636 is less than 775/455, so the width sets the
    // scale, 455 * 796 / 636 = 569.47 becomes 569, and (775 - 569) / 2 = 103 is left above.
    const struct {
        QSize Picture, Area;
        QRect Fitted;
    } cases[] = {
        {{640, 480}, {1280, 960}, {0, 0, 1280, 960}},
        {{640, 480}, {1920, 1080}, {240, 0, 1440, 1080}},  // bars left and right
        {{640, 480}, {800, 800}, {0, 100, 800, 600}},      // bars above and below
        {{636, 455}, {796, 775}, {0, 103, 796, 569}},
        {{0, 0}, {800, 600}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Area.width());
        EXPECT_EQ(TScaledDisplay::FitRect(c.Picture, c.Area), c.Fitted);
    }
}
