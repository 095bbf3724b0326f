// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/DevicePixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
// Converts between a widget's logical coordinates and the whole device pixels behind them, and
// finds the image a painter writes to. A place comes either from the widget's position in its
// window or from the painter's transform, and both use the same rounding. Covering and Holding
// then convert rectangles in opposite directions, each growing outwards so that nothing touched is
// lost.
QRect Rounded(QPointF from, QPointF to)
{
    const QPoint a(qRound(from.x()), qRound(from.y())), b(qRound(to.x()), qRound(to.y()));
    // The edges are rounded and the size is their difference: a span from 1.5 to 9 starts at 2 and
    // is 7 wide, although its length of 7.5 alone would round to 8.
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}
}  // namespace

TDevicePixels TDevicePixels::Of(const QWidget* widget)
{
    TDevicePixels place;
    place.Ratio = widget->devicePixelRatioF();
    place.Origin = QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * place.Ratio;
    place.Widget = Rounded(place.Origin, place.Origin + QPointF(widget->width(), widget->height()) * place.Ratio);
    return place;
}

QRect TDevicePixels::Covering(const QRect& logical) const
{
    const QPointF from = Origin + QPointF(logical.topLeft()) * Ratio - QPointF(Widget.topLeft());
    const QPointF to = from + QPointF(logical.width(), logical.height()) * Ratio;
    // The small tolerance keeps floating-point error on a whole edge from adding a pixel. At ratio
    // 1.5 with the origin at 0, logical pixel 1 spans 1.5 to 3 and gives device pixels 1 and 2.
    const QPoint a(int(std::floor(from.x() + 1e-9)), int(std::floor(from.y() + 1e-9)));
    const QPoint b(int(std::ceil(to.x() - 1e-9)), int(std::ceil(to.y() - 1e-9)));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y())) & QRect(QPoint(0, 0), Widget.size());
}

QRect TDevicePixels::Holding(const QRect& device) const
{
    // Puts back the fraction lost when Widget's corner was rounded.
    const QPointF shift = QPointF(Widget.topLeft()) - Origin;
    const QPointF from = (QPointF(device.topLeft()) + shift) / Ratio;
    const QPointF to = (QPointF(device.topLeft() + QPoint(device.width(), device.height())) + shift) / Ratio;
    const QPoint a(int(std::floor(from.x() + 1e-9)), int(std::floor(from.y() + 1e-9)));
    const QPoint b(int(std::ceil(to.x() - 1e-9)), int(std::ceil(to.y() - 1e-9)));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

TStoreInPainter TStoreInPainter::Of(QPainter& painter, QSize widgetSize)
{
    TStoreInPainter in;
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return in;
    // The cast relies on the device type checked above.
    auto* store = static_cast<QImage*>(device);
    const QImage::Format format = store->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return in;
    // Painting a widget on screen only moves and scales: anything else is not the window's store.
    const QTransform& toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22() || toDevice.m11() <= 0)
        return in;
    in.Place.Ratio = toDevice.m11();
    in.Place.Origin = toDevice.map(QPointF(0, 0));
    in.Place.Widget = Rounded(in.Place.Origin,
                              in.Place.Origin + QPointF(widgetSize.width(), widgetSize.height()) * in.Place.Ratio);
    in.Store = store;
    return in;
}

void FillBlack(QImage& image, const QRect& pixels)
{
    // An empty intersection has its bottom above its top, so the loop doesn't run.
    const QRect r = pixels & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y)) + r.left();
        std::fill(row, row + r.width(), 0xFF000000u);
    }
}
