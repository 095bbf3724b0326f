// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The backdrop drawn whole once and put back where it was covered on later frames must look exactly as
// if drawn afresh.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "engine/BackdropCache.h"
#include "platform/video/FrameDamage.h"
#include "engine/ImageList.h"
#include "engine/Sprites.h"

namespace {
class BufferCanvas : public TSpriteCanvas {
public:
    BufferCanvas(int w, int h, int stride) : w_(w), h_(h), stride_(stride), px(static_cast<size_t>(stride) * h) {}
    bool CanDraw() const override { return true; }
    PixelSurface Pixels() override { return {px.data(), w_, h_, stride_, damage}; }
    int SurfaceWidth() const override { return w_; }
    int SurfaceHeight() const override { return h_; }
    long SurfaceGeneration() const override { return generation; }
    void Fill(uint32_t v) { std::fill(px.begin(), px.end(), v); }
    long generation = 1;
    TFrameDamage* damage = nullptr;  // none: nothing is kept of what was written

private:
    int w_, h_, stride_;

public:
    std::vector<uint32_t> px;
};

std::unique_ptr<TPictureCollectionItem> Sheet(int w, int h, uint32_t seed)
{
    auto sheet = std::make_unique<TPictureCollectionItem>();
    sheet->Picture = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)  // a key pixel now and then, so what lies below shows through
            sheet->Picture.setPixel(x, y, (x * y + seed) % 5 == 0 ? 0 : 0x10101u * ((x * 13 + y * 7 + seed) % 200 + 1));
    sheet->TransparentColor = 0;
    sheet->Prepare(TrueColorFormat);
    return sheet;
}

class BackdropCacheTest : public ::testing::Test {
protected:
    BackdropCacheTest()
    {
        damage.Reset(40, 30);
        canvas.damage = &damage;
    }
    // Draws one frame's backdrop through the cache, then over it a mark that the next frame must not see.
    std::vector<uint32_t> CachedFrame()
    {
        cache.Draw(engine, [&] { canvas.Fill(0xFF000000u); });
        std::vector<uint32_t> drawn = canvas.px;
        for (int y = 3; y < 20; ++y)  // what the rest of a frame leaves behind, across tile edges
            std::fill_n(canvas.px.begin() + y * 48 + 5, 20, 0xFF00FF00u);
        damage.Wrote(5, 3, 25, 20);
        damage.Shown();
        return drawn;
    }
    std::vector<uint32_t> FreshFrame()
    {
        BufferCanvas fresh(40, 30, 48);
        TSpriteCanvas* was = engine.Canvas();
        engine.SetCanvas(&fresh);
        fresh.Fill(0xFF000000u);
        engine.DrawAll();
        engine.SetCanvas(was);
        return fresh.px;
    }
    void ExpectSameAsFresh(const char* when)
    {
        const std::vector<uint32_t> cached = CachedFrame();
        const std::vector<uint32_t> fresh = FreshFrame();
        for (int y = 0; y < 30; ++y)  // the padding beyond the width is not part of the picture
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(cached[y * 48 + x], fresh[y * 48 + x]) << when << " at " << x << "," << y;
    }

    TFrameDamage damage;
    BufferCanvas canvas{40, 30, 48};
    TSpriteEngine engine{&canvas};
    std::unique_ptr<TPictureCollectionItem> stars = Sheet(16, 12, 1), planet = Sheet(9, 7, 2);
    TBackdropCache cache;
};
}  // namespace

