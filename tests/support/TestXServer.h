// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

// The real X server that tools/test.sh starts (Xvfb with openbox), named by KELVARI_TEST_DISPLAY.
// Keys sent to it go to whichever window has the focus, so one test at a time takes it.
class TestXServer {
public:
    // The display name; empty when there is none, and the test should skip.
    static QString Display();
    static constexpr const char* NoDisplay =
        "SKIPPED: this test needs the real X server, and KELVARI_TEST_DISPLAY names none. Run tools/test.sh, "
        "which starts one; `ctest -LE xserver` leaves these tests out.";

    // Takes the server for this test (held until destroyed). Returns what went wrong, or an empty text.
    QString Acquire(const QString& display);

private:
    std::unique_ptr<QLockFile> lock_;
};
