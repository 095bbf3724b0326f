// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

class QImage;

// The text canvas of the drawing surface: opened on the back buffer for one group of texts and closed
// again when it goes out of scope. Only the glyphs are drawn; the picture around them stays as it was.
// Every text sets its size and colour before it is drawn, as the canvas keeps them between texts.
class TSurfaceText {
public:
    explicit TSurfaceText(QImage& surface);
    ~TSurfaceText();
    TSurfaceText(const TSurfaceText&) = delete;
    TSurfaceText& operator=(const TSurfaceText&) = delete;

    // The size in points, turned into a character height in pixels at 96 pixels per inch.
    void SetSize(int points);
    void SetColor(const QColor& colour);
    // Draws a text with its top-left corner at (x, y) in surface pixels; returns the text's cell.
    QRect TextOut(int x, int y, const QString& text);

private:
    QPainter painter_;
    QFont font_;
    QColor colour_;
};

// Points at the screen resolution of 96 pixels per inch, in pixels, rounded: 8 points are 11 pixels.
int PointsToPixels(int points);

// The face of all text drawn on the play field: Liberation Sans, regular, in whole pixels (no
// antialiasing), fully hinted.
QFont SurfaceFont(int points);
