// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FormLabels.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/app/Application.h"
#include "platform/widgets/FormFont.h"
#include "platform/widgets/PictureBox.h"

namespace {
void Dress(QLabel* label, int pixelHeight, bool bold, const QColor& colour)
{
    label->setFont(FormFont(pixelHeight, bold));
    label->setTextFormat(Qt::PlainText);  // the game's texts are shown as written, blanks included
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
}

// How many pixels the label's text runs past the bottom of its box (0 or less when it fits).
int Overflow(const QLabel* label, const QFont& font)
{
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), 100000),
                                                         Qt::TextWordWrap | int(label->alignment()), label->text());
    return needed.height() - label->height();
}

// The windows were laid out for a narrower face than the one built in, so a wrapped text may need a few
// more pixels than its box gives. When only the last line's descenders would be cut, the box grows by
// those pixels; when whole lines would be lost, the text is set a little narrower, and only then smaller,
// so that none of it is cut off.
void FitWrappedText(QLabel* label)
{
    QFont font = label->font();
    auto settle = [&] {
        const int overflow = Overflow(label, font);
        if (overflow > QFontMetrics(font).descent())
            return false;
        if (overflow > 0)
            label->resize(label->width(), label->height() + overflow);
        return true;
    };
    bool fitted = settle();
    for (int stretch = 98; stretch >= 84 && !fitted; stretch -= 2) {
        font.setStretch(stretch);
        fitted = settle();
    }
    for (int size = font.pixelSize() - 1; size >= 9 && !fitted; --size) {
        font.setPixelSize(size);
        fitted = settle();
    }
    label->setFont(font);
}
}  // namespace

QLabel* MakeLabel(QWidget* parent, const QString& text, int pixelHeight, bool bold, QPoint place,
                  const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    Dress(label, pixelHeight, bold, colour);
    label->adjustSize();
    label->move(place);
    return label;
}

QLabel* MakeBoxLabel(QWidget* parent, const QString& text, int pixelHeight, bool bold, const QRect& box,
                     Qt::Alignment alignment, bool wrap, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    Dress(label, pixelHeight, bold, colour);
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    label->setGeometry(box);
    if (wrap)
        FitWrappedText(label);
    return label;
}

QLabel* MakePictureBox(QWidget* parent, const QImage& picture, const QRect& box, Qt::Alignment alignment)
{
    auto* label = new TPictureBox(picture, parent);
    label->setAlignment(alignment);
    label->setGeometry(box);
    label->setAutoFillBackground(false);
    return label;
}

void TClickLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click && OnClick)
        RunHandler(OnClick);
}
