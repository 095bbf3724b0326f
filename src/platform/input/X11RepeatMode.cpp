// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/X11RepeatMode.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace {
// The keyboard extension's request for this client's flags, as the protocol lays it out (7 words).
struct PerClientFlagsRequest {
    uint8_t majorOpcode = 0;  // filled in by xcb
    uint8_t minorOpcode = 0;  // filled in by xcb
    uint16_t length = 0;      // filled in by xcb
    uint16_t deviceSpec = 0x100;  // the core keyboard
    uint16_t unused = 0;
    uint32_t change = 0;
    uint32_t value = 0;
    uint32_t controls[3] = {};  // controls to change, to reset when the program ends, and their values: none
};
static_assert(sizeof(PerClientFlagsRequest) == 28);

constexpr uint8_t PerClientFlagsOpcode = 21;
constexpr uint32_t DetectableAutoRepeat = 1;

xcb_extension_t keyboardExtension{"XKEYBOARD", 0};
}  // namespace

bool AskForLonePressRepeats(bool on)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    // Asked of the server once per connection, then kept by xcb.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &keyboardExtension);
    if (!extension || !extension->present)
        return false;
    PerClientFlagsRequest request;
    request.change = DetectableAutoRepeat;
    request.value = on ? DetectableAutoRepeat : 0;
    // xcb writes the request's header through the two places before it.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t protocol{2, &keyboardExtension, PerClientFlagsOpcode, 0};
    xcb_send_request(c, XCB_REQUEST_DISCARD_REPLY, parts + 2, &protocol);
    xcb_flush(c);
    return true;
}
