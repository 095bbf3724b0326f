// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/NativeFrameView.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "platform/video/WaylandFrameOutput.h"
#include "platform/video/X11FrameOutput.h"

namespace {
bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
}  // namespace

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
    if (QGuiApplication::platformName() != QLatin1String("xcb") && !OnWayland())
        return nullptr;
    // On Wayland a native window with no picture of its own hides its native children: the siblings that
    // Qt would otherwise make native along with the view (and their parents) must stay painted by Qt.
    if (OnWayland())
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    auto* view = new TNativeFrameView(area, std::move(frame));
    view->winId();  // its native window, made now
    view->outputTarget_ = view->NativeTarget();
    view->output_ = view->OpenOutput();
    if (!view->output_) {
        delete view;
        return nullptr;
    }
    return view;
}

TNativeFrameView::~TNativeFrameView() = default;

long TNativeFrameView::PutCount() const
{
    return earlierPuts_ + (output_ ? output_->PutCount() : 0);
}

quintptr TNativeFrameView::NativeTarget() const
{
    // The platform window there is now, without making one: none while the window is destroyed.
    QWindow* window = windowHandle();
    if (!window || !window->handle())
        return 0;
    return OnWayland() ? reinterpret_cast<quintptr>(TWaylandFrameOutput::SurfaceOf(window)) : window->winId();
}

std::unique_ptr<TFrameOutput> TNativeFrameView::OpenOutput()
{
    if (!outputTarget_)
        return nullptr;
    if (OnWayland())
        return TWaylandFrameOutput::Open(windowHandle());
    return TX11FrameOutput::Open(outputTarget_);
}

// The output follows the window: one is opened (or tried) once for each window there is.
TFrameOutput* TNativeFrameView::Output()
{
    const quintptr target = NativeTarget();
    if (target == outputTarget_)
        return output_.get();
    if (output_) {
        earlierPuts_ += output_->PutCount();
        output_.reset();
    }
    outputTarget_ = target;
    parentCommitted_ = false;
    output_ = OpenOutput();
    return output_.get();
}

// On Wayland the compositor shows a new sub-surface only once its parent was committed after its first
// picture. A window already on screen is committed here as it stands; one that is not yet gets its first
// picture from Qt later, which commits it. A picture whose buffer is not free yet is committed a moment
// later, so that none is lost while the game stands still.
void TNativeFrameView::AfterPuts()
{
    auto* wayland = dynamic_cast<TWaylandFrameOutput*>(output_.get());
    if (!wayland)
        return;
    if (wayland->Committed() && !parentCommitted_) {
        parentCommitted_ = true;
        QWindow* topLevel = window()->windowHandle();
        if (topLevel && topLevel->isExposed())
            TWaylandFrameOutput::CommitAsItStands(topLevel);
        window()->update(QRect(0, 0, 1, 1));
    }
    if (wayland->Owes() && !retryDue_) {
        retryDue_ = true;
        QTimer::singleShot(4, this, [this] {
            retryDue_ = false;
            if (auto* output = dynamic_cast<TWaylandFrameOutput*>(Output())) {
                output->Present();
                AfterPuts();
            }
        });
    }
}

bool TNativeFrameView::ShowsAtPixelRatio(qreal ratio)
{
    return ratio >= 1 && ratio == std::floor(ratio);
}

// The window's pixels per pixel of the frame.
int TNativeFrameView::Factor() const
{
    return enlargement_ * int(devicePixelRatioF());
}

void TNativeFrameView::ShowParts(const QRegion& parts)
{
    if (TFrameOutput* output = Output()) {
        PutFrame(*output, parts);
        AfterPuts();
    }
}

void TNativeFrameView::PutFrame(TFrameOutput& output, const QRegion& parts)
{
    const QImage& frame = frame_();
    const QRect area = FrameArea();
    const int ratio = int(devicePixelRatioF());
    const QPoint at = area.topLeft() * ratio;  // in the window's pixels
    if (enlargement_ == 0 && !frame.isNull()) {
        sharp_.Prepare(frame.size(), area.size() * ratio);
        output.ShowSharp(frame, parts, sharp_, at);
        return;
    }
    if (enlargement_ == 0) {
        output.Clear(QRect(QPoint(0, 0), area.size()), ratio, at);
        return;
    }
    if (frame.size() * enlargement_ == area.size()) {
        output.Show(frame, parts, Factor(), at);
        return;
    }
    // A frame kept from another size, until the next one; or none at all.
    const QSize shown = area.size() / enlargement_;
    if (frame.isNull() || shown.isEmpty()) {
        output.Clear(parts, Factor(), at);
        return;
    }
    QImage scaled(shown, QImage::Format_RGB32);
    QPainter(&scaled).drawImage(scaled.rect(), frame);
    output.Show(scaled, parts, Factor(), at);
}

