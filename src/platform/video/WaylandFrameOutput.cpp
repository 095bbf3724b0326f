// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/WaylandFrameOutput.h"

#include "platform/video/SharpScale.h"

#if KELVARI_WAYLAND_FRAME_OUTPUT
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {
// One slice of the shared pool. Present() sets `held` when it commits the buffer, and
// BufferListener clears it on release. The listener is given this struct's address, so the array
// must stay where it is while the wl_buffer lives; Connection is kept on the heap for its whole
// life.
struct Buffer {
    wl_buffer* buffer = nullptr;
    uchar* memory = nullptr;
    bool held = false;  // the compositor reads it: not to be written
    // Commits are numbered from 0, so -1 ranks a buffer never shown below all that were: it is
    // picked only when none of those is free.
    long shown = -1;    // the commit that last handed it over
};

// Runs only when the output's own queue is dispatched, so `held` cannot change in the middle of
// Present()'s choice or copying.
const wl_buffer_listener BufferListener = {
    [](void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; },
};
}  // namespace

// The program's own objects of the compositor, on an event queue of their own: Qt's dispatching never
// sees their events (a buffer released), which are taken whenever a picture is shown.
struct TWaylandFrameOutput::Connection {
    // Borrowed from Qt: flushed at the end, never disconnected here.
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    wl_compositor* compositor = nullptr;
    bool rgb32 = false;  // the compositor takes 32-bit RGB buffers
    wl_region* noInput = nullptr;
    wl_shm_pool* pool = nullptr;
    void* memory = nullptr;
    size_t bytes = 0;
    int stride = 0;
    Buffer buffers[TWaylandFrameOutput::Buffers];

    // Leaves the state of a new Connection, apart from the stride, and does nothing harmful when
    // no buffers were made, so both MakeBuffers() and the destructor can call it at any time.
    // `bytes` must keep its value until munmap has used it.
    void DropBuffers()
    {
        for (Buffer& b : buffers) {
            if (b.buffer)
                wl_buffer_destroy(b.buffer);
            b = Buffer{};
        }
        if (pool)
            wl_shm_pool_destroy(pool);
        if (memory)
            munmap(memory, bytes);
        pool = nullptr;
        memory = nullptr;
        bytes = 0;
    }

    template <typename T>
    static void Destroy(T* object, void (*destroy)(T*))
    {
        if (object)
            destroy(object);
    }

    // Open() may give up half way, so each object can still be null. The queue goes last, since
    // the proxies assigned to it must be destroyed before it. The flush sends the destroy requests
    // now instead of leaving them until Qt next writes to the connection.
    ~Connection()
    {
        DropBuffers();
        Destroy(noInput, wl_region_destroy);
        Destroy(compositor, wl_compositor_destroy);
        Destroy(shm, wl_shm_destroy);
        Destroy(registry, wl_registry_destroy);
        if (display)
            wl_display_flush(display);
        Destroy(queue, wl_event_queue_destroy);
    }
};

namespace {
using Connection = TWaylandFrameOutput::Connection;

// Called once for each global the compositor announces; the first of each wanted kind is bound and
// later ones are passed over. What is bound through the registry inherits its queue, so the shared
// memory's format events arrive there too.
void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* wl = static_cast<Connection*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && !wl->shm)
        wl->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !wl->compositor)
        wl->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
}

const wl_registry_listener RegistryListener = {
    Global,
    [](void*, wl_registry*, uint32_t) {},
};

const wl_shm_listener ShmListener = {
    [](void* data, wl_shm*, uint32_t format) {
        if (format == WL_SHM_FORMAT_XRGB8888)
            static_cast<Connection*>(data)->rgb32 = true;
    },
};

// The window's sub-surface takes damage in its buffer's pixels from this version on.
constexpr uint32_t DamageInBufferPixels = 4;

// Qt's connection to the compositor; none off Wayland.
wl_display* QtsDisplay()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}
}  // namespace

// The platform window is checked first, because a QWindow has no native surface to ask for until
// its handle is created.
void* TWaylandFrameOutput::SurfaceOf(QWindow* window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native && window && window->handle() ? native->nativeResourceForWindow("surface", window) : nullptr;
}

void TWaylandFrameOutput::CommitAsItStands(QWindow* window)
{
    wl_display* display = QtsDisplay();
    auto* surface = static_cast<wl_surface*>(SurfaceOf(window));
    if (!display || !surface)
        return;
    wl_surface_commit(surface);
    wl_display_flush(display);
}

