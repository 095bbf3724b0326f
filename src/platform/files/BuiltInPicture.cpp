// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/BuiltInPicture.h"

#include <QImageReader>

QImage ReadBuiltInPicture(const QString& path)
{
    const QByteArray format = path.section(QLatin1Char('.'), -1).toLatin1().toLower();
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);  // the format is known: ask no plugin
    return reader.read();
}
