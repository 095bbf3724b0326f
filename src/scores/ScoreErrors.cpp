// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/ScoreErrors.h"

#include <QFileInfo>

namespace {
std::string Message(const char* what, const QString& name, const QString& reason)
{
    QString message = QString::fromLatin1(what) + ' ' + name;
    if (!reason.isEmpty())
        message += QStringLiteral(": ") + reason;
    return message.toLocal8Bit().toStdString();
}
}  // namespace

std::string FileErrorText(const char* what, const QString& path, const QString& reason)
{
    return Message(what, QFileInfo(path).fileName(), reason);
}

std::string FolderErrorText(const QString& path, const QString& reason)
{
    const QFileInfo file(path);
    // The folder as given when the path is absolute: a deleted working folder has no path of its own.
    const QString folder = file.isAbsolute() ? file.path() : file.absolutePath();
    return Message("Cannot create file", file.fileName() + QStringLiteral(" in ") + folder, reason);
}
