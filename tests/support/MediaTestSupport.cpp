// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MediaTestSupport.h"

#include <QFile>
#include <QtEndian>
#include <cstdlib>

// Supplies tests with media and settings: sheets and waves from the built-in resources, the
// samples cut out of a wave, waves built in memory with chosen header values, and an environment
// variable changed for a while.
QImage LoadSheet(const QString& name)
{
    return QImage(QStringLiteral(":/assets/%1.bmp").arg(name));
}

QByteArray LoadWave(const QString& name)
{
    QFile file(QStringLiteral(":/assets/%1.wav").arg(name));
    // A missing file gives an empty array, for which WaveBytes returns no samples.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<uint8_t> WaveBytes(const QByteArray& wave)
{
    const int at = wave.indexOf("data");
    if (at < 0)
        return {};
    const auto size = qFromLittleEndian<quint32>(wave.constData() + at + 4);
    // The tag and the size take 4 bytes each, so a tag at 36 puts the samples at 44.
    const auto* begin = reinterpret_cast<const uint8_t*>(wave.constData() + at + 8);
    return {begin, begin + size};
}

namespace {
// RIFF numbers are little-endian, whatever the machine's own order.
void Put32(QByteArray& b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}
void Put16(QByteArray& b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}
}  // namespace

QByteArray MakeWave(int formatTag, int channels, quint32 rate, int bits, const QByteArray& data,
                    const QByteArray& extraChunks)
{
    // Worked out in 64 bits: a hostile rate times the frame size passes 2^32, and the field keeps the
    // low 32 bits as a file would.
    const quint64 byteRate = quint64{rate} * static_cast<quint64>(channels * bits) / 8;
    QByteArray body("WAVE");
    body += "fmt ";
    Put32(body, 16);
    Put16(body, static_cast<quint16>(formatTag));
    Put16(body, static_cast<quint16>(channels));
    Put32(body, rate);
    Put32(body, static_cast<quint32>(byteRate));
    // The bytes of one frame over all channels: 2 channels of 16 bits give 4.
    Put16(body, static_cast<quint16>(channels * bits / 8));
    Put16(body, static_cast<quint16>(bits));
    body += extraChunks;
    body += "data";
    Put32(body, static_cast<quint32>(data.size()));
    body += data;
    QByteArray riff("RIFF");
    // The size counts from "WAVE" on, without the 8 bytes before it, so the body has to be
    // complete first.
    Put32(riff, static_cast<quint32>(body.size()));
    return riff + body;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name)
{
    if (const char* old = std::getenv(name)) {
        // Tells a variable that was set but empty from one that was not set, which the destructor
        // must remove.
        had_ = true;
        old_ = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (had_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}
