// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/FontConfigWarmUp.h"

#include <dlfcn.h>

TFontConfigWarmUp::TFontConfigWarmUp()
{
    // Looked up among the libraries already loaded: Qt's font support brings fontconfig with it, and a
    // build of Qt without it needs none. Reading the configuration twice at once is safe, so Qt may go
    // ahead meanwhile.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (init)
        reading_ = std::thread(init);
}

void TFontConfigWarmUp::Wait()
{
    if (reading_.joinable())
        reading_.join();
}
