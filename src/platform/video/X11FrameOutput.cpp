// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/X11FrameOutput.h"

#include "platform/video/SharpScale.h"

#if KELVARI_X11_FRAME_OUTPUT
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/render.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {
template <typename T>
struct Reply {
    T* value;
    explicit Reply(T* v) : value(v) {}
    ~Reply() { std::free(value); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return value; }
    explicit operator bool() const { return value != nullptr; }
};

bool Succeeded(xcb_connection_t* c, xcb_void_cookie_t cookie)
{
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr;
}

const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id)
{
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id)
                    return visuals.data;
    return nullptr;
}

// The window's visual when its pixels are what a 32-bit RGB picture holds in memory: 8 bits of red, green
// and blue in a 32-bit little-endian word; else 0.
xcb_visualid_t Rgb32Visual(xcb_connection_t* c, xcb_window_t window, uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32))
        return 0;
    bool wholeWords = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            wholeWords = formats.data->bits_per_pixel == 32;
    Reply attributes(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!wholeWords || !attributes)
        return 0;
    const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
    const bool rgb = visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xFF0000
        && visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
    return rgb ? attributes->visual : 0;
}

// RENDER's picture format for the visual, when the server can enlarge pictures (a transform and the
// nearest filter, RENDER 0.6); else 0.
xcb_render_pictformat_t EnlargingFormat(xcb_connection_t* c, xcb_visualid_t visual)
{
    const xcb_query_extension_reply_t* render = xcb_get_extension_data(c, &xcb_render_id);
    if (!render || !render->present)
        return 0;
    Reply version(xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr));
    if (!version || (version->major_version == 0 && version->minor_version < 6))
        return 0;
    Reply formats(xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr));
    if (!formats)
        return 0;
    for (auto screens = xcb_render_query_pict_formats_screens_iterator(formats.value); screens.rem;
         xcb_render_pictscreen_next(&screens))
        for (auto depths = xcb_render_pictscreen_depths_iterator(screens.data); depths.rem;
             xcb_render_pictdepth_next(&depths))
            for (auto visuals = xcb_render_pictdepth_visuals_iterator(depths.data); visuals.rem;
                 xcb_render_pictvisual_next(&visuals))
                if (visuals.data->visual == visual)
                    return visuals.data->format;
    return 0;
}

using ConnectionHandle = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// A connection of the frames' own to the display Qt uses: the server's replies to it (one for each chunk of
// shared memory left) then wake none of Qt's threads; Qt's reader thread wakes for whatever its connection
// receives. None where a second connection does not reach the same window (Qt opened another display than
// DISPLAY names, or the server takes no more clients).
ConnectionHandle OwnConnectionTo(xcb_connection_t* qt, xcb_window_t window)
{
    ConnectionHandle own(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(own.get()))
        return {nullptr, &xcb_disconnect};
    Reply theirs(xcb_get_geometry_reply(qt, xcb_get_geometry(qt, window), nullptr));
    Reply mine(xcb_get_geometry_reply(own.get(), xcb_get_geometry(own.get(), window), nullptr));
    const bool same = theirs && mine && theirs->root == mine->root && theirs->depth == mine->depth
        && theirs->width == mine->width && theirs->height == mine->height && theirs->x == mine->x && theirs->y == mine->y;
    if (!same)
        return {nullptr, &xcb_disconnect};
    return own;
}

xcb_render_fixed_t Fixed(double value)
{
    return xcb_render_fixed_t(value * 65536.0 + 0.5);
}

// Frees a resource the server may have freed already with the window it belonged to, without an error
// reaching Qt's event queue.
void FreeQuietly(xcb_connection_t* c, xcb_void_cookie_t cookie)
{
    xcb_discard_reply(c, cookie.sequence);
}
}  // namespace

struct TX11FrameOutput::Connection {
    ConnectionHandle own{nullptr, &xcb_disconnect};  // closed last, with everything the server held for it
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    uint8_t depth = 24;
    bool passesFiles = false;  // the server takes the memory as a file (MIT-SHM 1.2), not a System V segment
    xcb_shm_seg_t segment = 0;
    void* memory = nullptr;  // SharedBytes long
    bool sysV = false;
    size_t used = 0;  // where the next part goes
    int chunk = 0;    // the chunk being written
    // For each chunk, a request sent after its last puts: once its reply is there, the server has read
    // them and the chunk may be written again.
    bool marked[TX11FrameOutput::Chunks] = {};
    xcb_get_input_focus_cookie_t readMark[TX11FrameOutput::Chunks] = {};
    // The server's enlarging: the picture at its own size in a pixmap, drawn enlarged into the window.
    xcb_render_pictformat_t format = 0;  // 0: the server cannot enlarge
    xcb_render_picture_t windowPicture = 0;
    xcb_pixmap_t pixmap = 0;
    xcb_render_picture_t pixmapPicture = 0;
    QSize pixmapSize;
    int pixmapFactor = 0;  // the enlargement the pixmap's picture is drawn at

