// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help and about windows: their texts, pictures and places, the hidden hints behind the "©" sign,
// and their closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "ProgramFixture.h"
#include "platform/widgets/ColorButton.h"
#include "shell/About.h"
#include "shell/FormLabels.h"
#include "shell/Help.h"
#include "shell/MainForm.h"
#include "support/TestEnvironment.h"

namespace {

using HelpAboutTest = ProgramFixture;

// The expected look of one label. The label is held as the address of the form's own pointer, so
// it is read only when ExpectLabels runs and can be tested for null there.
struct LabelCase {
    const char* name;
    QLabel* const* label;
    QString text;
    QPoint place;
    int pixelHeight;
    bool bold;
};

// Every label is yellow (the "©" sign grey), transparent, with its exact text at its place.
void ExpectLabels(const std::vector<LabelCase>& cases)
{
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QLabel* label = *c.label;
        // A null label ends this helper only; the calling test goes on with its remaining checks.
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->pos(), c.place);
        EXPECT_EQ(label->font().bold(), c.bold);
        // Yellow is demanded of every row, so the grey sign must stay out of these tables and is
        // checked by itself in the about window's test.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), LabelYellow);
        EXPECT_FALSE(label->autoFillBackground());
        // A wrapped text may be set a little narrower or smaller to fit its box, never larger.
        if (label->wordWrap())
            EXPECT_LE(label->font().pixelSize(), c.pixelHeight);
        else
            EXPECT_EQ(label->font().pixelSize(), c.pixelHeight);
    }
}

// The whole of a label's text fits inside its box: nothing is cut off.
void ExpectWholeTextShown(const QLabel* label)
{
    // Lays the text out at the label's real width with a height of 100000, far more than it needs.
    // The resulting rectangle then tells the height the wrapped text really takes, with the same
    // alignment and font as on the screen.
    const QRect needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, label->width(), 100000),
                                           Qt::TextWordWrap | int(label->alignment()), label->text());
    EXPECT_LE(needed.height(), label->height()) << label->text().toStdString();
}

// A wrapped text's box as designed; it may grow by a descender's depth so the last line is not cut.
void ExpectWrappedBox(const QLabel* label, QSize designed)
{
    // The width must be exact, because another width would move the line breaks. The height may
    // lie anywhere from the designed one up to that plus one descent.
    EXPECT_EQ(label->width(), designed.width());
    EXPECT_GE(label->height(), designed.height());
    EXPECT_LE(label->height(), designed.height() + QFontMetrics(label->font()).descent());
}

TEST_F(HelpAboutTest, HelpWindowExplainsTheGameAndItsKeys)
{
    THelpForm* f = HelpForm;
    EXPECT_EQ(f->windowTitle(), "Help For Kelvari");
    EXPECT_EQ(f->size(), QSize(385, 296));
    // Equal smallest and largest sizes are what keeps the user from resizing the window.
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    // Texts are compared character by character, spelling and the five leading blanks of the long
    // text included, so a change of wording in the form has to be made here too.
    ExpectLabels({
        {"HelpLabel", &f->HelpLabel, "Kelvari Help", {98, 0}, 28, false},
        {"HelpTextLabel", &f->HelpTextLabel,
         "     In Kelvari you fly around the screen blowing up asteroids. You have unlimted missles but only 5 "
         "ships. You try to blow up as my astoids as you can.",
         {0, 34}, 15, false},
        {"UpLabel", &f->UpLabel, "Move Faster", {153, 84}, 15, false},
        {"LeftLabel", &f->LeftLabel, "Turn Left", {69, 153}, 15, false},
        {"RightLabel", &f->RightLabel, "Turn Right", {251, 153}, 15, false},
        {"DownLabel", &f->DownLabel, "Move Slower/Backward", {118, 182}, 15, false},
        {"FireLabel", &f->FireLabel, "Fire Missle", {157, 222}, 15, false},
    });
    ExpectWrappedBox(f->HelpTextLabel, {385, 51});
    // Stricter than ExpectLabels, which accepts a smaller font for any wrapped text: here the full
    // 15 pixels must have been kept.
    EXPECT_EQ(f->HelpTextLabel->font().pixelSize(), 15) << "only the descenders were short of room";
    EXPECT_TRUE(f->HelpTextLabel->wordWrap());
    ExpectWholeTextShown(f->HelpTextLabel);
    EXPECT_EQ(f->CloseBTN->text(), "Done");
    EXPECT_EQ(f->CloseBTN->geometry(), QRect(125, 247, 124, 36));
    EXPECT_TRUE(f->CloseBTN->font().bold());
    EXPECT_EQ(f->CloseBTN->font().pixelSize(), 15);
}

