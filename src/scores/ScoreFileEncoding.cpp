// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/ScoreFileEncoding.h"

#include <QStringDecoder>
#include <array>

namespace {
// Bytes 0x80 to 0x9F of Windows-1252; the rest of its upper half is Latin-1. The five bytes it leaves
// unassigned keep their own value, as Windows itself reads them, so every byte reads as one character.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(const QByteArray& line)
{
    QString text(line.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

QString FromUtf8(const QByteArray& line, bool& valid)
{
    // A byte-order mark is kept as a character, so the line is written back as it was.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(line);
    valid = !decoder.hasError();
    return text;
}
}  // namespace

QString DecodeScoreLine(const QByteArray& line)
{
    bool valid = false;
    QString text = FromUtf8(line, valid);
    return valid ? text : FromWindows1252(line);
}

QString CutScoreLine(const QString& text)
{
    if (text.size() <= MaxScoreLineLength)
        return text;
    qsizetype end = 0;
    for (int characters = 0; characters < MaxScoreLineLength && end < text.size(); ++characters)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.left(end);
}
