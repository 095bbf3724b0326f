// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/video/NativeFrameView.h"
#include "platform/video/SharpScale.h"

class QPainter;

// How a full screen is filled when the picture does not fit it a whole number of times.
enum class TScreenFit {
    Auto,         // whole pixels with bars, unless that leaves a large part of the screen unused
    WholePixels,  // always whole pixels, with bars
    Fill,         // always as large as the screen allows, the fraction scaled sharply
};

// Where a picture goes on a larger screen, in the screen's device pixels: enlarged by the largest whole
// factor that fits, every source pixel becoming the same k x k block; then, as the fit asks, the rest of the
// way to fill the screen while keeping the proportions (sharply, see TSharpScale); otherwise centred with
// black bars around it.
struct TScreenPlacement {
    int Factor = 1;         // the whole factor, at least 1
    bool Fraction = false;  // enlarged (or, on a screen too small, shrunk) by more than the whole factor
    QRect Shown;            // the picture's place in the area; empty when there is nothing to show

    // With the automatic fit, below this remaining enlargement the picture keeps its whole-factor size.
    static constexpr double FillFromFraction = 1.25;

    static TScreenPlacement For(QSize picture, QSize area, TScreenFit fit = TScreenFit::Auto);
};

// The screen of a full-screen display mode: the presented frame enlarged to fill the widget, drawn in the
// screen's device pixels. Presenting shows only the changed parts of the picture; the bars are filled when
// the widget is resized or uncovered.
class TScaledDisplay : public QWidget {
public:
    explicit TScaledDisplay(QWidget* parent);

    // The player's choice of fit, for every full screen of the program.
    static void SetFit(TScreenFit fit);
    static TScreenFit Fit();

    // What to show: asked afresh at every repaint.
    void SetFrame(std::function<const QImage&()> frame) { frame_ = std::move(frame); }

    // Shows the changed parts of the frame (in the frame's pixels). Enlarged by a whole factor on X11 at
    // one device pixel per pixel, they are put in a window of their own over the picture (see
    // TNativeFrameView), unless OwnWindowOutput is cleared first; otherwise Qt repaints those parts.
    void UpdatePicture(const QRegion& changed);
    bool OwnWindowOutput = true;
    const TNativeFrameView* FrameView() const { return ownWindow_.View(); }

    // Where a picture of the given size is shown inside the widget, in device pixels of the widget.
    TScreenPlacement PlacementOf(QSize picture) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool ShowsInOwnWindow();
    void DrawElsewhere(QPainter& painter, const QImage& frame);

    std::function<const QImage&()> frame_;
    TNativeFrameViewSlot ownWindow_;
    TSharpScale scale_;
};
