/*
 * Builds one icon from the embedded PNG of each listed size.
 */
#include "platform/ProgramIcon.h"

#include <QString>

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : ProgramIconSizes)
        icon.addFile(QStringLiteral(":/assets/icons/kelvari-%1.png").arg(size), QSize(size, size));
    return icon;
}
