// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/FormFont.h"

#include <QFontDatabase>
#include <QResource>
#include <QString>
#include <QStringList>

namespace {
QString LoadedFamily()
{
    static const QString family = [] {
        QString name = QStringLiteral("Liberation Sans");  // installed by Debian if the resource is missing
        for (const char* file : {":/assets/LiberationSans-Regular.ttf", ":/assets/LiberationSans-Bold.ttf"}) {
            const QResource resource(QString::fromLatin1(file));
            // Stored uncompressed: the font is read where it lies in the program, never copied.
            const int id = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
                               ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                     reinterpret_cast<const char*>(resource.data()), resource.size()))
                               : QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                name = QFontDatabase::applicationFontFamilies(id).first();
        }
        return name;
    }();
    return family;
}
}  // namespace

QFont FormFont(int pixelHeight, bool bold)
{
    QFont font(LoadedFamily());
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
