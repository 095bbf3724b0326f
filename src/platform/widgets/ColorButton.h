// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractButton>
#include <QColor>
#include <functional>

// The game's push button: a grey face with rounded corners inside a two-pixel outline with clipped
// corners, light at the top and left and dark at the bottom and right (the other way round while held
// down), the face 24 levels lighter while the mouse is over it, and a black caption. It answers the mouse
// only: a click is a press and a release inside the button; releasing outside cancels. It plays no sound.
class TColor95Button : public QAbstractButton {
    Q_OBJECT
public:
    explicit TColor95Button(const QString& caption, QWidget* parent = nullptr);

    static constexpr int HoverLift = 24;  // face lightening per colour component under the mouse

    // The face colour at rest, and as it is drawn now.
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    QColor FaceColor() const;

    bool Hovered() const { return hovered_; }

    // Runs on every click; an exception it raises is shown in the application's error box.
    std::function<void()> OnClick;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetHovered(bool on);

    QColor color_{128, 128, 128};
    bool hovered_ = false;
};
