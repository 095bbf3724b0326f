#pragma once
#include <functional>
#include <QImage>
#include <QRect>
#include <QWidget>

// The screen of a full-screen display mode: the presented frame scaled up to fill the widget, keeping
// its proportions, with black bars where the proportions differ.
class TScaledDisplay : public QWidget {
public:
    explicit TScaledDisplay(QWidget* parent);

    // What to show: asked afresh at every repaint.
    void SetFrame(std::function<const QImage&()> frame) { frame_ = std::move(frame); }

    // Where a picture of the given size is shown inside the area.
    static QRect FitRect(QSize picture, QSize area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<const QImage&()> frame_;
};
