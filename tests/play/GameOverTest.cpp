// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "game/PlayerSprite.h"
#include "platform/widgets/Boxes.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "scores/HiScoreForm.h"
#include "support/TestEnvironment.h"
#include "support/TextTestSupport.h"

namespace {
// Follows a game from its last tick to rest: the closing texts, the name box, the entry in the
// score table and the showing of that table. GameOverTick sets the state and runs one timer tick,
// during which all of this happens before the call returns. Whatever is true only in the middle of
// the tick is therefore recorded by the callback from AnswerName and by the fixture, and checked
// afterwards. The score table and the answer must be in place before the tick.
class GameOverTest : public TextFixture {
protected:
    // The name box answered by the test: records what it was asked and when.
    void AnswerName(bool ok, const QString& name)
    {
        // The lambda stores into members of the fixture because it runs inside the tick. It reads
        // value as the proposed name before overwriting it with the answer, and the returned flag
        // stands for OK or Cancel.
        SetInputAnswerer([this, ok, name](const QString& prompt, QString& value) {
            ++asked;
            askedPrompt = prompt;
            defaultName = value;
            soundsWhenAsked = sounds;
            // The grab is taken while the question is open, so it shows what the player sees
            // behind the box, not the state after the tick.
            gameOverShownWhenAsked = HoldsColour(form->DXDraw->grab().toImage(), QRect(200, 200, 200, 34), QColor(255, 0, 0));
            value = name;
            return ok;
        });
    }
    // Ends the game as the frame loop does: one tick of the game-over state.
    void GameOverTick(int score)
    {
        // The score must be set before the tick, which both draws it and compares it with the
        // table.
        form->World->Score = score;
        form->World->GameState = gsGameOver;
        form->DXTimerTimer(0);
    }

    int asked = 0;
    QString askedPrompt;
    // Not empty, so that an empty proposed name can be told from a box that never opened.
    QString defaultName = "unset";
    QStringList soundsWhenAsked;
    bool gameOverShownWhenAsked = false;
};

// Gives control over the one entry that decides whether a score qualifies. The score is text, so
// that one that is no number can be tried too.
THiScoreTable WithTenth(const QString& score)
{
    THiScoreTable table;
    table.Clear();
    table.SetEntry(10, {"Last", score, "1/1/2000", "12:00AM"});
    return table;
}

int RankNamed(const THiScoreForm& scores, const QString& name)
{
    for (int rank = 1; rank <= 10; ++rank)
        if (scores.Entries(rank).Name == name)
            return rank;
    // Ranks run from 1 to 10, which leaves 0 free to mean that the name is not in the table.
    return 0;
}

// Where a new score belongs: in front of the first entry with a lower score.
int ExpectedRank(const THiScoreTable& table, int score)
{
    // The strict comparison puts a new score behind equal ones: with 600, 500, 400 in the table,
    // another 500 takes the place of the 400. Text that is no number converts to 0.
    for (int rank = 1; rank <= 10; ++rank)
        if (table.Entry(rank).Score.toInt() < score)
            return rank;
    return 0;
}

// A visible name box, if one is open.
QInputDialog* OpenNameBox()
{
    // The box is created inside the program, so the test can find it only among the application's
    // top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QInputDialog*>(w); box && box->isVisible())
            return box;
    return nullptr;
}
}  // namespace

TEST_F(GameOverTest, FrameWritesTitleAndScoreOverTheLastPicture)
{
    CreateScores();
    AnswerName(false, "");
    QImage& picture = BlankSurface();
    for (int y = 0; y < picture.height(); ++y)  // a picture with something in it, not a cleared surface
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, 40, y % 256));
    // A copy, since picture refers to the surface itself and the tick is about to draw on it.
    const QImage lastFrame = picture.copy();

    GameOverTick(100);

    // Comparing the whole picture also proves that nothing outside the two texts was touched.
    const QImage expected = WithTexts(lastFrame, {{200, 200, 24, QColor(255, 0, 0), "Game Over"},
                                                  {200, 235, 24, QColor(0, 128, 0), "Score:100"}});
    EXPECT_TRUE(form->DXDraw->FrontBuffer() == expected);  // presented at the end of the tick
    EXPECT_TRUE(HoldsColour(form->DXDraw->FrontBuffer(), QRect(200, 200, 200, 34), QColor(255, 0, 0)));
    EXPECT_TRUE(HoldsColour(form->DXDraw->FrontBuffer(), QRect(200, 235, 200, 34), QColor(0, 128, 0)));
    // In whole pixels of their colours, none blended with the picture beneath.
    EXPECT_EQ(MixedPixels(form->DXDraw->FrontBuffer(), lastFrame, QRect(200, 200, 250, 34), QColor(255, 0, 0)), 0);
    EXPECT_EQ(MixedPixels(form->DXDraw->FrontBuffer(), lastFrame, QRect(200, 235, 250, 34), QColor(0, 128, 0)), 0);
    EXPECT_EQ(form->World->GameState, gsStopped);
    EXPECT_FALSE(form->DXTimer->Enabled());
}