std::unique_ptr<TWaylandFrameOutput> TWaylandFrameOutput::Open(QWindow* window)
{
    if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    wl_display* display = QtsDisplay();
    auto* surface = static_cast<wl_surface*>(SurfaceOf(window));
    // Present() reports damage with wl_surface_damage_buffer without asking again, so a surface
    // bound at a lower version is turned away here.
    if (!display || !surface || wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) < DamageInBufferPixels)
        return nullptr;

    auto wl = std::make_unique<Connection>();
    wl->display = display;
    wl->queue = wl_display_create_queue(display);
    // A registry made through the wrapper is on the private queue from birth. Made on the display
    // itself and moved afterwards, its first events could already have gone to Qt's queue.
    auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!wl->queue || !onQueue)
        return nullptr;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), wl->queue);
    wl->registry = wl_display_get_registry(onQueue);
    wl_proxy_wrapper_destroy(onQueue);
    wl_registry_add_listener(wl->registry, &RegistryListener, wl.get());
    // The globals, then the formats the shared memory takes (sent when it is bound).
    if (wl_display_roundtrip_queue(display, wl->queue) < 0 || !wl->shm || !wl->compositor)
        return nullptr;
    wl_shm_add_listener(wl->shm, &ShmListener, wl.get());
    if (wl_display_roundtrip_queue(display, wl->queue) < 0 || !wl->rgb32)
        return nullptr;
    // The pointer goes through to the window beneath, which takes the clicks as before.
    wl->noInput = wl_compositor_create_region(wl->compositor);
    return std::unique_ptr<TWaylandFrameOutput>(new TWaylandFrameOutput(window, surface, std::move(wl)));
}

TWaylandFrameOutput::TWaylandFrameOutput(QWindow* window, void* surface, std::unique_ptr<Connection> connection)
    : window_(window)
    , surface_(surface)
    , wl_(std::move(connection))
{
}

// The surface itself is Qt's, and may be gone already: it is not touched here.
TWaylandFrameOutput::~TWaylandFrameOutput() = default;

