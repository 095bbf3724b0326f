// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/widgets/Background.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/ColorButton.h"
#include "scores/HiScoreFile.h"
#include "scores/HiScoreForm.h"
#include "support/TestEnvironment.h"

namespace {
QByteArray DefaultFileBytes()
{
    THiScoreTable table;
    table.Clear();
    return HiScoreFileText(table);
}

THiScoreTable PlayedTable()
{
    THiScoreTable table;
    table.Clear();
    table.Add({"Ann", "1500", "", ""}, "3/5/24", "3:04:05 PM");
    table.Add({"Bob", "650", "", ""}, "3/6/24", "9:00:00 AM");
    return table;
}

// Each test runs in a fresh working directory, where the window finds its "HiScores.txt".
class HiScoreFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        RecordedErrors().clear();
    }

    void TearDown() override
    {
        form.reset();
        SetConfirmAnswerer(nullptr);
        QDir::setCurrent(oldDir);
        RecordedErrors().clear();
    }

    void Create() { form = std::make_unique<THiScoreForm>(); }

    QByteArray FileBytes() const
    {
        QFile file(dir.filePath(HiScoreFileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteFile(const QByteArray& bytes) const
    {
        QFile file(dir.filePath(HiScoreFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The columns as the player sees them, one list per column.
    static QStringList Lines(const QPlainTextEdit* column) { return column->toPlainText().split('\n'); }

    void ExpectColumnsShow(const THiScoreTable& table) const
    {
        QStringList names, scores, dates, times;
        for (int rank = 1; rank <= 10; ++rank) {
            names << table.Entry(rank).Name;
            scores << table.Entry(rank).Score;
            dates << table.Entry(rank).Date;
            times << table.Entry(rank).Time;
        }
        EXPECT_EQ(Lines(form->Names), names);
        EXPECT_EQ(Lines(form->Scores), scores);
        EXPECT_EQ(Lines(form->Dates), dates);
        EXPECT_EQ(Lines(form->Times), times);
    }

    static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

    QTemporaryDir dir;
    QString oldDir;
    std::unique_ptr<THiScoreForm> form;
};
}  // namespace

TEST_F(HiScoreFormTest, MissingFileIsCreatedWithTheDefaultTable)
{
    Create();
    EXPECT_EQ(FileBytes(), DefaultFileBytes());
    THiScoreTable defaults;
    defaults.Clear();
    EXPECT_EQ(form->Table(), defaults);
    ExpectColumnsShow(defaults);
    EXPECT_EQ(HiScoreForm, form.get());
    EXPECT_FALSE(form->isVisible());  // created hidden
    EXPECT_TRUE(RecordedErrors().isEmpty());
}

TEST_F(HiScoreFormTest, ColumnsShowTheLoadedFileRankOneOnTop)
{
    WriteFile(HiScoreFileText(PlayedTable()));
    Create();
    EXPECT_EQ(form->Table(), PlayedTable());
    ExpectColumnsShow(PlayedTable());
    EXPECT_EQ(form->Entries(1).Name, "Ann");
    EXPECT_EQ(form->Entries(6).Name, "Bob");
    EXPECT_EQ(form->RankOf(700), 6);  // below the 700 it ties
    EXPECT_EQ(form->RankOf(701), 5);
}

// Saved at once, so that a crash, a kill or a lost display later in the run costs nothing.
TEST_F(HiScoreFormTest, NewEntryIsShownAtItsRankAndSavedAtOnce)
{
    Create();
    form->AddScore({"Cleo", "850", "ignored", "ignored"});
    EXPECT_EQ(Lines(form->Names)[2], "Cleo");
    EXPECT_EQ(Lines(form->Scores)[2], "850");
    EXPECT_EQ(Lines(form->Scores)[9], "200");  // the old tenth (100) is gone
    EXPECT_NE(form->Entries(3).Date, "ignored");
    EXPECT_FALSE(form->Entries(3).Date.isEmpty());
    EXPECT_FALSE(form->Entries(3).Time.isEmpty());
    EXPECT_EQ(FileBytes(), HiScoreFileText(form->Table()));
}

// A table nobody changed is not written: a run as another user, or in a folder that may not be written,
// leaves the file as it was and says nothing.
TEST_F(HiScoreFormTest, AnUnchangedTableIsNotWrittenAtTheEnd)
{
    WriteFile(HiScoreFileText(PlayedTable()));
    Create();
    ASSERT_TRUE(QFile::remove(dir.filePath(HiScoreFileName)));
    EXPECT_TRUE(form->CommitScores());
    form.reset();
    EXPECT_FALSE(QFile::exists(dir.filePath(HiScoreFileName)));
    EXPECT_TRUE(RecordedErrors().isEmpty());
}

TEST_F(HiScoreFormTest, ClearAsksAndOnlyYesClears)
{
    WriteFile(HiScoreFileText(PlayedTable()));
    Create();
    QStringList questions;
    for (const bool answer : {false, true}) {
        SetConfirmAnswerer([&](const QString& question) {
            questions << question;
            return answer;
        });
        Click(form->ClearScoresBtn);
        if (!answer) {
            ExpectColumnsShow(PlayedTable());
        }
    }
    EXPECT_EQ(questions, QStringList(2, "Are you sure you want to Clear the High Scores?"));
    THiScoreTable defaults;
    defaults.Clear();
    ExpectColumnsShow(defaults);
    EXPECT_EQ(FileBytes(), DefaultFileBytes());  // saved as soon as it was confirmed
}

TEST_F(HiScoreFormTest, RealConfirmationBoxKeepsTheWindowOpenAndEscChangesNothing)
{
    ModalWatchdog watchdog;  // fails the test in seconds if the answerer below misses the window
    WriteFile(HiScoreFileText(PlayedTable()));
    Create();
    form->show();
    ProcessEvents(20);
    ASSERT_TRUE(form->isVisible());

    for (const bool yes : {false, true}) {
        bool sawBox = false, formStillShown = false;
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            sawBox = true;
            formStillShown = form->isVisible();
            EXPECT_EQ(box->windowTitle(), "Confirm");
            if (yes)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        Click(form->ClearScoresBtn);
        EXPECT_TRUE(sawBox);
        EXPECT_TRUE(formStillShown);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Entries(1).Name, yes ? "Computer" : "Ann");
    }
}

TEST_F(HiScoreFormTest, OpenWithoutModalityItHidesWhenAnotherWindowTakesTheFocus)
{
    Create();
    form->show();
    ProcessEvents(20);
    ASSERT_TRUE(form->isVisible());

    QWidget menu;  // stands for the menu window being clicked
    menu.setWindowTitle("other");
    menu.show();
    menu.activateWindow();
    ProcessEvents(50);
    EXPECT_FALSE(form->isVisible());

    form->show();  // shown again, with the same content
    ProcessEvents(20);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Entries(1).Name, "Computer");
}

TEST_F(HiScoreFormTest, DoneAndTheCloseBoxHideTheWindow)
{
    Create();
    form->show();
    ProcessEvents(20);
    Click(form->CloseBTN);
    EXPECT_FALSE(form->isVisible());

    form->show();
    ProcessEvents(20);
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(HiScoreFormTest, ModalShowingReturnsWhenClosed)
{
    ModalWatchdog watchdog;  // fails the test in seconds if the answerer below misses the window
    Create();
    struct Step {
        const char* how;
        std::function<void(THiScoreForm*)> close;
    };
    const Step steps[] = {
        {"Done", [](THiScoreForm* f) { Click(f->CloseBTN); }},
        {"close box", [](THiScoreForm* f) { f->close(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        bool wasModal = false, wasVisible = false;
        QTimer::singleShot(50, [&] {
            wasModal = form->isModal() && form->Modal();
            wasVisible = form->isVisible();
            step.close(form.get());
        });
        form->ShowModal();
        EXPECT_TRUE(wasModal);
        EXPECT_TRUE(wasVisible);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->isModal());
    }
}

TEST_F(HiScoreFormTest, ModalShowingOfAnOpenWindowStillWorks)
{
    ModalWatchdog watchdog;  // fails the test in seconds if the answerer below misses the window
    Create();
    form->show();
    ProcessEvents(20);
    bool wasModal = false;
    QTimer::singleShot(50, [&] {
        wasModal = form->isModal() && form->isVisible();
        form->Close();
    });
    form->ShowModal();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(HiScoreFormTest, UnreadableFileIsReportedAndNotOverwrittenAtTheEnd)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(HiScoreFileName));  // exists, but cannot be read
    Create();
    ASSERT_EQ(RecordedErrors().size(), 1);
    EXPECT_TRUE(RecordedErrors()[0].startsWith("Kelvari: Cannot open file HiScores.txt")) << RecordedErrors()[0].toStdString();
    EXPECT_EQ(form->Background->geometry(), form->rect());  // the window still looks whole
    EXPECT_EQ(form->RankOf(0), 0);                          // and the game can ask it every frame
    form.reset();
    EXPECT_EQ(RecordedErrors().size(), 1);  // nothing is written over what could not be read
    EXPECT_TRUE(QFileInfo(dir.filePath(HiScoreFileName)).isDir());
}

// A save that fails is reported once, when it first fails; the changes are tried again at each later
// change and at the end, which gives them up (the program then ends with a failure).
TEST_F(HiScoreFormTest, AFailedSaveIsReportedOnceAndTheEndGivesItsChangesUp)
{
    Create();
    QFile::remove(dir.filePath(HiScoreFileName));
    ASSERT_TRUE(QDir(dir.path()).mkdir(HiScoreFileName));  // the file can no longer be replaced
    form->AddScore({"Dee", "5000", "", ""});
    form->AddScore({"Eve", "4000", "", ""});
    ASSERT_EQ(RecordedErrors().size(), 1);
    EXPECT_TRUE(RecordedErrors()[0].startsWith("Kelvari: Cannot open file HiScores.txt")) << RecordedErrors()[0].toStdString();
    EXPECT_EQ(form->Entries(1).Name, "Dee");  // still shown

    ASSERT_TRUE(QDir(dir.path()).rmdir(HiScoreFileName));  // the fault passes: both entries reach the file
    EXPECT_TRUE(form->SaveChangesNow());
    THiScoreTable saved;
    LoadHiScoreFile(dir.filePath(HiScoreFileName), saved);
    EXPECT_EQ(saved.Entry(1).Name, "Dee");
    EXPECT_EQ(saved.Entry(2).Name, "Eve");

    ASSERT_TRUE(QFile::remove(dir.filePath(HiScoreFileName)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(HiScoreFileName));
    form->AddScore({"Fay", "3000", "", ""});
    EXPECT_EQ(RecordedErrors().size(), 2);  // a new failure after a success is reported again
    EXPECT_FALSE(form->CommitScores());
    form.reset();
    EXPECT_EQ(RecordedErrors().size(), 2);
}

TEST_F(HiScoreFormTest, LongNameStaysOnOneLineAndLongTimeWraps)
{
    THiScoreTable table = PlayedTable();
    table.SetEntry(1, {QString(80, 'W'), "1500", "3/5/24", "10:10:10 in the evening"});
    WriteFile(HiScoreFileText(table));
    Create();
    form->show();
    auto lineCount = [](QPlainTextEdit* column) {
        return column->document()->firstBlock().layout()->lineCount();
    };
    // The columns lay their text out once the window is on the screen.
    QTest::qWaitFor([&] { return lineCount(form->Names) > 0 && lineCount(form->Times) > 0; }, 3000);
    EXPECT_EQ(lineCount(form->Names), 1);
    EXPECT_GT(lineCount(form->Times), 1);

    form->grab().save(QDir::temp().filePath("kelvari-hiscores.png"));  // for a look by eye
}

TEST_F(HiScoreFormTest, ATableFromAWindowsMachineIsShownRightAndLeftUnchangedByteForByte)
{
    // Names typed on Windows, in its code page; the file also ends without the last line end.
    QByteArray bytes = "J\xfcrgen M\xfcller\r\nFran\xe7oise \x80\r\n" + DefaultFileBytes().mid(20);
    bytes.replace("1/1/2000", "31.12.1999").chop(2);
    WriteFile(bytes);
    Create();
    EXPECT_EQ(Lines(form->Names)[0], QStringLiteral("J\u00fcrgen M\u00fcller"));
    EXPECT_EQ(Lines(form->Names)[1], QStringLiteral("Fran\u00e7oise \u20ac"));
    form.reset();  // program end, nothing changed: the file is left exactly as it was
    EXPECT_EQ(FileBytes(), bytes);
}

TEST_F(HiScoreFormTest, AfterAChangeTheWholeTableIsWrittenInUtf8)
{
    QByteArray bytes = DefaultFileBytes();
    bytes.replace(0, 8, "M\xfcller");
    WriteFile(bytes);
    Create();
    form->AddScore({QStringLiteral("Zo\u00eb"), "5000", "", ""});
    const QString date = form->Entries(1).Date, time = form->Entries(1).Time;
    form.reset();
    const QByteArray saved = FileBytes();
    EXPECT_TRUE(saved.startsWith("Zo\xc3\xab\r\nM\xc3\xbcller\r\nComputer\r\n")) << saved.left(40).toStdString();
    THiScoreTable reread;
    ReadHiScoreText(saved, reread);
    EXPECT_EQ(reread.Entry(1), (THiScoreObject{QStringLiteral("Zo\u00eb"), "5000", date, time}));
    EXPECT_EQ(reread.Entry(2).Name, QStringLiteral("M\u00fcller"));
}

TEST_F(HiScoreFormTest, AFifoInTheFilesPlaceIsReportedAtOnceAndLeftAlone)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(HiScoreFileName)).constData(), 0600), 0);
    // The window is created on this thread; should the open block, a writer lets it go after 5 s.
    std::atomic<bool> done = false;
    std::thread rescue([&] {
        for (int i = 0; i < 50 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            const int writer = open(QFile::encodeName(dir.filePath(HiScoreFileName)).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
    });
    QElapsedTimer clock;
    clock.start();
    Create();
    done = true;
    rescue.join();
    EXPECT_LT(clock.elapsed(), 5000) << "the window's creation blocked on the FIFO";
    ASSERT_EQ(RecordedErrors().size(), 1);
    EXPECT_TRUE(RecordedErrors()[0].contains("Cannot open file HiScores.txt")) << RecordedErrors()[0].toStdString();
    EXPECT_EQ(form->Table(), THiScoreTable{});
    RecordedErrors().clear();
    form.reset();
    EXPECT_TRUE(RecordedErrors().isEmpty());  // nothing written over it at the end
    QFileInfo info(dir.filePath(HiScoreFileName));
    EXPECT_FALSE(info.isFile());
}
