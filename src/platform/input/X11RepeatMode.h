// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the X server reports a held key's repeats to this program. Usually as a release and a press each,
// which Qt reads as a pair marked auto-repeat. With lone presses on (the keyboard extension's "detectable
// auto-repeat", a setting of this program's connection alone), each repeat is a single press without a
// release before it: half the events, but Qt can no longer mark them, so it is for windows that tell
// repeats apart themselves.
// Returns false where it cannot be asked (not X11, or a server without the keyboard extension); the
// request is sent without waiting for the server's answer.
bool AskForLonePressRepeats(bool on);
