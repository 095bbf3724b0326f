// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/BorderStyle.h"

#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {
const char* const StyleProperty = "kelvariBorderStyle";

Qt::WindowFlags FlagsOf(TFormBorderStyle style)
{
    if (style == bsNone)
        return Qt::Window | Qt::FramelessWindowHint;
    // Caption, system menu and maximize button. X11 has no frame that is fixed yet maximizable, so a
    // single border is sizeable by the window manager as well.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
}
}  // namespace

void ApplyBorderStyle(QWidget* window, TFormBorderStyle style)
{
    window->setProperty(StyleProperty, static_cast<int>(style));
    const Qt::WindowFlags flags = FlagsOf(style);
    if (window->windowFlags() == flags)
        return;
    if (QWindow* handle = window->windowHandle()) {
        // setWindowFlags would hide the window and show it again.
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        window->setWindowFlags(flags);
    }
}

TFormBorderStyle BorderStyleOf(const QWidget* window)
{
    const QVariant style = window->property(StyleProperty);
    return style.isValid() ? static_cast<TFormBorderStyle>(style.toInt()) : bsSizeable;
}
