/*
 * Builds the forms' font from a family that is loaded from the resources on first use and then
 * reused.
 */
#include "platform/FormFont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {
QString LoadedFamily()
{
    // Runs once, on the first call, so the application object must exist by then. The last file
    // that loads decides the name.
    static const QString family = [] {
        QString name = QStringLiteral("Liberation Sans");  // installed by Debian if the resource is missing
        for (const char* file : {":/assets/LiberationSans-Regular.ttf", ":/assets/LiberationSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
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
