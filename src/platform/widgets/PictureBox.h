// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QLabel>
#include <QPixmap>

// A picture in a fixed box, drawn at its alignment. On a high-density screen it is enlarged by the
// whole factor nearest to the screen's scale, each pixel repeated (as the starfield is), rather than
// smoothed: the small pixel art stays sharp beside the doubled starfield.
class TPictureBox : public QLabel {
public:
    TPictureBox(const QImage& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap enlarged_;  // the picture at the factor it was last drawn at; the label's pixmap holds it at 1
};
