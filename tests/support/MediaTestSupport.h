// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// The program's built-in sheet or sound of that name.
QImage LoadSheet(const QString& name);
QByteArray LoadWave(const QString& name);

// The sample bytes of an 8-bit RIFF WAVE file (after the 44-byte header our tool writes).
std::vector<uint8_t> WaveBytes(const QByteArray& wave);

// A RIFF WAVE stream built in memory; extra chunks go between "fmt " and "data". The rate may be any
// that the header's 32-bit field holds.
QByteArray MakeWave(int formatTag, int channels, quint32 rate, int bits, const QByteArray& data,
                    const QByteArray& extraChunks = {});

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};
