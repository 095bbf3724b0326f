// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <string>

#include "platform/app/Exceptions.h"

// A text that should hold a whole number but does not: "'%s' is not a valid integer value".
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The high-score file exists but cannot be read: "Cannot open file %s".
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// The high-score file cannot be created or replaced: "Cannot create file %s".
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// "<what> <file name>: <reason>", e.g. "Cannot create file HiScores.txt: No space left on device".
std::string FileErrorText(const char* what, const QString& path, const QString& reason);

// The file's folder cannot take a new file: "Cannot create file HiScores.txt in <folder>: <reason>", so
// the player sees which folder it is and what the system says of it ("Read-only file system",
// "Permission denied", "No such file or directory" for a folder deleted meanwhile).
std::string FolderErrorText(const QString& path, const QString& reason);
