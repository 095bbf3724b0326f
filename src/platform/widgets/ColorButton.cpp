// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/ColorButton.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "platform/app/Application.h"

namespace {
QColor Shifted(const QColor& color, int levels)
{
    auto shift = [levels](int component) { return std::clamp(component + levels, 0, 255); };
    return QColor(shift(color.red()), shift(color.green()), shift(color.blue()));
}

// One ring of the outline, inset from the edge, its corners cut back by `cut` pixels.
void DrawRing(QPainter& painter, const QRect& area, int inset, int cut, const QColor& topLeft,
              const QColor& bottomRight)
{
    const int left = area.left() + inset, top = area.top() + inset;
    const int right = area.right() - inset, bottom = area.bottom() - inset;
    painter.setPen(topLeft);
    painter.drawLine(left + cut, top, right - cut, top);
    painter.drawLine(left, top + cut, left, bottom - cut);
    painter.setPen(bottomRight);
    painter.drawLine(left + cut, bottom, right - cut, bottom);
    painter.drawLine(right, top + cut, right, bottom - cut);
}
}  // namespace

TColor95Button::TColor95Button(const QString& caption, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);  // the buttons answer the mouse only
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick)
            RunHandler(OnClick);
    });
}

void TColor95Button::SetColor(const QColor& color)
{
    color_ = color;
    update();
}

QColor TColor95Button::FaceColor() const
{
    return hovered_ ? Shifted(color_, HoverLift) : color_;
}

void TColor95Button::SetHovered(bool on)
{
    if (hovered_ == on)
        return;
    hovered_ = on;
    update();
}

QSize TColor95Button::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return text + QSize(24, 14);
}

bool TColor95Button::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        SetHovered(isEnabled());
        break;
    case QEvent::Leave:
    case QEvent::Hide:  // a window closed by this very button gets no leave when it opens again
    case QEvent::EnabledChange:
        SetHovered(false);
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void TColor95Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FaceColor());
    painter.drawRoundedRect(QRectF(area).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const bool down = isDown();
    const QColor light = Shifted(color_, 96), lightInner = Shifted(color_, 48);
    const QColor dark = Shifted(color_, -96), darkInner = Shifted(color_, -48);
    DrawRing(painter, area, 0, 2, down ? dark : light, down ? light : dark);
    DrawRing(painter, area, 1, 1, down ? darkInner : lightInner, down ? lightInner : darkInner);

    // The caption sinks by a pixel while the button is held down.
    painter.setPen(isEnabled() ? QColor(Qt::black) : QColor(80, 80, 80));
    // The face is a little wider than the one the buttons were sized for: a caption that would not fit is
    // narrowed rather than cut.
    QFont captionFont = font();
    const int room = area.width() - 6;
    const int needed = QFontMetrics(captionFont).horizontalAdvance(text());
    if (needed > room && needed > 0)
        captionFont.setStretch(std::max(50, room * 100 / needed));
    painter.setFont(captionFont);
    painter.drawText(area.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter | Qt::TextShowMnemonic,
                     text());
}
