// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/video/SharpScale.h"

class TFrameOutput;

// A native child window over the drawing area that shows the frame itself (TX11FrameOutput on X11,
// TWaylandFrameOutput on Wayland), without Qt's painting. Uncovered parts are put again from the frame as
// it stands.
//
// The view may reach past the frame over what surrounds it (the sunken border of the panel that holds the
// drawing area): Qt then paints nothing at all under the view, and its store for the window, written
// nowhere there, stays almost wholly unused instead of resident. The surround's pixels are painted by Qt
// on request, a part at a time, whenever the view shows them.
class TNativeFrameView : public QWidget {
public:
    using Frame = std::function<const QImage&()>;
    struct Surround {
        QRect FrameArea;  // where the frame lies in the view; none: the frame fills the view
        // The view's pixels at this rectangle (outside the frame area) as Qt paints them, 32-bit RGB at
        // this ratio of device pixels to the view's.
        std::function<QImage(const QRect& part, qreal ratio)> Paint;
    };

    // The view over `area`, filling it, when this display lets frames be shown this way; else nullptr.
    static TNativeFrameView* Create(QWidget* area, Frame frame);
    ~TNativeFrameView() override;

    // Puts these parts of the frame (in the frame's pixels) on screen now.
    void ShowParts(const QRegion& parts);

    void SetSurround(Surround surround) { surround_ = std::move(surround); }
    // Where the frame lies in the view.
    QRect FrameArea() const { return surround_.FrameArea.isNull() ? rect() : surround_.FrameArea; }

    // Each pixel of the frame is shown as a block of Enlargement x Enlargement pixels of the widget; the
    // view is then that many times the frame's size. 0: the frame fills its area, enlarged sharply by a
    // fraction.
    void SetEnlargement(int factor) { enlargement_ = factor; }

    // Frames are shown pixel for pixel, or each pixel as a whole block on a screen that enlarges windows
    // by a whole factor (as Qt itself paints them there); other enlargements are left to Qt.
    static bool ShowsAtPixelRatio(qreal ratio);

    // Puts made so far (tests tell this path from Qt's painting by it).
    long PutCount() const;

    // Whether frames can be put in the view's window as it is now. Qt destroys a window that is closed,
    // with its native children, and makes new ones when it is shown again: the output follows the
    // window there is, and where a new one cannot take it, Qt's painting takes over.
    bool CanShow() { return Output() != nullptr; }

    // Wayland: the view was hidden since it was made, on its own or with the window it lies in (closed,
    // or shown anew to take the focus back). Its sub-surface may have gone with it, and Qt may give a
    // native child none when it shows again: a new view takes its place.
    bool LostSubSurface() const { return lostSubSurface_; }

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TNativeFrameView(QWidget* area, Frame frame);
    TFrameOutput* Output();
    // The native window (X11) or surface (Wayland) that frames go to now; 0 while there is none.
    quintptr NativeTarget() const;
    std::unique_ptr<TFrameOutput> OpenOutput();
    void AfterPuts();
    void PutFrame(TFrameOutput& output, const QRegion& parts);
    int Factor() const;
    QRegion FramePartsShowing(const QRegion& inView) const;
    void ShowSurround(const QRegion& parts);
    Frame frame_;
    Surround surround_;
    int enlargement_ = 1;
    TSharpScale sharp_;  // while the frame fills its area by a fraction
    std::unique_ptr<TFrameOutput> output_;  // for the window it was opened on
    quintptr outputTarget_ = 0;             // that window
    long earlierPuts_ = 0;                  // made by outputs of windows destroyed since
    bool parentCommitted_ = false;          // Wayland: the parent surface was committed after the first picture
    bool retryDue_ = false;                 // Wayland: a try to commit what waits for a free buffer is due
    bool lostSubSurface_ = false;           // Wayland: hidden since it was made
};

// A widget's view, kept while the widget lives: made the first time frames are wanted in it and this display
// lets them be shown so, shown while they are, hidden otherwise (the widget then repaints what it showed).
// On Wayland a view once hidden is made anew the next time (see LostSubSurface).
class TNativeFrameViewSlot {
public:
    // Places the view at `where` in the owner, each pixel of the frame a block of `enlargement` pixels
    // (0: filling its area sharply by a fraction), and returns it while the frames are wanted there and fit it; else nullptr. With a surround, the
    // frame lies at its frame area in the view.
    TNativeFrameView* Follow(QWidget* owner, bool wanted, const TNativeFrameView::Frame& frame, QRect where,
                             int enlargement, const TNativeFrameView::Surround& surround = {});
    // The view, shown or hidden, once made.
    TNativeFrameView* View() const { return view_; }

private:
    void Replace();
    TNativeFrameView* view_ = nullptr;  // a child of the owner, which deletes it
    bool tried_ = false;
};
