// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A polite request to stop from outside (SIGTERM, SIGINT, SIGHUP) closes the program as its Exit command
// does: the windows are destroyed in order and the table is written. When the desktop session saves its
// state before it ends, the table is written at once. Call once the application object exists.
void EndPolitelyWhenAsked();