TEST_F(BackdropCacheTest, ComposesOnceAndRecomposesWhenAnythingItShowsChanges)
{
    auto* planetSprite = new TBackgroundSprite(&engine);
    planetSprite->SetCellMap(1, 1);
    planetSprite->Sheet = planet.get();
    planetSprite->X = 20;
    planetSprite->Y = 10;
    auto* starSprite = new TBackgroundSprite(&engine);
    starSprite->SetCellMap(1, 1);
    starSprite->Sheet = stars.get();
    starSprite->Tiled = true;

    ExpectSameAsFresh("first frame");
    ExpectSameAsFresh("second frame");
    ExpectSameAsFresh("third frame");
    EXPECT_EQ(cache.Compositions(), 1);

    const struct {
        const char* What;
        std::function<void()> Change;
    } changes[] = {
        {"moved", [&] { planetSprite->X = 3.5; }},
        {"another sheet", [&] { planetSprite->Sheet = stars.get(); }},
        {"sheet prepared again", [&] { stars->Prepare(HighColorFormat); }},
        {"tiles shifted left and down", [&] { starSprite->X = -21; starSprite->Y = 7; }},
        {"tiles shifted right and up", [&] { starSprite->X = 13.7; starSprite->Y = -30; }},
        {"tiles keyed on a colour of their own", [&] {
             stars->TransparentColor = 0x020202;  // over the cleared surface the key shows black, not itself
             stars->Prepare(TrueColorFormat);
         }},
        {"tiling off", [&] { starSprite->Tiled = false; }},
        {"cell map", [&] { starSprite->SetCellMap(2, 1); }},
        {"surface made afresh", [&] { ++canvas.generation; }},
        {"sprite added", [&] { (new TBackgroundSprite(&engine))->Sheet = planet.get(); }},
        {"sprite removed", [&] { delete planetSprite; }},
        {"all removed", [&] { engine.RemoveAll(); }},
    };
    long compositions = cache.Compositions();
    for (const auto& c : changes) {
        c.Change();
        ExpectSameAsFresh(c.What);
        ExpectSameAsFresh(c.What);
        EXPECT_EQ(cache.Compositions(), ++compositions) << c.What;
    }
}

TEST_F(BackdropCacheTest, AnEngineOfOtherSpritesIsDrawnAfreshEveryFrame)
{
    auto* still = new TBackgroundSprite(&engine);
    still->SetCellMap(1, 1);
    still->Sheet = planet.get();
    auto* moving = new TImageSprite(&engine);
    moving->Sheet = stars.get();
    moving->Width = 16;
    moving->Height = 12;
    for (int frame = 0; frame < 3; ++frame) {
        moving->X = frame * 5;
        ExpectSameAsFresh("moving sprite");
    }
    EXPECT_EQ(cache.Compositions(), 0);
}

// On a surface that keeps track of what was written, a frame puts back only the tiles drawn over since
// the backdrop was laid, and every frame still looks exactly as if drawn afresh.
TEST_F(BackdropCacheTest, OnASurfaceThatKeepsItsDamageOnlyWhatWasDrawnOverIsPutBack)
{
    auto* starSprite = new TBackgroundSprite(&engine);
    starSprite->SetCellMap(1, 1);
    starSprite->Sheet = stars.get();
    starSprite->Tiled = true;
    auto* planetSprite = new TBackgroundSprite(&engine);
    planetSprite->SetCellMap(1, 1);
    planetSprite->Sheet = planet.get();
    planetSprite->X = 20;
    planetSprite->Y = 10;

    TSpriteEngine front{&canvas};  // what moves over the backdrop
    auto* ship = new TImageSprite(&front);
    ship->Sheet = planet.get();
    ship->Width = 9;
    ship->Height = 7;
    auto* rock = new TImageSprite(&front);
    rock->Sheet = stars.get();
    rock->Width = 16;
    rock->Height = 12;
    auto frame = [&](int n) {
        ship->X = (n * 3) % 44 - 4;  // now and then partly off the surface
        ship->Y = (n * 2) % 34 - 4;
        rock->X = 30 - (n * 5) % 40;
        rock->Y = n % 3;
        cache.Draw(engine, [&] {
            canvas.Fill(0xFF000000u);
            damage.WroteAll();
        });
        front.DrawAll();
        damage.Shown();
    };
    auto fresh = [&] {
        BufferCanvas picture(40, 30, 48);
        picture.Fill(0xFF000000u);
        engine.SetCanvas(&picture);
        front.SetCanvas(&picture);
        engine.DrawAll();
        front.DrawAll();
        engine.SetCanvas(&canvas);
        front.SetCanvas(&canvas);
        return picture.px;
    };
    for (int n = 0; n < 40; ++n) {
        frame(n);
        const std::vector<uint32_t> expected = fresh();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(canvas.px[y * 48 + x], expected[y * 48 + x]) << "frame " << n << " at " << x << "," << y;
    }
    EXPECT_EQ(cache.Compositions(), 1);

    // A pixel changed behind the surface's back, far from anything that moves, stays as it is: the
    // picture is no longer copied in whole. Said to the surface, it is put back.
    ship->Sheet = nullptr;
    rock->Sheet = nullptr;
    frame(0);
    canvas.px[28 * 48 + 2] = 0xFFABCDEFu;
    frame(1);
    EXPECT_EQ(canvas.px[28 * 48 + 2], 0xFFABCDEFu);
    damage.Wrote(2, 28, 3, 29);
    frame(2);
    EXPECT_EQ(canvas.px[28 * 48 + 2], fresh()[28 * 48 + 2]);
}
