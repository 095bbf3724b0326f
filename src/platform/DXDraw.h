#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/ImageList.h"
#include "platform/PixelSurface.h"

// The drawing surface: a widget with a back buffer the size of its drawing area. Frames are drawn into
// the back buffer and presented at the vertical blank; an expose repaints the last presented frame.
class TDXDraw : public QWidget, public TSpriteCanvas {
    Q_OBJECT
public:
    explicit TDXDraw(QWidget* parent = nullptr);

    // Creates the back buffer at the size of the drawing area and fires OnInitializing / OnInitialize.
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

    QImage& BackBuffer() { return backBuffer_; }
    const QImage& FrontBuffer() const { return frontBuffer_; }

    // The pixel format the sheets are converted to when the surface initialises (16-bit in full screen).
    TPictureCollectionItem::PixelFormat Format = TrueColorFormat;
    bool WaitVBlank = true;

    std::function<void()> OnInitializing;
    std::function<void()> OnInitialize;
    std::function<void()> OnFinalize;

    // TSpriteCanvas
    bool CanDraw() const override { return initialized_ && !backBuffer_.isNull(); }
    PixelSurface Pixels() override;
    int SurfaceWidth() const override { return backBuffer_.width(); }
    int SurfaceHeight() const override { return backBuffer_.height(); }

    // Counts presented frames (tests and the frame counter read it).
    long PresentCount() const { return presentCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool initialized_ = false;
    bool initializing_ = false;
    QImage backBuffer_;
    QImage frontBuffer_;
    long presentCount_ = 0;
};
