// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

// A window background: a vertical colour gradient painted in horizontal bands (from a top colour through
// a middle colour at half height to a bottom colour), a picture repeated from the top-left corner, or
// the gradient with the picture tiled over it. It lies below the window's other controls.
class TBackground : public QWidget {
    Q_OBJECT
public:
    explicit TBackground(QWidget* parent = nullptr);

    void SetGradient(const QColor& top, const QColor& middle, const QColor& bottom, int bandHeight);
    bool HasGradient() const { return bandHeight_ > 0; }

    // The colour of the band that holds row y (0 = top row of the background).
    QColor GradientColorAt(int y) const;

    // The tiled picture; each background keeps its own copy.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    // Covers the parent's whole client area, below its other controls, and keeps covering it as the parent
    // is resized.
    void StretchOverParent();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor top_, middle_, bottom_;
    int bandHeight_ = 0;
    QImage picture_;
    bool stretched_ = false;
};
