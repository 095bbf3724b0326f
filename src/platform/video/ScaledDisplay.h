#pragma once
#include <functional>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/video/NativeFrameView.h"

class QPainter;

// Where a picture goes on a larger screen: enlarged by the largest whole factor that fits, every source
// pixel becoming the same k x k block; then, when the screen leaves a lot more room, the rest of the way
// smoothly to fill it while keeping the proportions; otherwise centred with black bars around it.
struct TScreenPlacement {
    int Factor = 1;      // the whole factor, at least 1
    bool Smooth = false; // the remaining fraction is scaled smoothly
    QRect Shown;         // the picture's place in the area; empty when there is nothing to show

    // Below this remaining enlargement the picture keeps its whole-factor size and gets bars.
    static constexpr double SmoothFromFraction = 1.25;

    static TScreenPlacement For(QSize picture, QSize area);
};

// Enlarges the pixels of src by a whole factor (nearest neighbour) into the rectangle `part` of the
// enlarged picture, writing them at `to` (the enlarged picture's top-left corner lies at to - part's
// top-left). src must be 32 bits per pixel; dst a 32-bit image with room for the part.
void ScaleWholeFactor(const QImage& src, int factor, QImage& dst, QPoint to, QRect part);

// The screen of a full-screen display mode: the presented frame enlarged to fill the widget. Presenting
// shows only the picture; the bars are filled when the widget is resized or uncovered.
class TScaledDisplay : public QWidget {
public:
    explicit TScaledDisplay(QWidget* parent);

    // What to show: asked afresh at every repaint.
    void SetFrame(std::function<const QImage&()> frame) { frame_ = std::move(frame); }

    // Shows the changed parts of the frame (in the frame's pixels). Enlarged by a whole factor on X11,
    // they are put in a window of their own over the picture (see TNativeFrameView), unless
    // OwnWindowOutput is cleared first; otherwise the whole picture is repainted by Qt.
    void UpdatePicture(const QRegion& changed);
    bool OwnWindowOutput = true;
    const TNativeFrameView* FrameView() const { return ownWindow_.View(); }

    // Where a picture of the given size is shown inside the area.
    static QRect FitRect(QSize picture, QSize area) { return TScreenPlacement::For(picture, area).Shown; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool ShowsInOwnWindow();
    void DrawPicture(QPainter& painter, const QImage& frame, const TScreenPlacement& place, const QRect& dirty);
    bool DrawIntoBackingStore(QPainter& painter, const QImage& frame, const TScreenPlacement& place,
                              const QRect& dirty);

    std::function<const QImage&()> frame_;
    TNativeFrameViewSlot ownWindow_;
    QImage enlarged_;  // kept between frames, for the paths that cannot write into the window's store
};
