// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's choices kept between runs: the file they are kept in, and the play window that takes them
// at start and writes them when the player changes one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <algorithm>
#include <tuple>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/widgets/Boxes.h"
#include "platform/video/DXDraw.h"
#include "platform/video/ScaledDisplay.h"
#include "play/PlayerSettings.h"
#include "support/GameFixture.h"
#include "support/TestEnvironment.h"

namespace {

// Two layers are tested: TSettingsFile on its own, and the play form once KeepSettingsIn has
// handed it such a file. Tests prepare the file with Save, or with Write when the content must be
// damaged, and judge the outcome by loading it again, so what the form wrote is seen through the
// disk. Trouble while loading shows only on stderr, which is why LoadTelling returns the captured
// text beside the settings. Both fixtures own a temporary folder that goes away with the test.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened and an empty one both give an empty array, which is enough because
// the result is only printed in failure messages.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Loads the file, with what the game said on stderr.
std::pair<TPlayerSettings, std::string> LoadTelling(const QString& path)
{
    // Only one capture of stderr can be active at a time, so it has to be ended by
    // GetCapturedStderr before another begins.
    testing::internal::CaptureStderr();
    const TPlayerSettings settings = TSettingsFile(path).Load();
    return {settings, testing::internal::GetCapturedStderr()};
}

// A default QSize() is -1 by -1 and therefore not valid, which is how the tests express that no
// window size was chosen.
TPlayerSettings Chosen(bool sound, bool showFps, bool fullScreen, QSize size, QString picture = {})
{
    TPlayerSettings settings;
    settings.FullScreenPicture = picture;
    settings.Sound = sound;
    settings.ShowFps = showFps;
    settings.FullScreen = fullScreen;
    settings.WindowSize = size;
    return settings;
}

class SettingsFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // The fixture does not make the "kelvari" subfolder. Save has to create it, and tests that put
    // something there by other means must call mkpath first.
    QString Path() const { return folder.filePath("kelvari/kelvari.conf"); }
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsWithoutAWord)
{
    const auto [settings, said] = LoadTelling(Path());
    EXPECT_EQ(settings, TPlayerSettings{});
    // The comparison above would hold for whatever defaults the type has, so their values are
    // pinned here.
    EXPECT_TRUE(TPlayerSettings{}.Sound);
    EXPECT_FALSE(TPlayerSettings{}.ShowFps || TPlayerSettings{}.FullScreen);
    EXPECT_EQ(said, "");
}

TEST_F(SettingsFileTest, WhatIsSavedIsLoadedBackAndTheFolderIsMade)
{
    // The rows share one file, each overwriting the last. The second has no window size and
    // follows one with 900 by 700, so a size left behind in the file would make its comparison
    // fail.
    for (const TPlayerSettings& chosen : {Chosen(false, true, true, QSize(900, 700)),
                                          Chosen(true, false, false, QSize()),
                                          Chosen(false, false, true, QSize(100, 16384), "whole"),
                                          Chosen(true, true, true, QSize(), "fill")}) {
        ASSERT_TRUE(TSettingsFile(Path()).Save(chosen));
        const auto [loaded, said] = LoadTelling(Path());
        EXPECT_EQ(loaded, chosen) << Read(Path()).toStdString();
        EXPECT_EQ(said, "");
    }
}

TEST_F(SettingsFileTest, DamagedFilesGiveTheDefaultsForWhatCannotBeReadAndSaySo)
{
    struct Case {
        const char* what;
        QByteArray content;
        TPlayerSettings expected;
        const char* said;
    };
    // A bad value costs only its own key: with Sound=banana, Sound falls back to true while
    // ShowFPS=true from the same file is kept. A file that cannot be parsed, or is too large,
    // gives the defaults throughout. The junk row passes its length because its content starts
    // with a zero byte, where a plain C string would end.
    const Case cases[] = {
        {"binary junk", QByteArray("\x00\xff\xfe[\x01\x02=\n\x00", 10), TPlayerSettings{}, "using the defaults"},
        {"an unclosed section", "[Options\nSound=false\n", TPlayerSettings{}, "using the defaults"},
        {"a switch that is neither true nor false", "[Options]\nSound=banana\nShowFPS=true\n",
         Chosen(true, true, false, QSize()), "Options/Sound"},
        {"a size too small and one that is not a size", "[Options]\nFullScreen=true\n[PlayWindow]\nSize=5x5\n",
         Chosen(true, false, true, QSize()), "PlayWindow/Size"},
        {"a size of letters", "[PlayWindow]\nSize=wide\n", TPlayerSettings{}, "PlayWindow/Size"},
        {"a full-screen picture the game does not have", "[Options]\nFullScreenPicture=stretched\nShowFPS=true\n",
         Chosen(true, true, false, QSize()), "Options/FullScreenPicture"},
        {"too large to be a settings file", QByteArray(200 * 1024, '#'), TPlayerSettings{}, "too large"},
    };
    QDir().mkpath(folder.filePath("kelvari"));
    for (const Case& c : cases) {
        Write(Path(), c.content);
        const auto [loaded, said] = LoadTelling(Path());
        EXPECT_EQ(loaded, c.expected) << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        // Exactly one newline means exactly one complaint per file, however much of it is damaged.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": one line, not " << said;
    }
}

