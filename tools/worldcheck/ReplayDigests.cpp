// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Replays each recording given with the world alone and compares the checkpoints with the digest file
// beside it (NAME.rec, NAME.digest). Prints one line per recording; exits with 1 when any differs.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "game/Replay.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int status = argc > 1 ? 0 : 2;
    for (int i = 1; i < argc; ++i) {
        const QString rec = QString::fromLocal8Bit(argv[i]);
        QFile digestFile(QString(rec).replace(QStringLiteral(".rec"), QStringLiteral(".digest")));
        if (!digestFile.open(QIODevice::ReadOnly)) {
            std::printf("%s: no digest\n", argv[i]);
            status = 1;
            continue;
        }
        const QStringList expected = QString::fromUtf8(digestFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList actual;
        try {
            actual = DigestOfReplay(LoadRecording(rec));
        } catch (const TRecordingError& error) {
            std::printf("%s: %s\n", argv[i], error.what());
            status = 1;
            continue;
        }
        qsizetype same = 0;
        while (same < expected.size() && same < actual.size() && expected[same] == actual[same])
            ++same;
        if (same == expected.size() && same == actual.size()) {
            std::printf("%s: the same %lld checkpoints, %s\n", argv[i], static_cast<long long>(same),
                        qPrintable(actual.last()));
        } else {
            std::printf("%s: differs at checkpoint %lld\n  expected: %s\n  replayed: %s\n", argv[i],
                        static_cast<long long>(same), qPrintable(expected.value(same)), qPrintable(actual.value(same)));
            status = 1;
        }
    }
    return status;
}
