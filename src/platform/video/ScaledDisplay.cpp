#include "platform/video/ScaledDisplay.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

TScreenPlacement TScreenPlacement::For(QSize picture, QSize area)
{
    TScreenPlacement place;
    if (picture.isEmpty() || area.isEmpty())
        return place;
    place.Factor = std::max(1, std::min(area.width() / picture.width(), area.height() / picture.height()));
    const QSize whole = picture * place.Factor;
    const double rest = std::min(double(area.width()) / whole.width(), double(area.height()) / whole.height());
    QSize shown = whole;
    if (rest < 1.0 || rest >= SmoothFromFraction) {
        place.Smooth = true;
        shown = whole.scaled(area, Qt::KeepAspectRatio);
    }
    place.Shown = QRect(QPoint((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2), shown);
    return place;
}

namespace {
// One row of the enlarged picture, columns [from, to) of it.
template <int K>
void EnlargeRowBy(const uint32_t* src, uint32_t* out, int from, int to)
{
    int x = from;
    for (; x < to && x % K; ++x)
        *out++ = src[x / K];
    const int wholeEnd = to - to % K;
    for (const uint32_t* s = src + x / K; x < wholeEnd; x += K, ++s)
        for (int j = 0; j < K; ++j)
            *out++ = *s;
    for (; x < to; ++x)
        *out++ = src[x / K];
}

void EnlargeRow(const uint32_t* src, int factor, uint32_t* out, int from, int to)
{
    switch (factor) {
    case 1: std::memcpy(out, src + from, sizeof(uint32_t) * (to - from)); return;
    case 2: EnlargeRowBy<2>(src, out, from, to); return;
    case 3: EnlargeRowBy<3>(src, out, from, to); return;
    case 4: EnlargeRowBy<4>(src, out, from, to); return;
    default:
        for (int x = from; x < to; ++x)
            *out++ = src[x / factor];
    }
}
}  // namespace

void ScaleWholeFactor(const QImage& src, int factor, QImage& dst, QPoint to, QRect part)
{
    part &= QRect(QPoint(0, 0), src.size() * factor);
    if (part.isEmpty())
        return;
    const qsizetype rowBytes = sizeof(uint32_t) * part.width();
    const uint32_t* previous = nullptr;
    int previousSourceRow = -1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(dst.scanLine(to.y() + y - part.top())) + to.x();
        const int sourceRow = y / factor;
        if (sourceRow == previousSourceRow) {
            std::memcpy(out, previous, rowBytes);  // the other rows of a block repeat the first
        } else {
            EnlargeRow(reinterpret_cast<const uint32_t*>(src.constScanLine(sourceRow)), factor, out, part.left(),
                       part.left() + part.width());
            previousSourceRow = sourceRow;
        }
        previous = out;
    }
}

TScaledDisplay::TScaledDisplay(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TScaledDisplay::UpdatePicture(const QRegion& changed)
{
    if (ShowsInOwnWindow()) {
        ownWindow_.View()->ShowParts(changed);
        return;
    }
    const QImage* frame = frame_ ? &frame_() : nullptr;
    if (frame && !frame->isNull())
        update(TScreenPlacement::For(frame->size(), size()).Shown);
    else
        update();
}

// The picture's own window lies over the picture when it is enlarged by a whole factor, and follows it
// when the screen or the frame changes size. It is made the first time a frame is shown so.
bool TScaledDisplay::ShowsInOwnWindow()
{
    const QImage* frame = frame_ ? &frame_() : nullptr;
    const TScreenPlacement place =
        frame && !frame->isNull() ? TScreenPlacement::For(frame->size(), size()) : TScreenPlacement{};
    const bool wholeFactor = !place.Smooth && !place.Shown.isEmpty();
    return ownWindow_.Follow(this, OwnWindowOutput && wholeFactor, frame_, place.Shown, place.Factor) != nullptr;
}

void TScaledDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (ownWindow_.View())
        ShowsInOwnWindow();  // the picture moved
}

bool TScaledDisplay::event(QEvent* event)
{
    if (event->type() == QEvent::CursorChange && ownWindow_.View())
        ownWindow_.View()->setCursor(cursor());
    return QWidget::event(event);
}

void TScaledDisplay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage* frame = frame_ ? &frame_() : nullptr;
    const TScreenPlacement place =
        frame && !frame->isNull() ? TScreenPlacement::For(frame->size(), size()) : TScreenPlacement{};
    // The bars: only where the repaint reaches outside the picture (resized, uncovered), never per frame.
    const QRegion bars = event->region().subtracted(place.Shown);
    for (const QRect& r : bars)
        painter.fillRect(r, Qt::black);
    if (ownWindow_.View() && ownWindow_.View()->isVisible())
        return;  // the picture's own window shows it
    const QRect dirty = event->region().boundingRect() & place.Shown;
    if (!dirty.isEmpty())
        DrawPicture(painter, *frame, place, dirty);
}

void TScaledDisplay::DrawPicture(QPainter& painter, const QImage& frame, const TScreenPlacement& place,
                                 const QRect& dirty)
{
    if (!place.Smooth && DrawIntoBackingStore(painter, frame, place, dirty))
        return;
    const QSize whole = frame.size() * place.Factor;
    if (place.Factor == 1) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, place.Smooth);
        painter.drawImage(place.Shown, frame);
        return;
    }
    if (enlarged_.size() != whole || enlarged_.format() != frame.format())
        enlarged_ = QImage(whole, frame.format());
    ScaleWholeFactor(frame, place.Factor, enlarged_, QPoint(0, 0), QRect(QPoint(0, 0), whole));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, place.Smooth);
    painter.drawImage(place.Shown, enlarged_);
}

bool TScaledDisplay::DrawIntoBackingStore(QPainter& painter, const QImage& frame, const TScreenPlacement& place,
                                          const QRect& dirty)
{
    // Painting a widget goes into the window's backing store, an image: the enlarged pixels are written
    // straight into it, saving a whole-screen pass. Anything else (a grab, a scaled screen) takes the
    // painter's way.
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* store = static_cast<QImage*>(device);
    const QTransform& toDevice = painter.deviceTransform();
    const bool sameFormat = (store->format() == QImage::Format_RGB32 || store->format() == QImage::Format_ARGB32 ||
                             store->format() == QImage::Format_ARGB32_Premultiplied) &&
                            frame.depth() == 32;
    if (!sameFormat || toDevice.type() > QTransform::TxTranslate || store->devicePixelRatio() != 1.0)
        return false;
    const QPoint offset(qRound(toDevice.dx()), qRound(toDevice.dy()));
    const QRect target = dirty.translated(offset) & store->rect();
    if (target.isEmpty())
        return true;
    const QRect part = target.translated(-offset - place.Shown.topLeft());
    // The frame is opaque: its alpha byte is always full, so it may land in any of the 32-bit formats.
    ScaleWholeFactor(frame, place.Factor, *store, target.topLeft(), part);
    return true;
}