TEST_F(GameOverTest, OnlyAScoreAboveTheTenthIsEntered)
{
    struct Case {
        QString tenth;
        int score;
        bool entered;
    };
    // The limit is tested from both sides, with scores equal to the tenth and 100 above it.
    const Case cases[] = {
        {"100", 0, false},
        {"100", 100, false},  // a tie with the tenth does not qualify
        {"100", 200, true},
        {"300", 300, false},
        {"300", 400, true},
        {"abc", 0, false},  // a tenth score that is no number counts as 0; the game still comes to rest
        {"abc", 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenth.toStdString() + " / " + std::to_string(c.score));
        // The old form is destroyed before the next is built, so no case sees the names or scores
        // entered by the one before.
        scores.reset();
        CreateScores(WithTenth(c.tenth));
        // A copy taken before the tick: the expected rank has to be worked out from the table
        // without the new entry.
        const THiScoreTable before = scores->Table();
        asked = 0;
        modalShowings = 0;
        sounds.clear();
        AnswerName(true, "Kim");

        GameOverTick(c.score);

        // Question, showing and tune go together: a score that does not qualify must cause none of
        // them.
        EXPECT_EQ(asked, c.entered ? 1 : 0);
        EXPECT_EQ(modalShowings, c.entered ? 1 : 0);
        EXPECT_EQ(sounds, c.entered ? QStringList{"HighScore"} : QStringList{});
        if (c.entered)
            EXPECT_EQ(RankNamed(*scores, "Kim"), ExpectedRank(before, c.score));
        else
            EXPECT_TRUE(scores->Table() == before);
        EXPECT_EQ(form->World->GameState, gsStopped);
        EXPECT_FALSE(form->DXTimer->Enabled());
        EXPECT_TRUE(RecordedErrors().isEmpty());
    }
}

TEST_F(GameOverTest, HighScorePlaysTheTuneAsksTheNameRecordsItAndShowsTheTable)
{
    CreateScores();
    AnswerName(true, "  Ada Lovelace ");
    GameOverTick(950);

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedPrompt, QString("Enter Your Name:"));
    EXPECT_EQ(defaultName, QString(""));
    EXPECT_EQ(soundsWhenAsked, QStringList{"HighScore"});  // the tune starts before the box opens
    EXPECT_TRUE(gameOverShownWhenAsked);                   // behind the box: the final score
    // 950 lies between 1000 and 900, so it takes rank 2 and moves the 900 down to rank 3.
    const THiScoreObject& entry = scores->Entries(2);
    EXPECT_EQ(entry.Name, QString("  Ada Lovelace "));  // as typed, blanks included
    EXPECT_EQ(entry.Score, QString("950"));
    EXPECT_FALSE(entry.Date.isEmpty());
    EXPECT_FALSE(entry.Time.isEmpty());
    EXPECT_EQ(scores->Entries(3).Score, QString("900"));
    EXPECT_EQ(modalShowings, 1);
    EXPECT_TRUE(shownVisible);
    EXPECT_EQ(soundsWhenShown, QStringList{"HighScore"});
    EXPECT_FALSE(scores->isVisible());  // closed again before the entry returned
    EXPECT_EQ(form->World->GameState, gsStopped);
}

// Cancelling discards only the name. The score is entered all the same, and the text typed before
// must not turn up in the table.
TEST_F(GameOverTest, CancelledNameBoxRecordsTheScoreWithoutAName)
{
    CreateScores();
    AnswerName(false, "typed, then cancelled");
    GameOverTick(1200);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(scores->Entries(1).Name, QString(""));
    EXPECT_EQ(scores->Entries(1).Score, QString("1200"));
    EXPECT_EQ(scores->Entries(2).Score, QString("1000"));
    EXPECT_EQ(modalShowings, 1);
    EXPECT_EQ(form->World->GameState, gsStopped);
}

