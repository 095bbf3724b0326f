// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "platform/video/FrameOutput.h"

// Shows pictures straight in an X11 window through memory shared with the X server: the changed parts are
// copied there one after the other and one request for each puts it on screen. Qt's backing store is left
// out, and with it a paint into the store, its copy and a wait for the server before each repaint.
class TX11FrameOutput : public TFrameOutput {
public:
    // The output for a window of the application's X11 display; nullptr where the display is not X11, or
    // the window's pixels are not plain 32-bit RGB, or the server cannot share memory with this program
    // (a display on another machine).
    static std::unique_ptr<TX11FrameOutput> Open(unsigned long window);
    ~TX11FrameOutput() override;
    TX11FrameOutput(const TX11FrameOutput&) = delete;
    TX11FrameOutput& operator=(const TX11FrameOutput&) = delete;

    // The server enlarges where it can (RENDER), else this program.
    void Show(const QImage& picture, const QRegion& parts, int factor = 1, QPoint origin = {}) override;
    void ShowSharp(const QImage& picture, const QRegion& parts, TSharpScale& scale, QPoint origin = {}) override;
    void Clear(const QRegion& parts, int factor = 1, QPoint origin = {}) override;

    // Puts made so far: tests read it to tell this path from Qt's.
    long PutCount() const override { return putCount_; }
    // The window it shows in.
    unsigned long Window() const;

    // The shared memory, written round in chunks. A part larger than a chunk goes in bands. Leaving a
    // chunk costs a reply from the server, which wakes the X connection's thread: a chunk holds the
    // changes of several frames (a windowed frame at level 1 puts about 130 KB), so there are a dozen or
    // so a second rather than one or two a frame.
    static constexpr size_t SharedBytes = 2048 * 1024;
    static constexpr int Chunks = 4;
    static constexpr size_t ChunkBytes = SharedBytes / Chunks;

private:
    struct Connection;
    explicit TX11FrameOutput(std::unique_ptr<Connection> connection);
    bool Share();
    size_t Take(size_t bytes);
    void EnterChunk(int chunk);
    void Put(unsigned int drawable, size_t at, int width, int rows, QPoint to);
    bool ServerEnlarges(QSize size, int factor);
    void ShowEnlargedByServer(const QImage& picture, const QRegion& parts, int factor, QPoint origin);

    std::unique_ptr<Connection> x_;
    long putCount_ = 0;
};