TEST_F(SettingsFileTest, SomethingElseInThePlaceOfTheFileIsLeftAloneAndReported)
{
    QDir().mkpath(folder.filePath("kelvari"));
    ASSERT_EQ(mkfifo(Path().toLocal8Bit().constData(), 0600), 0);  // reading it would wait forever
    auto [loaded, said] = LoadTelling(Path());
    EXPECT_EQ(loaded, TPlayerSettings{});
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;

    // The pipe has to go before a folder can take the same name.
    QFile::remove(Path());
    QDir().mkpath(Path());
    std::tie(loaded, said) = LoadTelling(Path());
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
}

TEST_F(SettingsFileTest, AnUnreadableFileGivesTheDefaultsAndSaysWhy)
{
    ASSERT_TRUE(TSettingsFile(Path()).Save(Chosen(false, true, false, QSize())));
    ASSERT_EQ(chmod(Path().toLocal8Bit().constData(), 0), 0);
    // Permission bits do not stop root, so the test tries to open the file instead of assuming
    // that chmod had an effect.
    QFile probe(Path());
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads a file without read permission (root)";
    const auto [loaded, said] = LoadTelling(Path());
    EXPECT_EQ(loaded, TPlayerSettings{});
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
}

TEST_F(SettingsFileTest, SavingReplacesADamagedFileAndAFileThatCannotBeWrittenIsSaid)
{
    QDir().mkpath(folder.filePath("kelvari"));
    Write(Path(), "[Options\n\x01\x02 junk\n");
    const TPlayerSettings chosen = Chosen(false, true, false, QSize(800, 600));
    EXPECT_TRUE(TSettingsFile(Path()).Save(chosen));
    EXPECT_EQ(LoadTelling(Path()).first, chosen) << Read(Path()).toStdString();

    // A plain file where the folder should be: nothing can be kept, and the game goes on.
    Write(folder.filePath("blocked"), "a file");
    // LoadTelling captures only what loading says, so the message from Save is captured here
    // directly.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TSettingsFile(folder.filePath("blocked/kelvari.conf")).Save(chosen));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not kept"), std::string::npos);
}

TEST_F(SettingsFileTest, TheFileIsInTheUsersConfigurationFolder)
{
    // The environment belongs to the whole process, so the values are saved here and put back at
    // the end for the tests that follow.
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME"), home = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(TSettingsFile::DefaultPath(), "/somewhere/config/kelvari/kelvari.conf");
    // A relative path does not count, and the folder falls back to .config under HOME. With
    // neither variable set, the path is empty.
    qputenv("XDG_CONFIG_HOME", "relative/is/ignored");
    qputenv("HOME", "/home/player");
    EXPECT_EQ(TSettingsFile::DefaultPath(), "/home/player/.config/kelvari/kelvari.conf");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    EXPECT_EQ(TSettingsFile::DefaultPath(), "");
    qputenv("XDG_CONFIG_HOME", configHome);
    qputenv("HOME", home);
    // qgetenv gives a null array for a variable that was not set, but putting that back leaves it
    // set and empty, so it has to be removed again.
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
}

// ---- the play window ----

class KeptSettingsTest : public GameFixture {
protected:
    QTemporaryDir folder;
    QString Path() const { return folder.filePath("kelvari.conf"); }
    // The form takes over the file object and reads the kept choices during this call, so a test
    // that wants choices in place must save them first.
    void Keep() { form->KeepSettingsIn(std::make_unique<TSettingsFile>(Path())); }
    // A fresh object reads the disk each time, so the answer cannot come from anything the form
    // still holds in memory.
    TPlayerSettings InFile() const { return TSettingsFile(Path()).Load(); }
};