    // Sends what is written. On a connection of our own, the errors the server sends about a window Qt has
    // destroyed meanwhile (the view then opens an output on the new one) are read off and dropped, so none
    // piles up unread.
    void Flush()
    {
        if (own)
            while (xcb_generic_event_t* event = xcb_poll_for_event(c))
                std::free(event);
        xcb_flush(c);
    }
};

std::unique_ptr<TX11FrameOutput> TX11FrameOutput::Open(unsigned long window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* qt = x11 ? x11->connection() : nullptr;
    if (!qt || !window)
        return nullptr;
    ConnectionHandle own = OwnConnectionTo(qt, window);
    xcb_connection_t* c = own ? own.get() : qt;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present)
        return nullptr;
    Reply version(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    Reply geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const xcb_visualid_t visual = version && geometry ? Rgb32Visual(c, window, geometry->depth) : 0;
    if (!visual)
        return nullptr;

    auto x = std::make_unique<Connection>();
    x->own = std::move(own);
    x->c = c;
    x->window = window;
    x->depth = geometry->depth;
    x->passesFiles = version->major_version > 1 || version->minor_version >= 2;
    x->format = EnlargingFormat(c, visual);
    x->gc = xcb_generate_id(c);
    const uint32_t noExposures = 0;
    xcb_create_gc(c, x->gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    std::unique_ptr<TX11FrameOutput> output(new TX11FrameOutput(std::move(x)));
    // A server on another machine cannot see our memory: that shows here, not at the first frame.
    if (!output->Share())
        return nullptr;
    return output;
}

TX11FrameOutput::TX11FrameOutput(std::unique_ptr<Connection> connection)
    : x_(std::move(connection))
{
}

TX11FrameOutput::~TX11FrameOutput()
{
    for (int chunk = 0; chunk < Chunks; ++chunk)
        if (x_->marked[chunk])
            xcb_discard_reply(x_->c, x_->readMark[chunk].sequence);
    if (x_->memory) {
        xcb_shm_detach(x_->c, x_->segment);
        if (x_->sysV)
            shmdt(x_->memory);
        else
            munmap(x_->memory, SharedBytes);
    }
    if (x_->pixmap) {
        xcb_render_free_picture(x_->c, x_->pixmapPicture);
        xcb_free_pixmap(x_->c, x_->pixmap);
    }
    if (x_->windowPicture)  // gone already when the window was destroyed first
        FreeQuietly(x_->c, xcb_render_free_picture_checked(x_->c, x_->windowPicture));
    xcb_free_gc(x_->c, x_->gc);
    xcb_flush(x_->c);
}

unsigned long TX11FrameOutput::Window() const
{
    return x_->window;
}

// Only the pages written are ever taken from memory, so a frame that changes little costs little.
bool TX11FrameOutput::Share()
{
    Connection& x = *x_;
    x.segment = xcb_generate_id(x.c);
    if (x.passesFiles) {
        const int fd = memfd_create("kelvari-frame", MFD_CLOEXEC);
        void* memory = fd >= 0 && ftruncate(fd, off_t(SharedBytes)) == 0
            ? mmap(nullptr, SharedBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
        if (memory != MAP_FAILED) {
            // The server gets the file read-only; xcb closes our descriptor once it is sent.
            if (Succeeded(x.c, xcb_shm_attach_fd_checked(x.c, x.segment, fd, 1))) {
                x.memory = memory;
                return true;
            }
            munmap(memory, SharedBytes);
        } else if (fd >= 0) {
            close(fd);
        }
    }
    // Only this user may reach the segment, and it is marked for removal as soon as the server holds it,
    // so none is left behind by a program that ends abruptly.
    const int id = shmget(IPC_PRIVATE, SharedBytes, IPC_CREAT | 0600);
    void* memory = id >= 0 ? shmat(id, nullptr, 0) : reinterpret_cast<void*>(-1);
    bool attached = false;
    if (memory != reinterpret_cast<void*>(-1)) {
        attached = Succeeded(x.c, xcb_shm_attach_checked(x.c, x.segment, uint32_t(id), 1));
        if (attached) {
            x.memory = memory;
            x.sysV = true;
        } else {
            shmdt(memory);
        }
    }
    if (id >= 0)
        shmctl(id, IPC_RMID, nullptr);
    return attached;
}

// The server reads the shared memory when it carries out a put, some time after it was sent. The memory is
// written round, a chunk after the other: a chunk is written again only after the reply to a request sent
// when it was left, which has long arrived by then unless one frame went all the way round. Only a few
// replies a second come back, each waking the X connection's thread.
size_t TX11FrameOutput::Take(size_t bytes)
{
    Connection& x = *x_;
    const size_t chunkEnd = size_t(x.chunk + 1) * ChunkBytes;
    if (x.used + bytes > chunkEnd) {
        EnterChunk((x.chunk + 1) % Chunks);
        x.used = size_t(x.chunk) * ChunkBytes;
    }
    const size_t at = x.used;
    x.used += bytes;
    return at;
}

void TX11FrameOutput::EnterChunk(int chunk)
{
    Connection& x = *x_;
    x.readMark[x.chunk] = xcb_get_input_focus(x.c);
    x.marked[x.chunk] = true;
    if (x.marked[chunk]) {
        xcb_flush(x.c);
        std::free(xcb_get_input_focus_reply(x.c, x.readMark[chunk], nullptr));
        x.marked[chunk] = false;
    }
    x.chunk = chunk;
}

void TX11FrameOutput::Show(const QImage& picture, const QRegion& parts, int factor, QPoint origin)
{
    Q_ASSERT(picture.depth() == 32 && factor >= 1);
    if (factor > 1 && ServerEnlarges(picture.size(), factor)) {
        ShowEnlargedByServer(picture, parts, factor, origin);
        return;
    }
    auto* memory = static_cast<uchar*>(x_->memory);
    for (const QRect& part : parts & picture.rect()) {
        const QRect r(part.topLeft() * factor, part.size() * factor);  // in the picture, enlarged
        // Window coordinates are 16-bit, so a row always fits in a chunk.
        const size_t rowBytes = size_t(r.width()) * 4;
        const int bandRows = int(std::min<size_t>(ChunkBytes / rowBytes, size_t(r.height())));
        for (int top = r.top(); top <= r.bottom(); top += bandRows) {
            const int rows = std::min(bandRows, r.bottom() + 1 - top);
            const size_t at = Take(rows * rowBytes);
            for (int y = 0; y < rows; ++y) {
                uchar* row = memory + at + y * rowBytes;
                // The window's rows that show the same row of the picture are alike: enlarged once, copied.
                if (y > 0 && (top + y) / factor == (top + y - 1) / factor) {
                    std::memcpy(row, row - rowBytes, rowBytes);
                    continue;
                }
                const auto* from = reinterpret_cast<const uint32_t*>(picture.constScanLine((top + y) / factor));
                EnlargeRow(from, factor, reinterpret_cast<uint32_t*>(row), r.left(), r.right() + 1);
            }
            Put(x_->window, at, r.width(), rows, origin + QPoint(r.left(), top));
        }
    }
    x_->Flush();
}

// Whether the server enlarges pictures of this size by this factor, with a pixmap of the size ready for it.
// Enlarged here, a full screen at 3840 x 2160 puts some 2 MB of window pixels a frame through the shared
// memory; enlarged by the server, only the picture's changed pixels go, a sixteenth of that, and the
// server's enlarging replaces its copy of those 2 MB (on a server with a graphics card, the card does it).
bool TX11FrameOutput::ServerEnlarges(QSize size, int factor)
{
    Connection& x = *x_;
    if (!x.format)
        return false;
    if (!x.windowPicture) {
        x.windowPicture = xcb_generate_id(x.c);
        xcb_render_create_picture(x.c, x.windowPicture, x.window, x.format, 0, nullptr);
    }
    if (x.pixmapSize != size) {
        if (x.pixmap) {
            xcb_render_free_picture(x.c, x.pixmapPicture);
            xcb_free_pixmap(x.c, x.pixmap);
        }
        x.pixmap = xcb_generate_id(x.c);
        xcb_create_pixmap(x.c, x.depth, x.pixmap, x.window, uint16_t(size.width()), uint16_t(size.height()));
        x.pixmapPicture = xcb_generate_id(x.c);
        xcb_render_create_picture(x.c, x.pixmapPicture, x.pixmap, x.format, 0, nullptr);
        static constexpr char nearest[] = "nearest";  // every window pixel takes its picture pixel's colour
        xcb_render_set_picture_filter(x.c, x.pixmapPicture, sizeof nearest - 1, nearest, 0, nullptr);
        x.pixmapSize = size;
        x.pixmapFactor = 0;
    }
    if (x.pixmapFactor != factor) {
        // The window's pixel (x, y) shows the picture's pixel at (x / factor, y / factor). In 16.16 fixed
        // point, 1/3 is short by 1/196608: at the window's pixel centres the error stays under a
        // hundredth of a pixel across any screen, far from the picture pixels' edges.
        const xcb_render_transform_t shrink{Fixed(1.0 / factor), 0, 0, 0, Fixed(1.0 / factor), 0, 0, 0, Fixed(1)};
        xcb_render_set_picture_transform(x.c, x.pixmapPicture, shrink);
        x.pixmapFactor = factor;
    }
    return true;
}

void TX11FrameOutput::ShowEnlargedByServer(const QImage& picture, const QRegion& parts, int factor, QPoint origin)
{
    auto* memory = static_cast<uchar*>(x_->memory);
    const QRegion shown = parts & picture.rect();
    for (const QRect& part : shown) {
        const size_t rowBytes = size_t(part.width()) * 4;
        const int bandRows = int(std::min<size_t>(ChunkBytes / rowBytes, size_t(part.height())));
        for (int top = part.top(); top <= part.bottom(); top += bandRows) {
            const int rows = std::min(bandRows, part.bottom() + 1 - top);
            const size_t at = Take(rows * rowBytes);
            for (int y = 0; y < rows; ++y)
                std::memcpy(memory + at + y * rowBytes, picture.constScanLine(top + y) + part.left() * 4, rowBytes);
            Put(x_->pixmap, at, part.width(), rows, QPoint(part.left(), top));
        }
    }
    for (const QRect& part : shown) {
        const QRect r(part.topLeft() * factor, part.size() * factor);
        xcb_render_composite(x_->c, XCB_RENDER_PICT_OP_SRC, x_->pixmapPicture, XCB_NONE, x_->windowPicture,
                             int16_t(r.left()), int16_t(r.top()), 0, 0, int16_t(origin.x() + r.left()),
                             int16_t(origin.y() + r.top()), uint16_t(r.width()), uint16_t(r.height()));
    }
    x_->Flush();
}

void TX11FrameOutput::ShowSharp(const QImage& picture, const QRegion& parts, TSharpScale& scale, QPoint origin)
{
    Q_ASSERT(picture.depth() == 32 && picture.size() == scale.Source());
    auto* memory = static_cast<uchar*>(x_->memory);
    const QRect shown(QPoint(0, 0), scale.Shown());
    for (const QRect& part : parts & picture.rect()) {
        const QRect r = TSharpScale::Covering(picture.size(), scale.Shown(), part) & shown;
        if (r.isEmpty())
            continue;
        const size_t rowBytes = size_t(r.width()) * 4;
        const int bandRows = int(std::min<size_t>(ChunkBytes / rowBytes, size_t(r.height())));
        for (int top = r.top(); top <= r.bottom(); top += bandRows) {
            const int rows = std::min(bandRows, r.bottom() + 1 - top);
            const size_t at = Take(rows * rowBytes);
            scale.Scale(picture, reinterpret_cast<uint32_t*>(memory + at), r.width(), QRect(r.left(), top, r.width(), rows));
            Put(x_->window, at, r.width(), rows, origin + QPoint(r.left(), top));
        }
    }
    x_->Flush();
}

// One put of `rows` rows of `width` pixels, written in the shared memory at `at`, to the drawable (the
// window, or the pixmap the server enlarges from) at `to`.
void TX11FrameOutput::Put(unsigned int drawable, size_t at, int width, int rows, QPoint to)
{
    xcb_shm_put_image(x_->c, drawable, x_->gc, uint16_t(width), uint16_t(rows), 0, 0, uint16_t(width),
                      uint16_t(rows), int16_t(to.x()), int16_t(to.y()), x_->depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                      x_->segment, uint32_t(at));
    ++putCount_;
}

void TX11FrameOutput::Clear(const QRegion& parts, int factor, QPoint origin)
{
    const uint32_t black = 0;
    xcb_change_gc(x_->c, x_->gc, XCB_GC_FOREGROUND, &black);
    for (const QRect& part : parts) {
        const QRect r(origin + part.topLeft() * factor, part.size() * factor);
        const xcb_rectangle_t rect{int16_t(r.left()), int16_t(r.top()), uint16_t(r.width()), uint16_t(r.height())};
        xcb_poly_fill_rectangle(x_->c, x_->window, x_->gc, 1, &rect);
    }
    x_->Flush();
}

#else
// Built without xcb-shm (the CMake option KELVARI_X11_FRAME_OUTPUT off): no output is ever opened, and Qt
// paints the frames, as on a display that cannot share memory.
struct TX11FrameOutput::Connection {};

std::unique_ptr<TX11FrameOutput> TX11FrameOutput::Open(unsigned long)
{
    return nullptr;
}

TX11FrameOutput::~TX11FrameOutput() = default;
void TX11FrameOutput::Show(const QImage&, const QRegion&, int, QPoint) {}
void TX11FrameOutput::ShowSharp(const QImage&, const QRegion&, TSharpScale&, QPoint) {}
void TX11FrameOutput::Clear(const QRegion&, int, QPoint) {}
unsigned long TX11FrameOutput::Window() const
{
    return 0;
}
#endif
