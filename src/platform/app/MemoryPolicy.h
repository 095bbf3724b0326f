// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Large blocks (pictures, sounds being converted, the frame) get mappings of their own, handed back to the
// system as soon as they are freed. Called once, first thing in the program.
void HandLargeBlocksBackWhenFreed();
