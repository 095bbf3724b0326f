// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QPointer>
#include <QWindow>
#include <memory>

#include "platform/video/BufferDamage.h"
#include "platform/video/FrameOutput.h"

// Shows pictures straight in a native child window on Wayland, where Qt makes it a sub-surface of its
// own that the compositor shows whenever it is committed (without its parent). The picture is kept in
// memory of its own; each commit hands the compositor one of a few buffers, bringing it up to date only
// where the picture changed since that buffer was last shown. Qt's backing store is left out, and with it
// the copy of the whole window it makes for every frame.
//
// A buffer the compositor still reads is never written: when none is free, the changes wait for the next
// picture or for Present().
class TWaylandFrameOutput : public TFrameOutput {
public:
    static constexpr int Buffers = 3;

    // The output for a native window of the application's Wayland display; nullptr where the display is
    // not Wayland, the window has no surface (yet), or the compositor lacks what it needs (shared memory
    // buffers of 32-bit RGB).
    static std::unique_ptr<TWaylandFrameOutput> Open(QWindow* window);
    // The window's wl_surface as it is now (Qt makes a new one each time the window is shown); none
    // while it has none, or off Wayland.
    static void* SurfaceOf(QWindow* window);
    // Commits the window's surface with what it holds (Qt's picture stays as it is): a sub-surface made
    // since is shown from then on. Qt commits only when it painted something new, and a flush of nothing
    // new (the frame drawn again on activation) it leaves uncommitted, so a sub-surface made under a
    // window already on screen could stay unshown for good.
    static void CommitAsItStands(QWindow* window);
    ~TWaylandFrameOutput() override;

    // Commits made so far.
    long PutCount() const override { return commits_; }
    // Each writes the picture's parts into the output's own copy of the window and commits them.
    void Show(const QImage& picture, const QRegion& parts, int factor = 1, QPoint origin = {}) override;
    void ShowSharp(const QImage& picture, const QRegion& parts, TSharpScale& scale, QPoint origin = {}) override;
    void Clear(const QRegion& parts, int factor = 1, QPoint origin = {}) override;

    // Changes wait for a free buffer.
    bool Owes() const { return damage_.AnyNew(); }
    // Commits what waits, when a buffer is free.
    void Present();
    // Whether anything was committed to the surface yet: the compositor shows a new sub-surface only once
    // its parent was committed after that.
    bool Committed() const { return commits_ > 0; }

    // The window's surface it shows in (a wl_surface).
    void* Surface() const { return surface_; }

    struct Connection;  // the compositor's objects the output made itself

private:
    TWaylandFrameOutput(QWindow* window, void* surface, std::unique_ptr<Connection> connection);
    // The picture at the window's size in its device pixels, made anew (black) when that changed.
    QImage& Picture();
    bool MakeBuffers(QSize size);

    QPointer<QWindow> window_;
    void* surface_;
    std::unique_ptr<Connection> wl_;
    QImage picture_;
    TBufferDamage damage_;
    long commits_ = 0;
};
