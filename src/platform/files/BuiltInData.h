// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures, sounds and fonts built into the program (the ":/assets" resources) lie in its read-only
// data. Each is read as the windows are made; afterwards the pages they fill are handed back to the
// system, about 0.6 MB that would otherwise stay resident for the whole run. Nothing is lost: a page read
// again (a glyph no window had drawn yet) comes back from the program's file.
void HandBackBuiltInDataPages();
