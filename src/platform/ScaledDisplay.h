#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>

// The screen of a full-screen display mode: the presented frame scaled up to fill the widget, keeping
// its proportions, with black bars where the proportions differ.
class TScaledDisplay : public QWidget {
public:
    explicit TScaledDisplay(QWidget* parent);

    void SetFrame(const QImage* frame) { frame_ = frame; }

    // Where a picture of the given size is shown inside the area.
    static QRect FitRect(QSize picture, QSize area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* frame_ = nullptr;
};