TEST_F(GameOverTest, NoTuneWhileSoundIsOff)
{
    CreateScores();
    form->SoundMenuItem->setChecked(false);
    AnswerName(true, "Quiet");
    GameOverTick(500);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(sounds.isEmpty());
    // The table holds 500 at rank 6 already, and an equal score goes behind it.
    EXPECT_EQ(scores->Entries(7).Name, QString("Quiet"));  // below the equal 500
}

TEST_F(GameOverTest, RealNameBoxTakesAtMost255CharactersAndEscGivesNoName)
{
    struct Case {
        bool accept;
        QString expectedName;
    };
    const Case cases[] = {{true, QString(255, 'x')}, {false, QString()}};
    for (const Case& c : cases) {
        scores.reset();
        CreateScores(TextFixture::DefaultTable());  // not the table the last case saved
        // Without an answerer the real dialog opens, and the tick does not return until it is
        // closed.
        SetInputAnswerer(nullptr);
        QString title, label, startText;
        int maxLength = 0;
        // The typing has to come from a timer, because the test itself is held up inside the tick
        // while the box is open. The dialog's own event loop keeps the timer running.
        QTimer typist;
        typist.setInterval(5);
        QObject::connect(&typist, &QTimer::timeout, [&] {
            QInputDialog* box = OpenNameBox();
            if (!box)
                return;
            // Stopped before typing, so that a further timeout cannot type into the box again.
            typist.stop();
            title = box->windowTitle();
            label = box->labelText();
            startText = box->textValue();
            auto* field = box->findChild<QLineEdit*>();
            // A failed assertion here leaves only the lambda, not the test.
            ASSERT_NE(field, nullptr);
            maxLength = field->maxLength();
            // 300 keys are sent, 45 more than the field accepts, so the entered name shows the
            // limit at work.
            QTest::keyClicks(field, QString(300, 'x'));
            QTest::keyClick(field, c.accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        typist.start();
        GameOverTick(5000);

        EXPECT_EQ(title, QString("New High Score"));
        EXPECT_EQ(label, QString("Enter Your Name:"));
        EXPECT_EQ(startText, QString(""));
        EXPECT_EQ(maxLength, 255);
        EXPECT_EQ(scores->Entries(1).Name, c.expectedName);
        EXPECT_EQ(scores->Entries(1).Score, QString("5000"));
        EXPECT_EQ(OpenNameBox(), nullptr);
        EXPECT_EQ(form->World->GameState, gsStopped);
    }
}

// Unlike the other tests, this one reaches the game-over state through play, then runs the closing
// tick and starts again.
TEST_F(GameOverTest, LastShipLostEndsTheGameAndStartThenAsksNothing)
{
    CreateScores();
    AnswerName(true, "Zed");
    int confirmations = 0;
    SetConfirmAnswerer([&](const QString&) { ++confirmations; return true; });

    form->StartMenuItemClick();
    // The first frame is the empty level 0 and the second brings level 1, so that there is a ship
    // to lose.
    PlayFrames(2);
    form->World->Lives = 1;
    form->World->Score = 700;
    auto* ship = FirstOf<TPlayerSprite>();
    ASSERT_NE(ship, nullptr);
    ship->MarkDead();
    // The ship's sprite and the world's flag are set together, as the loss of the last ship needs
    // both to agree.
    form->World->PlayerAlive = false;
    form->World->MissileCount = 0;
    // This frame only notices the end and clears the sprites; the texts and the name box follow in
    // the next tick.
    PlayFrames(1);
    ASSERT_EQ(form->World->GameState, gsGameOver);
    EXPECT_EQ(form->World->SpriteEngine.Engine.Count(), 0);

    form->DXTimerTimer(0);
    EXPECT_EQ(form->World->GameState, gsStopped);
    EXPECT_FALSE(form->DXTimer->Enabled());
    // The table has 700 at rank 4, so an equal score comes in at rank 5.
    EXPECT_EQ(scores->Entries(5).Name, QString("Zed"));
    EXPECT_EQ(modalShowings, 1);
    EXPECT_TRUE(HoldsColour(form->DXDraw->FrontBuffer(), QRect(200, 200, 200, 34), QColor(255, 0, 0)));
    EXPECT_EQ(form->World->Score, 700);  // kept until the next game

    sounds.clear();
    form->StartMenuItemClick();
    // The finished game is at rest, so there is nothing to restart and no question to ask.
    EXPECT_EQ(confirmations, 0);
    EXPECT_EQ(form->World->GameState, gsPlaying);
    EXPECT_EQ(form->World->Score, 0);
    EXPECT_EQ(sounds, QStringList{"LevelDone"});
}
