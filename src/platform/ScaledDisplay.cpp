#include "platform/ScaledDisplay.h"

#include <QPainter>

TScaledDisplay::TScaledDisplay(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TScaledDisplay::FitRect(QSize picture, QSize area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const QSize fitted = picture.scaled(area, Qt::KeepAspectRatio);
    return {QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted};
}

void TScaledDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage* frame = frame_ ? &frame_() : nullptr;
    if (frame && !frame->isNull())
        // Plain pixel repetition: cheap every frame, and the pixels stay sharp as on a low-resolution mode.
        painter.drawImage(FitRect(frame->size(), size()), *frame);
}