TEST_F(HelpAboutTest, HelpPicturesAreLaidOutLikeTheArrowKeysWithTheirWhiteLeftOut)
{
    // The control's box and the picture's own size are kept apart, since a 37 by 37 box holds a
    // picture of 30 by 30.
    struct PictureCase {
        const char* name;
        QLabel* picture;
        QRect box;
        QSize size;
    };
    const THelpForm* f = HelpForm;
    // Up sits straight above Down at x 167, and Left and Right flank Down in the row at y 143, 39
    // and 40 pixels to its sides.
    const PictureCase cases[] = {
        {"UpImage", f->UpImage, {167, 103, 37, 37}, {30, 30}},
        {"LeftImage", f->LeftImage, {128, 143, 37, 37}, {30, 30}},
        {"DownImage", f->DownImage, {167, 143, 37, 37}, {30, 30}},
        {"RightImage", f->RightImage, {207, 143, 37, 37}, {30, 30}},
        {"SpaceBarImage", f->SpaceBarImage, {136, 207, 100, 10}, {100, 10}},
    };
    QImage up;
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.picture->geometry(), c.box);
        const QImage image = c.picture->pixmap().toImage();
        EXPECT_EQ(image.size(), c.size);
        // The bottom left pixel stands for the background: an alpha of 0 there means that the
        // white was made transparent.
        EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), 0) << "white is left out";
        // Placed at the top left, a 30 pixel arrow leaves the 7 spare pixels of its box on the
        // right and at the bottom.
        EXPECT_EQ(c.picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
        if (QString(c.name) == "UpImage")
            up = image;
    }
    // Each arrow points its own way: the up arrow turned by a quarter, a half and three quarters.
    const QImage left = f->LeftImage->pixmap().toImage(), down = f->DownImage->pixmap().toImage();
    // QTransform turns clockwise on the screen, so 90 degrees makes the up arrow point right and
    // 270 makes it point left. Quarter turns only move pixels, so the images can be compared for
    // exact equality.
    const QImage right = f->RightImage->pixmap().toImage();
    EXPECT_EQ(left, up.transformed(QTransform().rotate(270)));
    EXPECT_EQ(down, up.transformed(QTransform().rotate(180)));
    EXPECT_EQ(right, up.transformed(QTransform().rotate(90)));
    // The tip of the up arrow is at the top: more of the arrow in the top row of drawn pixels than below.
    auto drawnInRow = [&up](int y) {
        // Counts the pixels of one row that are not fully transparent; each comparison adds 0 or
        // 1.
        int n = 0;
        for (int x = 0; x < up.width(); ++x)
            n += qAlpha(up.pixel(x, y)) != 0;
        return n;
    };
    // Row 4 is near the tip and must hold fewer drawn pixels than row 14, so the arrow widens
    // downwards. Without this, a set of pictures all turned the wrong way would still pass the
    // comparisons above.
    EXPECT_LT(drawnInRow(4), drawnInRow(14));
}

