// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up creates the five windows once, in order, and the end of the run destroys them in reverse,
// the high-score window writing the table as it goes. Closing the menu window ends the message loop.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QVector>

#include "ProgramFixture.h"
#include "platform/app/Application.h"
#include "platform/widgets/Background.h"
#include "platform/widgets/ColorButton.h"
#include "platform/widgets/ProgramIcon.h"
#include "play/GamePlayForm.h"
#include "scores/HiScoreFile.h"
#include "scores/HiScoreForm.h"
#include "shell/About.h"
#include "shell/Help.h"
#include "shell/MainForm.h"
#include "shell/ShellPictures.h"
#include "shell/Startup.h"
#include "support/TestEnvironment.h"

namespace {

// Notes, in order, the first event each window receives (its creation) and every time a window is shown.
class WindowEventLog : public QObject {
public:
    struct Entry {
        const QObject* window;
        bool shown;
    };
    QVector<Entry> entries;

    int FirstEvent(const QObject* window) const { return IndexOf(window, false); }
    int FirstShow(const QObject* window) const { return IndexOf(window, true); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow()) {
            if (FirstEvent(widget) < 0)
                entries.append({widget, false});
            if (event->type() == QEvent::Show)
                entries.append({widget, true});
        }
        return false;
    }

private:
    int IndexOf(const QObject* window, bool shown) const
    {
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].window == window && entries[i].shown == shown)
                return int(i);
        return -1;
    }
};

THiScoreTable TableInFile(const QString& path)
{
    THiScoreTable table;
    LoadHiScoreFile(path, table);
    return table;
}

class StartupTest : public ProgramFixture {
protected:
    StartupTest() { createAtSetUp_ = false; }

    void Start()
    {
        CreateWindows();
        windowsCreated_ = true;
        ProcessEvents();
    }

    // Ends the run the way main() does; the windows are then gone.
    void End()
    {
        DestroyWindows();
        windowsCreated_ = false;
    }
};

TEST_F(StartupTest, CreatesTheWindowsInOrderShowingOnlyTheMenuWindowAndThePlayWindowWhenFirstWanted)
{
    WindowEventLog log;
    qApp->installEventFilter(&log);
    Start();

    ASSERT_TRUE(MainForm && HiScoreForm && HelpForm && AboutForm);
    EXPECT_FALSE(GamePlayForm) << "the play window is made when it is first wanted";
    const int menu = log.FirstEvent(MainForm), scores = log.FirstEvent(HiScoreForm);
    const int help = log.FirstEvent(HelpForm), about = log.FirstEvent(AboutForm);
    ASSERT_GE(menu, 0);
    EXPECT_LT(menu, scores);
    EXPECT_LT(scores, help);
    EXPECT_LT(help, about);
    // The menu window shows itself as soon as it is complete, before the other windows exist.
    const int menuShown = log.FirstShow(MainForm);
    ASSERT_GE(menuShown, 0);
    EXPECT_LT(menuShown, scores);
    EXPECT_TRUE(MainForm->isVisible());
    for (QWidget* hidden : std::initializer_list<QWidget*>{HiScoreForm, HelpForm, AboutForm})
        EXPECT_FALSE(hidden->isVisible()) << hidden->windowTitle().toStdString();

    // Play makes it, shows it, and later Plays show the same window.
    MainForm->StartBTN->click();
    ProcessEvents();
    qApp->removeEventFilter(&log);
    TGamePlayForm* play = GamePlayForm;
    ASSERT_TRUE(play);
    EXPECT_GT(log.FirstEvent(play), about);
    EXPECT_TRUE(play->isVisible());
    EXPECT_TRUE(play->GameCreated) << "its display and sound were set up as it was made";
    play->close();
    ProcessEvents();
    MainForm->PlayGame1->trigger();
    ProcessEvents();
    EXPECT_EQ(GamePlayForm, play);
    EXPECT_TRUE(play->isVisible());
}

TEST_F(StartupTest, PreparesTheApplicationSoThatOnlyTheMenuWindowEndsIt)
{
    const QString title = Application->Title;
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    Application->Title = "something else";
    QApplication::setQuitOnLastWindowClosed(true);
    PrepareApplication();
    EXPECT_EQ(Application->Title, "Kelvari");
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    Application->Title = title;
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
}

TEST_F(StartupTest, GivesEveryWindowTheProgramsIconAtEachDesktopSize)
{
    QApplication::setWindowIcon(QIcon());
    PrepareApplication();
    Start();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : ProgramIconSizes) {
        // Drawn at each size, not scaled from another: a picture of exactly that size, corners clear.
        const QImage picture = icon.pixmap(QSize(size, size), 1.0).toImage();
        EXPECT_EQ(picture.size(), QSize(size, size)) << size;
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(picture.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
    MainForm->StartBTN->click();  // the play window, made later, takes it too
    for (QWidget* window : std::initializer_list<QWidget*>{MainForm, GamePlayForm, HiScoreForm, HelpForm,
                                                            AboutForm})
        EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey()) << window->windowTitle().toStdString();
}

