// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <thread>

// The system's font configuration (fontconfig's files and caches) is read the first time a text is
// measured, in the menu window's first picture: some 10 to 20 ms that a bare window never spends. Read on
// a thread of its own while the application connects to the window system, which mostly waits for the
// server, it is ready by the time the menu window wants it. Where Qt does not use fontconfig the library
// is not there, and nothing is done.
class TFontConfigWarmUp {
public:
    TFontConfigWarmUp();
    ~TFontConfigWarmUp() { Wait(); }
    TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
    TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;

    // Waits until the configuration is read: the text measured next does not read it a second time.
    void Wait();

private:
    std::thread reading_;
};
