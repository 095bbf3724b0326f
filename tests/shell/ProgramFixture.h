// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>

class QWidget;

// The program's five windows, created by the real start-up in a fresh working directory (where the
// high-score window keeps its "HiScores.txt") and destroyed again after each test.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `during` while `window` is shown modally by `open`, then closes the window; returns true
    // when `open` came back once the window was closed.
    bool WhileModal(QWidget* window, const std::function<void()>& open, const std::function<void()>& during);

    QString FilePath(const QString& name) const { return dir_.filePath(name); }

    // A test that watches the start-up itself clears this and calls CreateWindows on its own.
    bool createAtSetUp_ = true;
    bool windowsCreated_ = false;

private:
    QTemporaryDir dir_;
    QString oldDir_;
};
