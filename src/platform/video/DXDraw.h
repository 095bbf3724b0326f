// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/video/DisplayModes.h"
#include "platform/video/NativeFrameView.h"
#include "platform/video/PaletteEntry.h"
#include "platform/video/PixelFormat.h"
#include "platform/video/PixelSurface.h"
#include "platform/video/SharpScale.h"

class TScaledDisplay;

// The drawing surface: a widget with a back buffer the size of its drawing area. Frames are drawn into
// the back buffer and presented at the vertical blank; an expose repaints the last presented frame.
//
// The control fills the contents of its parent (the panel that holds it). Windowed, it shares the desktop
// and its drawing area is the panel's contents. Full screen, the window takes the whole screen and the
// requested display mode is emulated: the drawing area is what the window would leave on a screen of that
// mode, and each frame is shown scaled up to the panel with black bars.
class TDXDraw : public QWidget, public TSpriteCanvas {
    Q_OBJECT
public:
    explicit TDXDraw(QWidget* parent = nullptr);
    ~TDXDraw() override;

    // Fires OnInitializing, takes the display (see FullScreen), creates the back buffer at the size of the
    // drawing area and fires OnInitialize. Finalizes first when initialized. Raises Exception "Display
    // mode cannot be changed (%dx%d %dbit)" when no full-screen mode fits, leaving it finalized.
    void Initialize();
    // Releases the back buffer and fires OnFinalize; nothing happens when not initialised.
    void Finalize();
    bool Initialized() const { return initialized_; }

    // Initialised, not being re-initialised, and holding its back buffer.
    bool SurfaceReady() const;

    // Fills the whole back buffer with a colour value of the surface (0 is black).
    void FillBackBuffer(uint32_t colour);
    // Waits for the vertical blank (when WaitVBlank is set), then shows the back buffer.
    void PresentFrame();

    QImage& BackBuffer();
    // Puts a picture kept from an earlier back buffer (of any size and pixel format) at the back buffer's
    // top-left corner; what it does not cover stays as it is.
    void DrawOnBackBuffer(const QImage& picture);
    // The picture on screen, which a repaint shows: the back buffer as it stands while the surface is
    // ready (between ticks that is the last presented frame), else the frame kept when it was finalised.
    const QImage& FrontBuffer() const { return ShownFrame(); }
    const QImage& ShownFrame() const;

    // The pixel format the sheets are converted to when the surface initialises (16-bit in full screen).
    TPixelFormat Format = TrueColorFormat;
    bool WaitVBlank = true;

    // Full-screen option: Initialize takes the whole screen in the display mode closest to Display.
    bool FullScreen = false;
    TDisplayMode Display{640, 480, 16};
    // The mode in use while initialized full screen.
    const TDisplayMode& DisplayMode() const { return mode_; }

    // The current and the default colour table (the one restored surfaces fall back to). Our surfaces
    // are always true colour, so no palette is ever loaded from them; they are kept for what reads them.
    TColorTable ColorTable{};
    TColorTable DefColorTable{};

    std::function<void()> OnInitializing;
    std::function<void()> OnInitialize;
    std::function<void()> OnFinalize;

    // TSpriteCanvas
    bool CanDraw() const override { return initialized_ && !backBuffer_.isNull(); }
    PixelSurface Pixels() override;
    int SurfaceWidth() const override { return backBuffer_.width(); }
    int SurfaceHeight() const override { return backBuffer_.height(); }
    long SurfaceGeneration() const override { return generation_; }

    // Where a rectangle of the frame shows on the screen, in the screen's coordinates, windowed and full
    // screen alike.
    QRect FrameToGlobal(const QRect& inFrame) const;

    // Counts presented frames (tests and the frame counter read it).
    long PresentCount() const { return presentCount_; }

    // On X11, frames are put in a window of their own through memory shared with the X server once the
    // control is on screen (see TNativeFrameView), unless this is cleared first; elsewhere, or where the
    // server cannot share memory, Qt paints them. The view of the window or of the full screen, while
    // there is one.
    bool OwnWindowOutput = true;
    const TNativeFrameView* FrameView() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TakeDisplay();
    void TakeFocusBack();
    void PlaceInParent();
    bool ShowsFullScreen() const { return fullScreenTaken_; }
    void ShowChanges();
    bool ShowsInOwnWindow();

    TDisplayMode mode_{};
    bool fullScreenTaken_ = false;
    QSize fullScreenArea_;
    TScaledDisplay* screen_ = nullptr;
    TNativeFrameViewSlot ownWindow_;
    const TNativeFrameView::Frame shownFrame_ = [this]() -> const QImage& { return ShownFrame(); };
    TNativeFrameView::Surround border_;  // the panel's border around the drawing area, in the view
    bool initialized_ = false;
    bool initializing_ = false;
    QImage backBuffer_;
    TFrameDamage damage_;        // what was written on the back buffer since it was last shown
    static constexpr size_t MostRepaintPieces = 48;  // beyond, a frame is repainted whole
    std::vector<QRect> changed_;                      // kept between frames
    QImage frontBuffer_;  // the back buffer as it was when the surface was finalised
    TSharpScale scale_;   // windowed on a desktop scaled by a fraction
    long presentCount_ = 0;
    long generation_ = 0;
};