// The pool's pages are taken from memory only when written: a buffer the compositor always gives back in
// time (as one that keeps only the buffer on display does) leaves the third untouched.
bool TWaylandFrameOutput::MakeBuffers(QSize size)
{
    Connection& wl = *wl_;
    // Dropped before anything can fail: after a false return there is no pool, and Present() does
    // nothing.
    wl.DropBuffers();
    if (size.isEmpty())
        return false;
    wl.stride = size.width() * 4;
    // At 1920 x 1080 the stride is 7680 bytes, a buffer 8294400 and the pool of three 24883200.
    // The products are taken in size_t because the protocol's sizes and offsets are signed 32-bit,
    // and the check below must see the true total.
    const size_t bufferBytes = size_t(wl.stride) * size_t(size.height());
    const size_t bytes = bufferBytes * Buffers;
    if (bytes > size_t(INT32_MAX))
        return false;
    const int fd = memfd_create("kelvari-frame", MFD_CLOEXEC);
    void* memory = fd >= 0 && ftruncate(fd, off_t(bytes)) == 0
        ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (memory == MAP_FAILED) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    wl.memory = memory;
    wl.bytes = bytes;
    wl.pool = wl_shm_create_pool(wl.shm, fd, int32_t(bytes));
    close(fd);  // the compositor has its own descriptor once the request is sent; the mapping stays ours
    for (int i = 0; i < Buffers; ++i) {
        Buffer& b = wl.buffers[i];
        b.memory = static_cast<uchar*>(memory) + bufferBytes * size_t(i);
        b.buffer = wl_shm_pool_create_buffer(wl.pool, int32_t(bufferBytes * size_t(i)), size.width(), size.height(),
                                             wl.stride, WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(b.buffer, &BufferListener, &b);
    }
    return true;
}

QImage& TWaylandFrameOutput::Picture()
{
    const qreal ratio = window_ ? window_->devicePixelRatio() : 1;
    const QSize size = window_ ? QSize(int(std::lround(window_->width() * ratio)), int(std::lround(window_->height() * ratio)))
                               : QSize();
    if (size != picture_.size()) {
        picture_ = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
        picture_.fill(Qt::black);
        damage_.Reset(picture_.size(), MakeBuffers(picture_.size()) ? Buffers : 0);
    }
    return picture_;
}

void TWaylandFrameOutput::Show(const QImage& picture, const QRegion& parts, int factor, QPoint origin)
{
    Q_ASSERT(picture.depth() == 32 && factor >= 1);
    QImage& window = Picture();
    for (const QRect& part : parts & picture.rect()) {
        const QRect enlarged(part.topLeft() * factor, part.size() * factor);
        // Clipped in window coordinates, then moved back by the origin for the scaler. With factor
        // 3, a part at x 10, 4 wide, covers 30 to 41; an origin of -35 puts that at -5 to 6,
        // clipped to 0 to 6, which is 35 to 41 of the enlarged picture.
        const QRect inWindow = enlarged.translated(origin) & window.rect();
        if (inWindow.isEmpty())
            continue;
        ScaleWholeFactor(picture, factor, window, inWindow.topLeft(), inWindow.translated(-origin));
        damage_.Changed(inWindow);
    }
    // Called even when every part was clipped away, so changes still owed from earlier pictures
    // get another chance.
    Present();
}

// The scale must have been prepared for this picture's size and the shown size beforehand.
// Covering() includes blended edges, so neighbouring parts may overlap; that is harmless, as each
// pixel is computed from the source picture and not from what the window already holds.
void TWaylandFrameOutput::ShowSharp(const QImage& picture, const QRegion& parts, TSharpScale& scale, QPoint origin)
{
    Q_ASSERT(picture.depth() == 32 && picture.size() == scale.Source());
    QImage& window = Picture();
    const QRect shown(QPoint(0, 0), scale.Shown());
    for (const QRect& part : parts & picture.rect()) {
        const QRect r = TSharpScale::Covering(picture.size(), scale.Shown(), part) & shown;
        const QRect inWindow = r.translated(origin) & window.rect();
        if (inWindow.isEmpty())
            continue;
        scale.Scale(picture, window, inWindow.topLeft(), inWindow.translated(-origin));
        damage_.Changed(inWindow);
    }
    Present();
}

// The parts are clipped to the window alone, not to a picture, so borders outside the picture can
// be cleared as well.
void TWaylandFrameOutput::Clear(const QRegion& parts, int factor, QPoint origin)
{
    QImage& window = Picture();
    for (const QRect& part : parts) {
        const QRect inWindow = QRect(origin + part.topLeft() * factor, part.size() * factor) & window.rect();
        if (inWindow.isEmpty())
            continue;
        for (int y = inWindow.top(); y <= inWindow.bottom(); ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(window.scanLine(y)) + inWindow.left(), inWindow.width(), 0xFF000000u);
        damage_.Changed(inWindow);
    }
    Present();
}

void TWaylandFrameOutput::Present()
{
    Connection& wl = *wl_;
    if (!damage_.AnyNew() || !wl.pool)
        return;
    // Takes only events already read from the connection and never waits, so a slow compositor
    // cannot stall the caller.
    wl_display_dispatch_queue_pending(wl.display, wl.queue);  // buffers given back since
    // The free buffer shown last lacks the least.
    Buffer* free = nullptr;
    int index = -1;
    // With buffers last shown at commits 4, 5 and 6 and the last still held, the one from 5 is
    // taken: it lacks what commit 6 changed and what is new, while the one from 4 would lack
    // commit 5's changes too.
    for (int i = 0; i < Buffers; ++i)
        if (!wl.buffers[i].held && (!free || wl.buffers[i].shown > free->shown)) {
            free = &wl.buffers[i];
            index = i;
        }
    if (!free)
        return;  // the changes stay owed
    const size_t rowBytes = size_t(wl.stride);
    // Copies more than the new changes: also those committed through other buffers since this one
    // was last shown.
    damage_.ForEachLacking(index, [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(free->memory + rowBytes * size_t(y) + size_t(r.left()) * 4,
                        picture_.constScanLine(y) + size_t(r.left()) * 4, size_t(r.width()) * 4);
    });
    auto* surface = static_cast<wl_surface*>(surface_);
    wl_surface_attach(surface, free->buffer, 0, 0);
    // The compositor compares with the previous commit, not with this buffer's old content, so
    // only the new changes are reported.
    damage_.ForEachNew([&](const QRect& r) { wl_surface_damage_buffer(surface, r.x(), r.y(), r.width(), r.height()); });
    // The input region stays with the surface once committed, so the first commit sets it for
    // good.
    if (commits_ == 0)
        wl_surface_set_input_region(surface, wl.noInput);
    // Attachment, damage and input region are only pending until this commit applies them
    // together, so it must follow them all.
    wl_surface_commit(surface);
    wl_display_flush(wl.display);
    free->held = true;
    free->shown = commits_++;
    // Recorded last, since both walks above need the state from before this commit.
    damage_.Committed(index);
}

#else
// Built without Wayland's client library (the CMake option KELVARI_WAYLAND_FRAME_OUTPUT off): no output is
// ever opened, and Qt paints the frames.
struct TWaylandFrameOutput::Connection {};

// With no object ever made, the empty methods below are never run; they are defined because the
// class overrides virtual functions and must still link.
std::unique_ptr<TWaylandFrameOutput> TWaylandFrameOutput::Open(QWindow*)
{
    return nullptr;
}

void* TWaylandFrameOutput::SurfaceOf(QWindow*)
{
    return nullptr;
}

void TWaylandFrameOutput::CommitAsItStands(QWindow*) {}

TWaylandFrameOutput::TWaylandFrameOutput(QWindow* window, void* surface, std::unique_ptr<Connection> connection)
    : window_(window)
    , surface_(surface)
    , wl_(std::move(connection))
{
}
// Defined after Connection, even an empty one, because unique_ptr needs the complete type to
// delete it.
TWaylandFrameOutput::~TWaylandFrameOutput() = default;
void TWaylandFrameOutput::Show(const QImage&, const QRegion&, int, QPoint) {}
void TWaylandFrameOutput::ShowSharp(const QImage&, const QRegion&, TSharpScale&, QPoint) {}
void TWaylandFrameOutput::Clear(const QRegion&, int, QPoint) {}
void TWaylandFrameOutput::Present() {}
#endif
