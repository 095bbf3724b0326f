// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/ScaledDisplay.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/video/DevicePixels.h"

namespace {
TScreenFit& ChosenFit()
{
    static TScreenFit fit = TScreenFit::Auto;
    return fit;
}
}  // namespace

TScreenPlacement TScreenPlacement::For(QSize picture, QSize area, TScreenFit fit)
{
    TScreenPlacement place;
    if (picture.isEmpty() || area.isEmpty())
        return place;
    place.Factor = std::max(1, std::min(area.width() / picture.width(), area.height() / picture.height()));
    const QSize whole = picture * place.Factor;
    const double rest = std::min(double(area.width()) / whole.width(), double(area.height()) / whole.height());
    const bool fill = fit == TScreenFit::Fill || (fit == TScreenFit::Auto && rest >= FillFromFraction);
    QSize shown = whole;
    if (rest < 1.0 || fill) {
        shown = whole.scaled(area, Qt::KeepAspectRatio);
        place.Fraction = shown != whole;
    }
    place.Shown = QRect(QPoint((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2), shown);
    return place;
}

TScaledDisplay::TScaledDisplay(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TScaledDisplay::SetFit(TScreenFit fit)
{
    ChosenFit() = fit;
}

TScreenFit TScaledDisplay::Fit()
{
    return ChosenFit();
}

TScreenPlacement TScaledDisplay::PlacementOf(QSize picture) const
{
    return TScreenPlacement::For(picture, TDevicePixels::Of(this).Widget.size(), Fit());
}

void TScaledDisplay::UpdatePicture(const QRegion& changed)
{
    if (ShowsInOwnWindow()) {
        ownWindow_.View()->ShowParts(changed);
        return;
    }
    const QImage* frame = frame_ ? &frame_() : nullptr;
    if (!frame || frame->isNull()) {
        update();
        return;
    }
    // Only the screen's pixels that show the changed ones are painted again, edges blended with their
    // neighbours included.
    const TScreenPlacement place = PlacementOf(frame->size());
    const TDevicePixels device = TDevicePixels::Of(this);
    QRegion logical;
    for (const QRect& r : changed) {
        QRect shown;
        if (place.Fraction && place.Shown.width() < frame->width())
            shown = place.Shown;  // shrunk: Qt scales the whole picture
        else if (place.Fraction)
            shown = TSharpScale::Covering(frame->size(), place.Shown.size(), r).translated(place.Shown.topLeft());
        else
            shown = QRect(r.topLeft() * place.Factor, r.size() * place.Factor).translated(place.Shown.topLeft());
        logical += device.Holding(shown).adjusted(-1, -1, 1, 1);  // rounding on a scaled desktop
    }
    update(logical);
}

// The picture's own window covers the whole screen when the picture is enlarged, by a whole factor or
// sharply by a fraction, on a screen of one device pixel per pixel, and follows it when the screen or the
// frame changes size; it puts the bars itself, so that Qt paints nothing under it and its store for the
// screen-sized window stays unwritten there. It is made the first time a frame is shown so.
bool TScaledDisplay::ShowsInOwnWindow()
{
    const QImage* frame = frame_ ? &frame_() : nullptr;
    const TScreenPlacement place =
        frame && !frame->isNull() ? PlacementOf(frame->size()) : TScreenPlacement{};
    const bool enlarged = !place.Shown.isEmpty() && place.Shown.width() >= frame->width();
    TNativeFrameView::Surround bars;  // no painting given: the view puts them black
    bars.FrameArea = place.Shown;
    const bool wanted = OwnWindowOutput && enlarged && devicePixelRatioF() == 1;
    return ownWindow_.Follow(this, wanted, frame_, rect(), place.Fraction ? 0 : place.Factor, bars) != nullptr;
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
    const bool viewShows = ownWindow_.View() && ownWindow_.View()->isVisible();
    const TStoreInPainter in = TStoreInPainter::Of(painter, size());
    if (!in) {
        DrawElsewhere(painter, frame && !viewShows ? *frame : QImage());
        return;
    }
    // Written straight into the window's store in device pixels: the bars only where the repaint reaches
    // outside the picture (resized, uncovered), never per frame; the picture only where it was asked.
    const TScreenPlacement place =
        frame && !frame->isNull() ? TScreenPlacement::For(frame->size(), in.Place.Widget.size(), Fit()) : TScreenPlacement{};
    const bool sharp = !place.Shown.isEmpty() && place.Shown.width() >= frame->width();
    if (sharp)
        scale_.Prepare(frame->size(), place.Shown.size());
    const QPoint at = in.Place.Widget.topLeft();
    QRegion drawn;
    for (const QRect& logical : event->region()) {
        const QRect device = in.Place.Covering(logical);
        for (const QRect& bar : QRegion(device).subtracted(place.Shown))
            FillBlack(*in.Store, bar.translated(at));
        const QRect part = (device & place.Shown).translated(-place.Shown.topLeft());
        if (viewShows || part.isEmpty())
            continue;  // the picture's own window shows it
        if (!sharp) {
            drawn += part;
            continue;
        }
        const QRect target = QRect(at + place.Shown.topLeft() + part.topLeft(), part.size()) & in.Store->rect();
        scale_.Scale(*frame, *in.Store, target.topLeft(), target.translated(-at - place.Shown.topLeft()));
    }
    if (!drawn.isEmpty()) {  // a screen smaller than the picture: Qt shrinks it smoothly
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size()).intersected(in.Place.Holding(place.Shown)), *frame);
    }
}

// A grab or another painter than the window's: the whole widget is drawn the painter's way.
void TScaledDisplay::DrawElsewhere(QPainter& painter, const QImage& frame)
{
    painter.fillRect(rect(), Qt::black);
    if (frame.isNull())
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize area = size() * ratio;
    const TScreenPlacement place = TScreenPlacement::For(frame.size(), area, Fit());
    if (place.Shown.width() < frame.width()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(place.Shown.topLeft()) / ratio, QSizeF(place.Shown.size()) / ratio), frame);
        return;
    }
    scale_.Prepare(frame.size(), place.Shown.size());
    QImage enlarged(place.Shown.size(), QImage::Format_RGB32);
    scale_.Scale(frame, enlarged, QPoint(0, 0), enlarged.rect());
    enlarged.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(place.Shown.topLeft()) / ratio, enlarged);
}
