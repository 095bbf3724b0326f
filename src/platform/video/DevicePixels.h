// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

// A widget's place in device pixels, the pixels the screen really has: on a scaled desktop Qt's geometry
// is logical, a widget of 636 logical pixels covering 954 device pixels at 1.5.
struct TDevicePixels {
    QPointF Origin;  // the widget's top-left corner, in the device pixels of its window
    qreal Ratio = 1;
    // The widget's pixels, rounded to whole device pixels.
    QRect Widget;

    static TDevicePixels Of(const QWidget* widget);
    // The device pixels that a logical rectangle of the widget touches, in the widget's device pixels
    // (0,0 at Widget's top-left).
    QRect Covering(const QRect& logical) const;
    // The logical rectangle of the widget that holds the given device pixels (in the widget's device pixels).
    QRect Holding(const QRect& device) const;
};

// The window's store that a painter writes into, when it is a 32-bit image that pixels can be written
// into straight (the painting of a widget on screen; not a grab), with the widget's place in it.
struct TStoreInPainter {
    QImage* Store = nullptr;
    TDevicePixels Place;

    static TStoreInPainter Of(QPainter& painter, QSize widgetSize);
    explicit operator bool() const { return Store != nullptr; }
};

// Fills device pixels of a 32-bit image with black.
void FillBlack(QImage& image, const QRect& pixels);
