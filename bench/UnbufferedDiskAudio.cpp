// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded by measure.sh into the program whose sound it times: SDL's disk driver writes each block
// through stdio, which holds a block until 4 KB have gathered, so every other block would reach the FIFO
// a block late. The file named by SDL_DISKAUDIOFILE is opened unbuffered instead; nothing else changes.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
using Open = FILE* (*)(const char*, const char*);

FILE* Unbuffered(FILE* file, const char* path)
{
    const char* sound = std::getenv("SDL_DISKAUDIOFILE");
    if (file && sound && std::strcmp(path, sound) == 0)
        std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

FILE* OpenWith(const char* name, const char* path, const char* mode)
{
    const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, name));
    return real ? Unbuffered(real(path, mode), path) : nullptr;
}
}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode)
{
    return OpenWith("fopen", path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode)
{
    return OpenWith("fopen64", path, mode);
}
