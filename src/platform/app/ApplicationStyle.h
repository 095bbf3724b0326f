// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives every window the style Qt chose (the desktop's, or the one the user asked for), changed in one
// way only: the icons of the extension button that a menu bar or tool bar shows when its items do not
// fit are read as the PNG pictures they are. Left to find their format by itself, Qt loads and asks every image plugin installed, at
// the first menu bar, before the first window can be shown. Call once, before the first window.
void InstallApplicationStyle();
