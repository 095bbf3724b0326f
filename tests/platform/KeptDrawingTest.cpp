// Text drawn once over a still picture and copied in on later frames must match text drawn afresh.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/KeptDrawing.h"
#include "platform/SurfaceText.h"

namespace {
// The seed enters both the speckle pattern and the red of the dark pixels, so different seeds give
// different pictures. With seed 3, pixel (0, 5) sums to 85 + 3 = 88, a multiple of 11, and turns
// light; pixel (0, 0) sums to 3 and stays dark.
QImage Backdrop(int seed)
{
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)  // speckled, so blending over it shows any difference
            image.setPixel(x, y, (x * 31 + y * 17 + seed) % 11 == 0 ? qRgb(250, 250, 250) : qRgb(seed, x % 7, y % 5));
    return image;
}

// Lines close enough that one's antialiased edge reaches the next.
void DrawLines(QImage& surface, const QString& value)
{
    TSurfaceText text(surface);
    text.SetSize(8);
    text.SetColor(QColor(255, 255, 0));
    text.TextOut(10, 12, "Asteroids Left: " + value);
    text.TextOut(10, 22, "Lifes: gjpqy " + value);
    text.SetSize(24);
    text.TextOut(30, 40, value);
}
}  // namespace

TEST(KeptDrawing, CopiesInExactlyWhatDrawingAfreshGivesAndOnlyThePixelsItChanged)
{
    const QImage below = Backdrop(3);
    QImage surface = below;
    TKeptDrawing kept;
    // The lambda paints straight onto the surface. The 7 stands for the picture below, and CopyIn
    // has to be given the same number.
    kept.DrawAndKeep(surface, 7, QRect(0, 0, 120, 90), [&] { DrawLines(surface, "42"); });
    const QImage afresh = surface;
    ASSERT_FALSE(afresh == below);
    EXPECT_FALSE(kept.KeptRect().isEmpty());
    EXPECT_LT(kept.KeptRect().width() * kept.KeptRect().height(), 120 * 90 / 2) << "only the lines' block";

    for (int frame = 0; frame < 2; ++frame) {
        // Starting from the bare picture exposes any pixel CopyIn misses; the second round shows
        // that a copy does not use up what was kept.
        QImage next = below;
        ASSERT_TRUE(kept.CopyIn(next, 7));
        EXPECT_TRUE(next == afresh) << frame;
    }
}

TEST(KeptDrawing, RefusesAnotherPictureBelowOrSurfaceSizeAndKeepsNothingForADrawingThatChangesNothing)
{
    QImage surface = Backdrop(1);
    TKeptDrawing kept;
    QImage untouched = surface;
    EXPECT_FALSE(kept.CopyIn(untouched, 0)) << "nothing kept yet";
    // The rectangle reaches past the 120 x 90 surface on all sides and must still be accepted.
    kept.DrawAndKeep(surface, 5, QRect(-10, -10, 500, 500), [&] { DrawLines(surface, "1"); });
    QImage other = Backdrop(2);
    EXPECT_FALSE(kept.CopyIn(other, 6));
    EXPECT_TRUE(other == Backdrop(2)) << "a refused copy leaves the surface alone";
    // The key 5 matches, so the size alone has to cause the refusal.
    QImage smaller(60, 40, QImage::Format_RGB32);
    EXPECT_FALSE(kept.CopyIn(smaller, 5));
    kept.Forget();
    EXPECT_FALSE(kept.CopyIn(surface, 5));

    QImage plain = Backdrop(4);
    kept.DrawAndKeep(plain, 9, plain.rect(), [] {});
    EXPECT_TRUE(kept.KeptRect().isEmpty());
    QImage again = Backdrop(4);
    // A drawing that changed nothing still counts as kept: the copy succeeds, unlike the first
    // CopyIn above.
    EXPECT_TRUE(kept.CopyIn(again, 9));
    EXPECT_TRUE(again == Backdrop(4));
}