TEST_F(HelpAboutTest, AboutWindowNamesTheGameItsAuthorVersionAndYear)
{
    TAboutForm* f = AboutForm;
    EXPECT_EQ(f->windowTitle(), "About Kelvari");
    EXPECT_EQ(f->size(), QSize(303, 240));
    // The blurb and the hints have nearly the same place, y 102 and y 98, because they take turns
    // there. Both are checked here without regard to which one is visible.
    ExpectLabels({
        {"TitleLabel", &f->TitleLabel, "Kelvari", {0, 0}, 28, true},
        {"VersionLabel", &f->VersionLabel, "1.0", {0, 52}, 15, false},
        {"YearLabel", &f->YearLabel, "2000", {0, 68}, 15, false},
        {"AboutLabel", &f->AboutLabel,
         "  This was my first spirte game.  Have Fun with it. Try Beating a friends score.", {3, 102}, 15, false},
        {"CheatLabel", &f->CheatLabel,
         "Cheats: There are no cheats, but some very nice hints. When are dead, if a missle destorys the last "
         "asteroid you don't lose a life. When you are exploding you can still shot, and if you hit an asteroid "
         "you re-explode.",
         {3, 98}, 15, false},
    });
    EXPECT_TRUE(f->NameLabel->text().startsWith("By: "));
    // "By: " is four characters long, so a longer text means that a name really follows. The name
    // itself is not fixed by the test.
    EXPECT_GT(f->NameLabel->text().size(), 4);
    EXPECT_EQ(f->NameLabel->font().pixelSize(), 20);
    // The alignment is tested as a flag, so a vertical alignment set beside it does not matter.
    for (QLabel* centred : {f->TitleLabel, f->NameLabel, f->VersionLabel, f->YearLabel}) {
        EXPECT_EQ(centred->width(), 300);
        EXPECT_TRUE(centred->alignment() & Qt::AlignHCenter);
    }
    for (QLabel* text : {f->AboutLabel, f->CheatLabel}) {
        ExpectWrappedBox(text, {300, 86});
        EXPECT_TRUE(text->wordWrap());
        ExpectWholeTextShown(text);
    }
    // The sign is given by its code, 169, and so does not depend on the encoding of the source.
    EXPECT_EQ(f->CheateShowLabel->text(), QString(QChar(169)));
    EXPECT_EQ(f->CheateShowLabel->geometry(), QRect(286, 217, 11, 16));
    EXPECT_EQ(f->CheateShowLabel->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_TRUE(f->CheateShowLabel->font().bold());
    EXPECT_EQ(f->CloseBTN->text(), "Done");
    EXPECT_EQ(f->CloseBTN->geometry(), QRect(85, 193, 123, 36));
}

TEST_F(HelpAboutTest, TheCopyrightSignSwapsTheBlurbForTheHintsAndBack)
{
    // The window has to be open first: in a hidden window isVisible is false for both labels, and
    // the check inside showing would fail.
    MainForm->AboutBtn->click();
    ProcessEvents();
    TAboutForm* f = AboutForm;
    // Names the text on show and at the same time checks that the two labels never agree, neither
    // both visible nor both hidden.
    auto showing = [f] {
        EXPECT_NE(f->AboutLabel->isVisible(), f->CheatLabel->isVisible()) << "exactly one text is shown";
        return f->CheatLabel->isVisible() ? "hints" : "blurb";
    };
    EXPECT_STREQ(showing(), "blurb");
    QTest::mouseClick(f->CheateShowLabel, Qt::LeftButton);
    EXPECT_STREQ(showing(), "hints");
    QTest::mouseClick(f->CheateShowLabel, Qt::LeftButton);
    EXPECT_STREQ(showing(), "blurb");

    // A press that is let go outside the sign is no click.
    QTest::mousePress(f->CheateShowLabel, Qt::LeftButton);
    // The sign is 11 by 16 pixels, so the point (40, 40) lies well outside it although the release
    // is still delivered to the label.
    QTest::mouseRelease(f->CheateShowLabel, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_STREQ(showing(), "blurb");

    // Closed with the hints shown, the window shows them again when it is opened next.
    QTest::mouseClick(f->CheateShowLabel, Qt::LeftButton);
    QTest::mouseClick(f->CloseBTN, Qt::LeftButton);
    ProcessEvents();
    // Closing hides the form without destroying it, so f stays valid and the label's state lasts
    // until the next opening.
    EXPECT_FALSE(f->isVisible());
    MainForm->AboutBtn->click();
    ProcessEvents();
    ASSERT_TRUE(f->isVisible());
    EXPECT_STREQ(showing(), "hints");
}

// One way to close one window. The window is given as a function because the parameters are built
// before the tests run; calling it inside the test reads the form pointer at that time.
struct CloseCase {
    const char* name;
    std::function<TInfoForm*()> window;
    bool viaButton;
};

// Joins the fixture that sets up the program with the parameter, so each case is a test of its own
// with its own setup.
class InfoWindowClosing : public ProgramFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InfoWindowClosing, HidesTheWindowOrEndsItsModalShowing)
{
    TInfoForm* window = GetParam().window();
    // Used in both halves below, so each way of closing is tried on the window opened plainly and
    // then on the same window shown modally.
    auto close = [&] {
        if (GetParam().viaButton)
            QTest::mouseClick(window->CloseBTN, Qt::LeftButton);
        else
            window->close();  // the close box
    };
    // Opened without modality.
    window->show();
    ProcessEvents();
    close();
    ProcessEvents();
    EXPECT_FALSE(window->isVisible());
    // Closing an information window must leave the menu window, and with it the program, in place.
    EXPECT_TRUE(MainForm->isVisible());

    // Shown modally: the other windows wait until it is closed.
    bool modal = false;
    // ShowModal comes back only after the window is closed, so whatever must be seen while it is
    // open has to be checked and closed from the second function. What it learns is kept in modal
    // and tested afterwards.
    const bool returned = WhileModal(window, [window] { window->ShowModal(); }, [&] {
        // Qt reports the modal window as a QWindow, so it is compared with the widget's window
        // handle and not with the widget.
        modal = window->isVisible() && QGuiApplication::modalWindow() == window->windowHandle();
        close();
    });
    EXPECT_TRUE(returned);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(window->isVisible());
    // The modality has to be undone after closing, or the next plain show would block the other
    // windows.
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
}

// Each of the two windows is closed by its button and by the close box. The last function turns
// the row's name into the test's name, so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Ways, InfoWindowClosing,
    ::testing::Values(CloseCase{"HelpDone", [] { return (TInfoForm*)HelpForm; }, true},
                      CloseCase{"HelpCloseBox", [] { return (TInfoForm*)HelpForm; }, false},
                      CloseCase{"AboutDone", [] { return (TInfoForm*)AboutForm; }, true},
                      CloseCase{"AboutCloseBox", [] { return (TInfoForm*)AboutForm; }, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