TEST_F(KeptSettingsTest, TheWindowStartsWithTheKeptChoices)
{
    ASSERT_TRUE(TSettingsFile(Path()).Save(Chosen(false, true, false, QSize(800, 640))));
    Keep();
    EXPECT_FALSE(form->SoundMenuItem->isChecked());
    EXPECT_TRUE(form->ShowFPSMenuItem->isChecked());
    EXPECT_FALSE(form->FullScreenMenuItem->isChecked());
    EXPECT_EQ(form->size(), QSize(800, 640));
    // Taking them writes nothing.
    EXPECT_EQ(InFile(), Chosen(false, true, false, QSize(800, 640)));
}

TEST_F(KeptSettingsTest, AKeptFullScreenOpensTheWindowFullScreen)
{
    ASSERT_TRUE(TSettingsFile(Path()).Save(Chosen(true, false, true, QSize())));
    Keep();
    EXPECT_TRUE(form->FullScreenMenuItem->isChecked());
    // Keep only sets the mark; the surface and the window are checked for full screen once the
    // window has been shown.
    form->show();
    ProcessEvents(50);
    EXPECT_TRUE(form->DXDraw->FullScreen);
    EXPECT_TRUE(form->isFullScreen());
}

TEST_F(KeptSettingsTest, AKeptFullScreenPictureHolds)
{
    for (const auto& [kept, fit] : {std::pair{"whole", TScreenFit::WholePixels}, std::pair{"fill", TScreenFit::Fill}}) {
        ASSERT_TRUE(TSettingsFile(Path()).Save(Chosen(true, false, false, QSize(), kept)));
        // The fit is static and outlives each pass. Resetting it makes sure the value checked
        // below was set by this Keep, and the reset after the loop protects later tests.
        TScaledDisplay::SetFit(TScreenFit::Auto);
        Keep();
        EXPECT_EQ(TScaledDisplay::Fit(), fit) << kept;
    }
    TScaledDisplay::SetFit(TScreenFit::Auto);
}

TEST_F(KeptSettingsTest, EachChoiceThePlayerMakesIsWrittenAtOnce)
{
    Keep();
    EXPECT_FALSE(QFile::exists(Path())) << "nothing is written before the player chooses";
    form->show();
    ProcessEvents(50);
    form->ShowFPSMenuItem->trigger();
    EXPECT_TRUE(InFile().ShowFps);
    form->SoundMenuItem->trigger();
    EXPECT_FALSE(InFile().Sound);
    form->SoundMenuItem->trigger();
    EXPECT_TRUE(InFile().Sound);

    // Full Screen asks first; Yes switches and keeps it.
    SetConfirmAnswerer([](const QString&) { return true; });
    form->FullScreenMenuItem->trigger();
    SetConfirmAnswerer(nullptr);
    EXPECT_TRUE(InFile().FullScreen);
    // Closing the window in full screen returns it to a window but leaves the choice as it was made.
    form->close();
    ProcessEvents(50);
    EXPECT_FALSE(form->FullScreenMenuItem->isChecked());
    // The mark and the file now differ on purpose: the mark tells what the window is, the file
    // what the player last chose.
    EXPECT_TRUE(InFile().FullScreen);
}

TEST_F(KeptSettingsTest, TheWindowsSizeIsWrittenOnceItRestsAndAtTheEnd)
{
    Keep();
    form->show();
    ProcessEvents(50);
    form->resize(820, 650);
    ProcessEvents(50);
    // The write is delayed: the size is not in the file after 50, but is after a further 800.
    EXPECT_FALSE(InFile().WindowSize.isValid()) << "written while the border is still dragged";
    ProcessEvents(800);
    EXPECT_EQ(InFile().WindowSize, QSize(820, 650));

    form->resize(700, 560);
    ProcessEvents(50);
    // Destroying the form has to write the pending size at once. The file still holds 820 by 650
    // at this point, so a lost write would show up as the old size.
    form.reset();  // the program ends before the size has rested
    EXPECT_EQ(InFile().WindowSize, QSize(700, 560));
}

TEST_F(KeptSettingsTest, WithoutAFileNothingIsWritten)
{
    // Keep is not called here, so the form has no settings file. The mark must still toggle, and
    // the folder must stay empty.
    form->show();
    ProcessEvents(50);
    form->ShowFPSMenuItem->trigger();
    EXPECT_TRUE(form->ShowFPSMenuItem->isChecked());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
