// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Background.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {
QColor Blend(const QColor& from, const QColor& to, double t)
{
    auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}
}  // namespace

TBackground::TBackground(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TBackground::SetGradient(const QColor& top, const QColor& middle, const QColor& bottom, int bandHeight)
{
    top_ = top;
    middle_ = middle;
    bottom_ = bottom;
    bandHeight_ = std::max(1, bandHeight);
    update();
}

QColor TBackground::GradientColorAt(int y) const
{
    // The first band has the top colour exactly and the last one the bottom colour.
    const int bands = std::max(1, (height() + bandHeight_ - 1) / bandHeight_);
    const int band = std::clamp(y / bandHeight_, 0, bands - 1);
    const double t = bands > 1 ? double(band) / (bands - 1) : 0.0;
    return t <= 0.5 ? Blend(top_, middle_, t * 2) : Blend(middle_, bottom_, (t - 0.5) * 2);
}

void TBackground::SetPicture(const QImage& picture)
{
    // Shared until either side changes it: a copy of its own without a second picture in memory.
    picture_ = picture;
    update();
}

void TBackground::StretchOverParent()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    setGeometry(parent->rect());
    lower();
    if (!stretched_) {
        parent->installEventFilter(this);
        stretched_ = true;
    }
}

bool TBackground::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void TBackground::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (HasGradient()) {
        const QRect dirty = event->rect();
        const int first = dirty.top() / bandHeight_ * bandHeight_;
        for (int y = first; y <= dirty.bottom(); y += bandHeight_)
            painter.fillRect(QRect(0, y, width(), bandHeight_), GradientColorAt(y));
    }
    // Tiled straight from the picture, from the top-left corner and only over the part to repaint: no
    // screen copy of the whole picture is made at every paint.
    if (!picture_.isNull())
        painter.fillRect(event->rect(), QBrush(picture_));
}
