#pragma once
#include <QImage>
#include <QRegion>
#include <memory>

// Shows pictures straight in an X11 window through an image in memory shared with the X server: the
// changed pixels are copied there and one request per rectangle puts them on screen. Qt's backing store
// is left out, and with it a paint into the store, its copy and a wait for the server before each repaint.
class TX11FrameOutput {
public:
    // The output for a window of the application's X11 display; nullptr where the display is not X11, or
    // the window's pixels are not plain 32-bit RGB, or the server cannot share memory with this program
    // (a display on another machine).
    static std::unique_ptr<TX11FrameOutput> Open(unsigned long window);
    ~TX11FrameOutput();
    TX11FrameOutput(const TX11FrameOutput&) = delete;
    TX11FrameOutput& operator=(const TX11FrameOutput&) = delete;

    // Puts the parts of the picture (32-bit RGB) at the same place in the window.
    void Show(const QImage& picture, const QRegion& parts);
    // Fills the parts of the window with black.
    void Clear(const QRegion& parts);

    // Puts made so far: tests read it to tell this path from Qt's.
    long PutCount() const { return putCount_; }

private:
    struct Connection;
    explicit TX11FrameOutput(std::unique_ptr<Connection> connection);
    bool Reserve(QSize size);
    void WaitUntilRead();
    void Put(QRect part);
    void ReleaseSegment();

    std::unique_ptr<Connection> x_;
    QImage shared_;  // the shared memory seen as a picture
    long putCount_ = 0;
};
