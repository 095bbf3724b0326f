// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/ProgramIcon.h"

#include <QPixmap>
#include <QString>

#include "platform/files/BuiltInPicture.h"

// Gathers one built-in picture per entry of ProgramIconSizes, 16 giving kelvari-16.png, into one
// icon that Qt picks from by size.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : ProgramIconSizes)
        icon.addPixmap(QPixmap::fromImage(ReadBuiltInPicture(QStringLiteral(":/assets/icons/kelvari-%1.png").arg(size))));
    return icon;
}
