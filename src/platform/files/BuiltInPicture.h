// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>

// Reads a picture built into the program (a ":/" resource) with Qt's own reader for the format its name
// ends in (".bmp", ".png"). Qt would otherwise load every image plugin installed on the system to ask
// each whether it knows the format, which costs time at start-up and memory for the whole run.
// A null image when the picture is missing or unreadable.
QImage ReadBuiltInPicture(const QString& path);
