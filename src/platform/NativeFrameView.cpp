/*
 * Puts a frame, fetched through a callback, straight into a native child window. Create hands out
 * a view only once its output is open. Repaint events and direct callers both end in ShowParts,
 * which copies, clears or scales depending on the frame's size.
 */
#include "platform/NativeFrameView.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/X11FrameOutput.h"

TNativeFrameView::TNativeFrameView(QWidget* area, Frame frame)
    : QWidget(area)
    , frame_(std::move(frame))
{
    // Its own window, but not its parents: the rest of the form stays painted by Qt.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(area->rect());
}

TNativeFrameView* TNativeFrameView::Create(QWidget* area, Frame frame)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* view = new TNativeFrameView(area, std::move(frame));
    // winId() makes the native window if there is none yet; the output needs its id.
    view->output_ = TX11FrameOutput::Open(view->winId());
    if (!view->output_) {
        delete view;
        return nullptr;
    }
    return view;
}

// Defined here because the unique_ptr member needs the complete TX11FrameOutput to delete it.
TNativeFrameView::~TNativeFrameView() = default;

long TNativeFrameView::PutCount() const
{
    return output_->PutCount();
}

bool TNativeFrameView::ShowsAtPixelRatio(qreal ratio)
{
    // 1 and 2 pass; 1.5 fails because its floor is 1.
    return ratio >= 1 && ratio == std::floor(ratio);
}

void TNativeFrameView::ShowParts(const QRegion& parts)
{
    const int factor = int(devicePixelRatioF());
    const QImage& frame = frame_();
    if (frame.size() == size()) {
        output_->Show(frame, parts, factor);
        return;
    }
    // A frame kept from another size, until the next one; or none at all.
    if (frame.isNull()) {
        output_->Clear(parts, factor);
        return;
    }
    // The whole frame is stretched to the widget's size, even when only small parts are put.
    QImage scaled(size(), QImage::Format_RGB32);
    QPainter(&scaled).drawImage(scaled.rect(), frame);
    output_->Show(scaled, parts, factor);
}

void TNativeFrameView::paintEvent(QPaintEvent* event)
{
    ShowParts(event->region());
}
