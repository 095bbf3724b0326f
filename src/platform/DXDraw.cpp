/*
 * Frames are drawn into a back buffer, and PresentFrame copies the finished one to a front buffer,
 * which is what paintEvent shows, so a repaint between presents doesn't show a half-drawn frame.
 * Initialize must run before a frame can be presented. A resize replaces the back buffer at once,
 * while the front buffer keeps the last frame until the next present.
 */
#include "platform/DXDraw.h"

#include <QPainter>
#include <QResizeEvent>
#include <cstring>

#include "platform/VBlankClock.h"

TDXDraw::TDXDraw(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TDXDraw::Initialize()
{
    Finalize();
    initializing_ = true;
    if (OnInitializing)
        OnInitializing();
    // Read after OnInitializing, so a size set by that handler counts; an empty widget still gets
    // a 1 x 1 buffer.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    backBuffer_ = QImage(size, QImage::Format_RGB32);
    backBuffer_.fill(Qt::black);
    frontBuffer_ = backBuffer_.copy();
    initialized_ = true;
    initializing_ = false;
    if (OnInitialize)
        OnInitialize();
}

void TDXDraw::Finalize()
{
    if (!initialized_)
        return;
    // Cleared before OnFinalize runs, so a nested Finalize from the handler returns at once.
    initialized_ = false;
    backBuffer_ = QImage();
    if (OnFinalize)
        OnFinalize();
}

bool TDXDraw::SurfaceReady() const
{
    return initialized_ && !initializing_ && !backBuffer_.isNull();
}

void TDXDraw::FillBackBuffer(uint32_t colour)
{
    if (!backBuffer_.isNull())
        backBuffer_.fill(Format(colour & 0xFFFFFF));
}

PixelSurface TDXDraw::Pixels()
{
    PixelSurface s;
    s.Bits = reinterpret_cast<uint32_t*>(backBuffer_.bits());
    s.Width = backBuffer_.width();
    s.Height = backBuffer_.height();
    // Counted in pixels, not bytes: 2560 bytes per line give 640. Bits goes stale once the back
    // buffer is replaced or released.
    s.Stride = static_cast<int>(backBuffer_.bytesPerLine() / 4);
    return s;
}

void TDXDraw::PresentFrame()
{
    if (!SurfaceReady())
        return;
    if (WaitVBlank)
        VBlankClock::Instance().WaitForVBlank();
    if (frontBuffer_.size() != backBuffer_.size())
        frontBuffer_ = QImage(backBuffer_.size(), QImage::Format_RGB32);
    std::memcpy(frontBuffer_.bits(), backBuffer_.constBits(), backBuffer_.sizeInBytes());
    ++presentCount_;
    update();
}

void TDXDraw::paintEvent(QPaintEvent*)
{
    // Uncovered or presented: show the last presented frame, without waiting for the vertical blank.
    QPainter painter(this);
    if (frontBuffer_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), frontBuffer_);
}

void TDXDraw::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The back buffer follows the drawing area's size; the frame is kept where it fits.
    if (initialized_ && backBuffer_.size() != event->size() && !event->size().isEmpty()) {
        QImage resized(event->size(), QImage::Format_RGB32);
        resized.fill(Qt::black);
        // The temporary painter ends with this statement, before the image is shared with
        // backBuffer_.
        QPainter(&resized).drawImage(0, 0, backBuffer_);
        backBuffer_ = resized;
    }
}