TEST_F(StartupTest, DestroysTheWindowsInReverseOrderAndTheTableIsInTheFileAllAlong)
{
    ASSERT_FALSE(QFile::exists(FilePath("HiScores.txt")));
    Start();
    // Missing at start, the file is created with the default table before the menu window can be used.
    ASSERT_TRUE(QFile::exists(FilePath("HiScores.txt")));
    const QByteArray atStart = [&] {
        QFile file(FilePath("HiScores.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    EXPECT_EQ(atStart.count("\r\n"), 40);
    HiScoreForm->AddScore({"Ann", "5000", "", ""});
    EXPECT_EQ(TableInFile(FilePath("HiScores.txt")).Entry(1).Name, "Ann") << "the new entry was not saved at once";

    MainForm->StartBTN->click();  // the play window is made
    QStringList destroyed;
    const std::pair<QObject*, const char*> windows[] = {
        {MainForm, "menu"}, {GamePlayForm, "play"}, {HiScoreForm, "scores"}, {HelpForm, "help"}, {AboutForm, "about"}};
    for (auto [window, name] : windows) {
        QObject::connect(window, &QObject::destroyed, [&destroyed, name = QString(name), this] {
            // Note whether the file already held the new entry when each window went.
            const bool saved = TableInFile(FilePath("HiScores.txt")).Entry(1).Name == "Ann";
            destroyed << name + (saved ? "+" : "");
        });
    }
    End();

    EXPECT_EQ(destroyed, QStringList({"about+", "help+", "scores+", "play+", "menu+"}));
    EXPECT_FALSE(MainForm || GamePlayForm || HiScoreForm || HelpForm || AboutForm);
    const THiScoreObject first = TableInFile(FilePath("HiScores.txt")).Entry(1);
    EXPECT_EQ(first.Name, "Ann");
    EXPECT_EQ(first.Score, "5000");
}

TEST_F(StartupTest, HelpAndAboutShowTheMenuWindowsStarfieldTiledFromTheirTopLeftCorner)
{
    Start();
    const QImage tile = MainForm->Bkgrnd->Picture();
    ASSERT_EQ(tile.size(), QSize(320, 240));
    EXPECT_EQ(tile, StarfieldTile().convertToFormat(tile.format()));

    for (TInfoForm* form : std::initializer_list<TInfoForm*>{HelpForm, AboutForm}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        EXPECT_EQ(form->Bkgrnd->Picture(), tile);
        // Stretched over the whole panel, which fills the window.
        EXPECT_EQ(form->Bkgrnd->geometry(), form->Panel1->rect());
        EXPECT_EQ(form->Panel1->geometry(), form->rect());
        const QImage drawn = form->Bkgrnd->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), form->size());
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != tile.pixel(x % tile.width(), y % tile.height());
        EXPECT_EQ(differing, 0);
    }
}

// The ways of closing the menu window, each of which ends the program.
struct CloseRoute {
    const char* name;
    std::function<void()> close;
};

class ClosingTheMenuWindow : public StartupTest, public ::testing::WithParamInterface<CloseRoute> {};

TEST_P(ClosingTheMenuWindow, EndsTheMessageLoopEvenWithOtherWindowsOpen)
{
    Start();
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    PrepareApplication();  // as the program runs

    bool loopRanOn = false;
    QTimer::singleShot(0, [] {
        // Closing the other windows only hides them; the loop keeps running.
        MainForm->StartBTN->click();
        MainForm->HelpBtn->click();
        MainForm->AboutBtn->click();
        GamePlayForm->close();
        HelpForm->close();
        AboutForm->close();
        MainForm->StartBTN->click();
        MainForm->HelpBtn->click();
    });
    QTimer::singleShot(100, [&] {
        loopRanOn = true;
        ASSERT_TRUE(GamePlayForm->isVisible() && HelpForm->isVisible());
        GetParam().close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(10000);

    const int exitCode = RunMessageLoop();
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    EXPECT_TRUE(loopRanOn);
    EXPECT_EQ(exitCode, 0) << "the loop did not end when the menu window was closed";
    EXPECT_FALSE(MainForm->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ClosingTheMenuWindow,
    ::testing::Values(CloseRoute{"ExitButton", [] { QTest::mouseClick(MainForm->ExitBtn, Qt::LeftButton); }},
                      CloseRoute{"FileExit", [] { MainForm->ExitMemuItem->trigger(); }},
                      CloseRoute{"CloseBox", [] { MainForm->close(); }},
                      // The end of the desktop session: the session manager has the application quit.
                      CloseRoute{"SessionEnd", [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); }}),
    [](const ::testing::TestParamInfo<CloseRoute>& info) { return std::string(info.param.name); });

}  // namespace
