// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameToTheNameBox.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include "XDriver.h"
#include "support/ScoreFileBytes.h"

// Fills a folder with settings and a score table, starts the real program on it and steers its
// windows by X key presses until the name box opens. NameBoxShown runs the steps in order: the
// folder is filled before the program starts, and each window must be found by its title before
// keys go to it.
bool PrepareAQuickGameOver(const QString& folder)
{
    if (!QDir(folder).mkpath("config/kelvari"))
        return false;
    // QuickGameEnvironment points XDG_CONFIG_HOME at the same "config" folder; the two paths must
    // change together.
    QFile settings(folder + "/config/kelvari/kelvari.conf");
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[PlayWindow]\nSize=200x160\n") < 0)
        return false;
    // Directly in `folder`, which NameBoxShown makes the program's working directory.
    QFile table(folder + "/HiScores.txt");
    return table.open(QIODevice::WriteOnly) && table.write(ComputerTableBytes(800)) > 0;
}

QProcessEnvironment QuickGameEnvironment(const QString& display, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    environment.insert("XDG_CONFIG_HOME", folder + "/config");
    // Otherwise a Wayland session around the test would stay visible to the program beside the X
    // server in DISPLAY.
    environment.remove("WAYLAND_DISPLAY");
    return environment;
}

QString PlayToTheNameBox(const XDriver& x, qint64 pid, QString* problem)
{
    const QString menu = x.WaitForTitle(pid, "^Menu For Kelvari$", 20000);
    if (menu.isEmpty()) {
        *problem = "no menu window";
        return {};
    }
    QThread::msleep(300);
    x.Run("xdotool", {"windowactivate", "--sync", menu});
    x.Keys("ctrl+g");
    // Matches "Kelvari" alone or with a bracketed ending, as "Kelvari [x]"; the anchors keep out
    // "Menu For Kelvari".
    const QString play = x.WaitForTitle(pid, R"(^Kelvari( \[.*\])?$)", 10000);
    if (play.isEmpty()) {
        *problem = "Ctrl+G showed no play window";
        return {};
    }
    QThread::msleep(300);
    x.Keys("ctrl+s");
    x.KeyDown("Up");
    const QString nameBox = x.WaitForTitle(pid, "^New High Score$", 150000);
    // Released on success and on timeout alike, before the caller types a name.
    x.KeyUp("Up");
    if (nameBox.isEmpty())
        *problem = "no name box within 150 s";
    return nameBox;
}

void GameAtTheNameBox::NameBoxShown()
{
    // A skip returns from this function only, with `x` still null, so callers check IsSkipped()
    // too.
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is needed";
    const QString problem = server.Start();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    x = std::make_unique<XDriver>(server.Display());
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(PrepareAQuickGameOver(dir.path()));
    program.setProcessEnvironment(QuickGameEnvironment(server.Display(), dir.path()));
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(KELVARI_EXE), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    pid = program.processId();
    QString notCome;
    nameBox = PlayToTheNameBox(*x, pid, &notCome);
    ASSERT_FALSE(nameBox.isEmpty()) << notCome.toStdString() << Said();
    x->Run("xdotool", {"windowactivate", "--sync", nameBox});
    QThread::msleep(300);
}

std::string GameAtTheNameBox::Said()
{
    // Reading empties the process's buffer: a second call returns only what was written since.
    return "\nthe program said:\n" + program.readAllStandardError().toStdString();
}
