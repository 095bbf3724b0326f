#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class TX11FrameOutput;

// A native child window over the drawing area that shows the frame itself (TX11FrameOutput), without Qt's
// painting. Uncovered parts are put again from the frame as it stands.
class TNativeFrameView : public QWidget {
public:
    using Frame = std::function<const QImage&()>;

    // The view over `area`, filling it, when this display lets frames be shown this way; else nullptr.
    static TNativeFrameView* Create(QWidget* area, Frame frame);
    ~TNativeFrameView() override;

    // Puts these parts of the frame (in the frame's pixels) on screen now.
    void ShowParts(const QRegion& parts);

    // Each pixel of the frame is shown as a block of Enlargement x Enlargement pixels of the widget; the
    // view is then that many times the frame's size.
    void SetEnlargement(int factor) { enlargement_ = factor; }

    // Frames are shown pixel for pixel, or each pixel as a whole block on a screen that enlarges windows
    // by a whole factor (as Qt itself paints them there); other enlargements are left to Qt.
    static bool ShowsAtPixelRatio(qreal ratio);

    // Puts made so far (tests tell this path from Qt's painting by it).
    long PutCount() const;

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TNativeFrameView(QWidget* area, Frame frame);
    int Factor() const;
    Frame frame_;
    int enlargement_ = 1;
    std::unique_ptr<TX11FrameOutput> output_;
};

// A widget's view, kept while the widget lives: made the first time frames are wanted in it and this display
// lets them be shown so, shown while they are, hidden otherwise (the widget then repaints what it showed).
class TNativeFrameViewSlot {
public:
    // Places the view at `where` in the owner, each pixel of the frame a block of `enlargement` pixels,
    // and returns it while the frames are wanted there and fit it; else nullptr.
    TNativeFrameView* Follow(QWidget* owner, bool wanted, const TNativeFrameView::Frame& frame, QRect where,
                             int enlargement);
    // The view, shown or hidden, once made.
    TNativeFrameView* View() const { return view_; }

private:
    TNativeFrameView* view_ = nullptr;  // a child of the owner, which deletes it
    bool tried_ = false;
};