void TNativeFrameView::ShowSurround(const QRegion& parts)
{
    TFrameOutput* output = Output();
    if (!output)
        return;
    const qreal ratio = devicePixelRatioF();
    for (const QRect& part : parts) {
        const QImage pixels = surround_.Paint ? surround_.Paint(part, ratio) : QImage();
        if (pixels.size() != part.size() * int(ratio)) {
            output->Clear(part, int(ratio));
            continue;
        }
        output->Show(pixels, pixels.rect(), 1, part.topLeft() * int(ratio));
    }
    AfterPuts();
}

// The parts of the frame, in the frame's pixels, that the view's pixels show, rounded outwards: the frame
// area's pixels covering them, as if the frame area were the picture enlarged to the frame's size.
QRegion TNativeFrameView::FramePartsShowing(const QRegion& inView) const
{
    const QRect area = FrameArea();
    const QSize frame = enlargement_ ? area.size() / enlargement_ : frame_().size();
    if (frame.isEmpty())
        return {};
    QRegion parts;
    for (const QRect& shown : inView)
        parts += TSharpScale::Covering(area.size(), frame, shown.translated(-area.topLeft()));
    return parts;
}

void TNativeFrameView::hideEvent(QHideEvent* event)
{
    if (OnWayland())
        lostSubSurface_ = true;
    QWidget::hideEvent(event);
}

// Shown again with its window, a view that lost its sub-surface would cover the field with nothing while
// no frame comes (a paused game): it steps aside, Qt paints the frame, and the next frame makes a new view.
void TNativeFrameView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (lostSubSurface_)
        QMetaObject::invokeMethod(this, [this] {
            if (!isVisible())
                return;
            hide();
            if (parentWidget())
                parentWidget()->update();
        }, Qt::QueuedConnection);
}

void TNativeFrameView::paintEvent(QPaintEvent* event)
{
    const QRect area = FrameArea();
    const QRegion parts = FramePartsShowing(event->region() & area);
    if (!parts.isEmpty())
        ShowParts(parts);
    const QRegion around = event->region() - area;
    if (!around.isEmpty())
        ShowSurround(around);
}

// The view goes; a new one is made when the frames are next wanted, as the first one was.
void TNativeFrameViewSlot::Replace()
{
    if (QWidget* owner = view_->parentWidget())
        owner->update();  // Qt paints what the view showed, until the new one shows it
    view_->hide();
    view_->deleteLater();  // the call may come from within its own events
    view_ = nullptr;
    tried_ = false;
}

TNativeFrameView* TNativeFrameViewSlot::Follow(QWidget* owner, bool wanted, const TNativeFrameView::Frame& frame,
                                               QRect where, int enlargement, const TNativeFrameView::Surround& surround)
{
    bool fits = wanted && owner->isVisible() && TNativeFrameView::ShowsAtPixelRatio(owner->devicePixelRatioF());
    if (view_ && view_->LostSubSurface())
        Replace();
    // On Wayland a native window gets its sub-surface only from a top-level the compositor has shown.
    const QWindow* topLevel = owner->window()->windowHandle();
    const bool topLevelReady = !OnWayland() || (topLevel && topLevel->isExposed());
    if (fits && !view_ && !tried_ && topLevelReady) {
        tried_ = true;
        view_ = TNativeFrameView::Create(owner, frame);
        if (view_)
            view_->setCursor(owner->cursor());
    }
    if (!view_)
        return nullptr;
    if (fits && !view_->CanShow() && view_->windowHandle() && view_->windowHandle()->handle())
        fits = false;  // its window, made anew, cannot take frames: Qt paints them
    if (fits) {
        view_->SetEnlargement(enlargement);
        // Called for every frame: the surround changes hands only when the view or its frame moved.
        const QRect area = surround.FrameArea.isNull() ? QRect(QPoint(), where.size()) : surround.FrameArea;
        if (view_->geometry() != where || view_->FrameArea() != area) {
            view_->SetSurround(surround);
            if (view_->geometry() != where)
                view_->setGeometry(where);
            else
                view_->update();  // the same window, its parts elsewhere: all of it is put again
        }
    }
    if (view_->isVisible() != fits) {
        view_->setVisible(fits);
        if (!fits)
            owner->update();  // Qt paints what the view showed (on Wayland a new view shows them next)
    }
    return fits ? view_ : nullptr;
}
