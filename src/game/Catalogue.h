// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TDXImageList;

// Loads the nine sprite sheets of the game, in catalogue order, from the program's built-in assets.
void LoadGamePlayImages(TDXImageList& images);
