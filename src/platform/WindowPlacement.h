#pragma once
#include <QRect>

class QWidget;

// A window's position, size and state, kept while the window is full screen and put back afterwards.
class TWindowPlacement {
public:
    void Store(const QWidget* window);
    // Puts the stored placement back, if one was stored, and forgets it.
    void Restore(QWidget* window);
    bool Stored() const { return stored_; }

private:
    bool stored_ = false;
    QRect normalGeometry_;
    bool maximized_ = false;
};
