// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// A window's frame: none (full screen), a single fixed border, or a sizeable one.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable };

// Gives a top-level window the frame of the style. A window already on screen keeps being shown: its frame
// changes in place, without the hide and show that would switch the frame timer.
void ApplyBorderStyle(QWidget* window, TFormBorderStyle style);
TFormBorderStyle BorderStyleOf(const QWidget* window);
