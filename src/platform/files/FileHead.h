// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

// Reads at most maxBytes from the start of the regular file at path. Anything else in its place — a FIFO,
// a device, a socket, a folder — is refused at once: opening never blocks and nothing endless is read.
// Returns false with the system's reason (or "Not a regular file") when the file cannot be read.
bool ReadFileHead(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& reason);

// Opens the regular file at path for reading, the same way: a descriptor (the caller closes it) and the
// file's size, or -1 with the system's reason (or "Not a regular file").
int OpenRegularFile(const QString& path, qint64& size, QString& reason);

// The system's text for an error number, e.g. "No space left on device".
QString SystemErrorText(int error);
