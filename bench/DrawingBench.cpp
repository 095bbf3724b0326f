// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a frame that the platform does: the backdrop drawn afresh or copied in, sprite cells with
// their key colour, the heads-up text, and presenting with the paint into the window (windowed, and full
// screen on a 1920 x 1080 screen). Each also as a multiple of the memory floor.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>

#include "MemoryFloor.h"
#include "game/Catalogue.h"
#include "engine/BackdropCache.h"
#include "platform/video/DXDraw.h"
#include "engine/ImageList.h"
#include "platform/video/ScaledDisplay.h"
#include "engine/Sprites.h"
#include "platform/video/SurfaceText.h"

namespace {
// A drawing surface in a window of the play window's size, with the game's sheets prepared for it.
struct Field {
    Field()
    {
        window.resize(636, 476);
        draw = new TDXDraw(&window);
        draw->resize(636, 476);
        draw->WaitVBlank = false;
        draw->Initialize();
        LoadGamePlayImages(sheets);
        sheets.PrepareAll(draw->Format);
        backdrop = std::make_unique<TSpriteEngine>(draw);
        auto* saturn = new TBackgroundSprite(backdrop.get());
        saturn->SetCellMap(1, 1);
        saturn->Sheet = sheets.FindSheet("Saturn");
        saturn->X = saturn->Y = 200;
        auto* stars = new TBackgroundSprite(backdrop.get());
        stars->SetCellMap(1, 1);
        stars->Sheet = sheets.FindSheet("Stars");
        stars->Tiled = true;
    }
    QWidget window;
    TDXDraw* draw;
    TDXImageList sheets;
    std::unique_ptr<TSpriteEngine> backdrop;
};

void BackdropDrawnAfresh(benchmark::State& state)
{
    Field field;
    TimesFloor ratio(state);
    for (auto _ : state) {
        field.draw->FillBackBuffer(0);
        field.backdrop->DrawAll();
    }
}
BENCHMARK(BackdropDrawnAfresh)->Unit(benchmark::kMicrosecond);

void BackdropKept(benchmark::State& state)
{
    Field field;
    TBackdropCache cache;
    TimesFloor ratio(state);
    for (auto _ : state)
        cache.Draw(*field.backdrop, [&] { field.draw->FillBackBuffer(0); });
}
BENCHMARK(BackdropKept)->Unit(benchmark::kMicrosecond);

// The asteroids of a level (5 x n cells with their key colour), spread over the field.
void AsteroidCells(benchmark::State& state)
{
    Field field;
    const TPictureCollectionItem* rocks = field.sheets.FindSheet("Asteroids");
    const PixelSurface target = field.draw->Pixels();
    const int count = 5 * static_cast<int>(state.range(0));
    TimesFloor ratio(state);
    for (auto _ : state)
        for (int i = 0; i < count; ++i)
            rocks->DrawCell(target, i % rocks->CellCount(), (i * 97) % 640 - 16, (i * 61) % 480 - 16);
}
BENCHMARK(AsteroidCells)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// The heads-up lines of a play frame drawn as text, as every frame did before they were kept.
void HeadsUpTextDrawn(benchmark::State& state)
{
    Field field;
    TimesFloor ratio(state);
    for (auto _ : state) {
        TSurfaceText canvas(field.draw->BackBuffer());
        canvas.SetSize(8);
        canvas.SetColor(QColor(255, 255, 0));
        canvas.TextOut(10, 12, QStringLiteral("Asteroids Left: ") + QString::number(50));
        canvas.TextOut(10, 24, QStringLiteral("Lifes: ") + QString::number(5));
        canvas.TextOut(10, 36, QStringLiteral("Level: ") + QString::number(10));
        canvas.TextOut(10, 60, QStringLiteral("Rank:      ") + QString::number(0));
        canvas.TextOut(10, 72, QStringLiteral("Score:     ") + QString::number(4500));
        canvas.TextOut(10, 84, QStringLiteral("Next Score: ") + QStringLiteral("100"));
        canvas.TextOut(10, 96, QStringLiteral("Best Score: ") + QStringLiteral("1000"));
    }
}
BENCHMARK(HeadsUpTextDrawn)->Unit(benchmark::kMicrosecond);

// Presenting the frame and the paint into the window's backing store that follows it.
void PresentAndPaintWindowed(benchmark::State& state)
{
    Field field;
    field.window.show();
    QCoreApplication::processEvents();
    TimesFloor ratio(state);
    for (auto _ : state) {
        field.draw->PresentFrame();
        field.draw->repaint();
    }
}
BENCHMARK(PresentAndPaintWindowed)->Unit(benchmark::kMicrosecond);

// The full-screen frame (what a 640 x 480 mode leaves under the menu bar) on a 1920 x 1080 screen.
void PresentAndPaintFullScreen1080(benchmark::State& state)
{
    QImage frame(636, 455, QImage::Format_RGB32);
    frame.fill(Qt::darkBlue);
    TScaledDisplay screen(nullptr);
    screen.SetFrame([&]() -> const QImage& { return frame; });
    screen.resize(1916, 1055);  // the panel's inside on a 1920 x 1080 screen
    screen.show();
    QCoreApplication::processEvents();
    screen.repaint();  // bars and all, once
    const QRect picture = TScreenPlacement::For(frame.size(), screen.size()).Shown;
    TimesFloor ratio(state);
    for (auto _ : state)
        screen.repaint(picture);
    state.counters["factor"] = TScreenPlacement::For(frame.size(), screen.size()).Factor;
}
BENCHMARK(PresentAndPaintFullScreen1080)->Unit(benchmark::kMicrosecond);
}  // namespace
