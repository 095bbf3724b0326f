// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QLabel>
#include <QPoint>
#include <functional>

// The yellow labels of the menu, help and about windows. They are transparent, so the window's
// background shows behind the text.
inline const QColor LabelYellow(255, 255, 0);

// A label sized to its text, at its place on the parent.
QLabel* MakeLabel(QWidget* parent, const QString& text, int pixelHeight, bool bold, QPoint place,
                  const QColor& colour = LabelYellow);
// A label of a fixed box; the text is word-wrapped inside it when wrap is set.
QLabel* MakeBoxLabel(QWidget* parent, const QString& text, int pixelHeight, bool bold, const QRect& box,
                     Qt::Alignment alignment, bool wrap, const QColor& colour = LabelYellow);
// A transparent picture box showing the picture at the given alignment, enlarged by whole pixels on a
// high-density screen.
QLabel* MakePictureBox(QWidget* parent, const QImage& picture, const QRect& box, Qt::Alignment alignment);

// A label that acts on a mouse click: a press and a release of the left button inside it.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Runs on every click; an exception it raises is shown in the application's error box.
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
