// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAction>
#include <QString>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/widgets/Boxes.h"
#include "platform/video/DisplayModes.h"
#include "support/GameFixture.h"
#include "support/TestEnvironment.h"

// A fresh play window with no error recorded, and the boxes and display hardware put back afterwards.
class CommandsFixture : public GameFixture {
protected:
    void SetUp() override
    {
        RecordedErrors().clear();
        GameFixture::SetUp();
    }
    void TearDown() override
    {
        SetConfirmAnswerer(nullptr);
        SetDisplayModeLister(nullptr);
        GameFixture::TearDown();
    }

    // Shows the window and lets it settle (offscreen, a shown window is activated).
    void ShowForm()
    {
        form->show();
        ProcessEvents(30);
    }
    // Answers the Full Screen question and lets the window system apply the new window state.
    void ChooseFullScreen(bool answer)
    {
        SetConfirmAnswerer([answer](const QString&) { return answer; });
        form->FullScreenMenuItem->trigger();
        ProcessEvents(30);
    }
};

// Sets an environment variable for the scope of a test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};
