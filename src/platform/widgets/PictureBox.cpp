// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/PictureBox.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

TPictureBox::TPictureBox(const QImage& picture, QWidget* parent) : QLabel(parent)
{
    setPixmap(QPixmap::fromImage(picture));  // the only copy kept; the drawing is our own
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    QPainter painter(this);
    const int factor = std::max(1, static_cast<int>(std::lround(painter.device()->devicePixelRatioF())));
    if (enlarged_.isNull() || static_cast<int>(enlarged_.devicePixelRatio()) != factor) {
        // At the picture's own size the label's pixmap is the picture already: shared, not made again.
        enlarged_ = factor == 1 ? picture
                                : QPixmap::fromImage(picture.toImage().scaled(picture.size() * factor,
                                                                              Qt::IgnoreAspectRatio,
                                                                              Qt::FastTransformation));
        enlarged_.setDevicePixelRatio(factor);
    }
    const QRect place = QStyle::alignedRect(layoutDirection(), alignment(), picture.size(), contentsRect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(place.topLeft(), enlarged_);
}
