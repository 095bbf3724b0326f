// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QTemporaryDir>

// A file system of a few kilobytes (a tmpfs) mounted in a temporary folder for one test and unmounted
// after it, so that a write runs out of space. Mounting needs root; Why() says why it is not there.
class TSmallDisk {
public:
    explicit TSmallDisk(int kilobytes);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Why() const { return why_; }
    QString FilePath(const QString& name) const;
    // Fills what space is left with one file.
    void Fill() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};
