#include "platform/files/BuiltInPicture.h"

#include <QImageReader>

QImage ReadBuiltInPicture(const QString& path)
{
    const QByteArray format = path.section(QLatin1Char('.'), -1).toLatin1().toLower();
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);  // the format is known: ask no plugin
    return reader.read();
}
