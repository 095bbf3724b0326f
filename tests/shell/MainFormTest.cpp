// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The menu window: its look, its menu, and the windows its commands open.
#include <gtest/gtest.h>

#include <QStyle>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include "ProgramFixture.h"
#include "platform/widgets/Background.h"
#include "platform/widgets/ColorButton.h"
#include "platform/app/DXTimer.h"
#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"
#include "shell/About.h"
#include "shell/Help.h"
#include "shell/MainForm.h"
#include "support/TestEnvironment.h"

namespace {

using MainFormTest = ProgramFixture;

// A control's place counted from the inner corner of the panel's sunken border.
QRect PlaceOnPanel(const QWidget* control)
{
    // The panel is 393 by 301 and its contents 389 by 297, so the border takes 2 pixels on each
    // side: a control at (110, 189) is reported as (108, 187). Taking the border from the panel
    // keeps the expected places free of it.
    return control->geometry().translated(-MainForm->MainPanel->contentsRect().topLeft());
}

TEST_F(MainFormTest, IsAFixedDarkGreyWindowWithItsCaptionAndSunkenPanel)
{
    EXPECT_EQ(MainForm->windowTitle(), "Menu For Kelvari");
    EXPECT_EQ(MainForm->MainPanel->size(), QSize(393, 301));
    EXPECT_EQ(MainForm->MainPanel->contentsRect().size(), QSize(389, 297));
    EXPECT_EQ(MainForm->MainPanel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(MainForm->minimumSize(), MainForm->maximumSize()) << "the window cannot be resized";
    const Qt::WindowFlags flags = MainForm->windowFlags();
    // Minimise and close are offered but not maximise, which would go against the fixed size.
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(MainForm->palette().color(QPalette::Window), QColor(64, 64, 64));
    // The menu window has to be the active one after start-up, since key presses and shortcuts go
    // to the active window.
    EXPECT_EQ(QApplication::activeWindow(), MainForm);
}

// The expected look of one button. It is named by a pointer to member, so the row does not touch
// the form and the button is looked up through MainForm when the row is checked.
struct ButtonCase {
    const char* caption;
    TColor95Button* TMainForm::*button;
    QRect place;
    int pixelHeight;
    bool bold;
};

TEST_F(MainFormTest, ButtonsCarryTheirCaptionsPlacesAndFonts)
{
    // Places are counted inside the panel's border, as PlaceOnPanel returns them, and must not be
    // compared with a button's raw geometry.
    const ButtonCase cases[] = {
        {"Play", &TMainForm::StartBTN, {108, 187, 174, 36}, 20, true},
        {"About", &TMainForm::AboutBtn, {15, 226, 92, 31}, 15, false},
        {"High Scores", &TMainForm::HighScoresBtn, {118, 226, 154, 31}, 15, false},
        {"Help", &TMainForm::HelpBtn, {281, 226, 92, 31}, 15, false},
        {"Exit", &TMainForm::ExitBtn, {133, 261, 123, 31}, 14, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const TColor95Button* button = MainForm->*c.button;
        EXPECT_EQ(button->text(), c.caption);
        EXPECT_EQ(PlaceOnPanel(button), c.place);
        EXPECT_EQ(button->font().pixelSize(), c.pixelHeight);
        EXPECT_EQ(button->font().bold(), c.bold);
        EXPECT_TRUE(button->isVisible());
    }
}

TEST_F(MainFormTest, PicturesLieOverTheStarfieldAndTheTitleStrip)
{
    EXPECT_EQ(PlaceOnPanel(MainForm->Bkgrnd), QRect(0, 0, 389, 297));
    // The picture keeps its own 320 by 240 pixels although the control showing it is larger, 389
    // by 297.
    EXPECT_EQ(MainForm->Bkgrnd->Picture().size(), QSize(320, 240));

    const TBackground* strip = MainForm->Background;
    EXPECT_EQ(PlaceOnPanel(strip), QRect(17, 0, 355, 105));
    // The strip is 105 pixels tall, so its rows run from 0 to 104 and row 52 is the middle: black
    // at both edges and almost white between them.
    EXPECT_EQ(strip->GradientColorAt(0), QColor(Qt::black));
    EXPECT_EQ(strip->GradientColorAt(104), QColor(Qt::black));
    EXPECT_GE(strip->GradientColorAt(52).lightness(), 250);
    EXPECT_NE(strip->GradientColorAt(30), strip->GradientColorAt(31)) << "bands one pixel tall";

    EXPECT_EQ(PlaceOnPanel(MainForm->Image1), QRect(57, 8, 288, 92));
    EXPECT_EQ(PlaceOnPanel(MainForm->GunImage), QRect(173, 103, 36, 36));
    EXPECT_EQ(PlaceOnPanel(MainForm->ShipImage), QRect(177, 138, 36, 45));
    EXPECT_EQ(MainForm->GunImage->alignment(), Qt::AlignCenter);

    // The strip shows around the title's letters; the starfield around the missile and the ship.
    const QImage menu = MainForm->MainPanel->grab().toImage();
    const QPoint inside = MainForm->MainPanel->contentsRect().topLeft();
    // The title picture begins at (57, 8), so (58, 9) is one pixel inside its corner. The strip
    // begins at y 0, so its colour for row 9 must show through there.
    EXPECT_EQ(menu.pixelColor(inside + QPoint(58, 9)), strip->GradientColorAt(9)) << "title background left out";
    const QImage title = MainForm->Image1->pixmap().toImage();
    EXPECT_EQ(title.size(), QSize(288, 92));
    EXPECT_EQ(qAlpha(title.pixel(0, 91)), 0);
    // More than a tenth of the 288 by 92 pixels, that is over 2649, must be drawn. A picture made
    // wholly transparent by mistake would pass the corner check but not this one.
    int lettering = 0;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x)
            lettering += qAlpha(title.pixel(x, y)) != 0;
    EXPECT_GT(lettering, 288 * 92 / 10) << "the title's letters are drawn";

    const QImage ship = MainForm->ShipImage->pixmap().toImage();
    EXPECT_EQ(qAlpha(ship.pixel(0, ship.height() - 1)), 0);
    // The ship's picture may be smaller than its 36 by 45 box but not larger, or part of it would
    // be cut off.
    EXPECT_LE(ship.width(), 36);
    EXPECT_LE(ship.height(), 45);
    const QImage gun = MainForm->GunImage->pixmap().toImage();
    EXPECT_EQ(gun.size(), QSize(5, 20));
    EXPECT_EQ(qAlpha(gun.pixel(0, 19)), 0);
}

// On a high-density screen the pictures are enlarged by whole pixels, like the starfield, not smoothed.
// Runs where the program's scale is 2 (QT_SCALE_FACTOR=2, registered so by the tests' build).
TEST_F(MainFormTest, PicturesDoubleByWholePixelsOnAScreenOfTwiceTheDensity)
{
    // At another scale the test is reported as skipped, so it does not count as a pass where
    // nothing was compared.
    if (MainForm->devicePixelRatio() != 2)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    for (QLabel* box : {MainForm->Image1, MainForm->GunImage, MainForm->ShipImage}) {
        // Both images are brought to one format, so that their pixel values can be compared
        // directly.
        const QImage picture = box->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage doubled = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(doubled.size(), box->size() * 2);
        // Finds where the label puts its picture, still in unscaled pixels. The 5 by 20 missile
        // centred in its 36 by 36 box starts at y 18 - 10 = 8, which is row 16 of the doubled
        // image.
        const QRect place = QStyle::alignedRect(Qt::LeftToRight, box->alignment(), picture.size(), box->contentsRect());
        int compared = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb source = picture.pixel(x, y);
                // Pixels that are not fully opaque mix with what lies behind them and have no
                // exact colour to compare.
                if (qAlpha(source) != 255)
                    continue;
                // Each opaque pixel must fill a block of two by two with its exact colour: in a
                // picture placed at x 0, column 3 covers columns 6 and 7. Smoothing would blend
                // neighbours at the edges of the blocks.
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        ASSERT_EQ(doubled.pixel(2 * (place.x() + x) + dx, 2 * (place.y() + y) + dy), source)
                            << "picture " << picture.width() << "x" << picture.height() << " at " << x << "," << y;
                ++compared;
            }
        // Guards against an empty pass: with no opaque pixels the loops above would check nothing.
        EXPECT_GT(compared, 40);
    }
}

// The menu bar in the desktop's menu colours, readable, while the window and panel keep their grey.
TEST_F(MainFormTest, MenuBarHasTheStandardColoursOverTheDarkGreyWindow)
{
    QMenuBar* bar = MainForm->menuBar();
    // The expected colours are read from the application's palette for menu bars, so the test
    // holds under whichever desktop colours are in use.
    const QPalette standard = QApplication::palette(bar);
    EXPECT_EQ(bar->palette().color(QPalette::Window), standard.color(QPalette::Window));
    EXPECT_EQ(bar->palette().color(QPalette::WindowText), standard.color(QPalette::WindowText));
    EXPECT_EQ(MainForm->palette().color(QPalette::Window), QColor(64, 64, 64));
    EXPECT_EQ(MainForm->MainPanel->palette().color(QPalette::Window), QColor(64, 64, 64));

    // As drawn: the bar's background is the standard one and its text stands out strongly from it.
    const QImage drawn = bar->grab().toImage();
    // Taken three pixels from the right edge at half height, away from the titles at the left end.
    const QColor background = drawn.pixelColor(drawn.width() - 3, drawn.height() / 2);
    EXPECT_EQ(background, standard.color(QPalette::Window));
    // Looks for the darkest grey level in the left half, where the titles are. On a background of
    // 239, for example, something of 118 or darker must be found for the difference to exceed 120.
    int darkest = 255;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width() / 2; ++x)
            darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
    EXPECT_GT(qGray(background.rgb()) - darkest, 120) << "the menu titles read against the bar";
}

// One expected menu entry. For a separator only the text counts; its shortcut and enabled values
// are never compared.
struct MenuItemCase {
    const char* text;  // "-" for a separator
    QKeySequence shortcut;
    bool enabled;
};

// One menu of the bar with its entries from top to bottom; the order is part of what is tested.
struct MenuCase {
    const char* title;
    std::vector<MenuItemCase> items;
};

TEST_F(MainFormTest, MenuBarHoldsTheMenusInOrderWithGreyEditItems)
{
    // The ampersands are part of the expected texts, as they mark the access keys. An empty key
    // sequence demands that the entry has no shortcut.
    const MenuCase expected[] = {
        {"&File", {{"Play &Game", QKeySequence("Ctrl+G"), true}, {"E&xit", {}, true}}},
        {"&Edit",
         {{"&Undo", QKeySequence("Ctrl+Z"), false},
          {"-", {}, true},
          {"Cu&t", QKeySequence("Ctrl+X"), false},
          {"&Copy", QKeySequence("Ctrl+C"), false},
          {"&Paste", QKeySequence("Ctrl+P"), false},
          {"&Delete", QKeySequence("Ctrl+Del"), false}}},
        {"&Help",
         {{"&Help", QKeySequence("Ctrl+H"), true},
          {"-", {}, true},
          {"&About", {}, true},
          {"High Scores", {}, true}}},
    };
    const QList<QAction*> menus = MainForm->menuBar()->actions();
    // Must stop the test when the count differs, because the loop below indexes the expected array
    // by the menu's position.
    ASSERT_EQ(menus.size(), int(std::size(expected)));
    for (int m = 0; m < menus.size(); ++m) {
        SCOPED_TRACE(expected[m].title);
        EXPECT_EQ(menus[m]->text(), expected[m].title);
        ASSERT_TRUE(menus[m]->menu());
        const QList<QAction*> items = menus[m]->menu()->actions();
        // Stops for the same reason: an extra entry would be looked up past the end of the
        // expected list.
        ASSERT_EQ(items.size(), int(expected[m].items.size()));
        for (int i = 0; i < items.size(); ++i) {
            const MenuItemCase& want = expected[m].items[i];
            SCOPED_TRACE(want.text);
            if (QString(want.text) == "-") {
                EXPECT_TRUE(items[i]->isSeparator());
                continue;
            }
            EXPECT_EQ(items[i]->text(), want.text);
            EXPECT_EQ(items[i]->shortcut(), want.shortcut);
            EXPECT_EQ(items[i]->isEnabled(), want.enabled);
        }
    }
}

// Commands that make a window visible without modality.
struct OpenCase {
    const char* name;
    std::function<void()> command;
    // A function and not a pointer, because the play window's pointer is null until the window is
    // first wanted. It is called again after the command to get the current value.
    std::function<QWidget*()> target;
};

// Gives each command a freshly set up program, so no window opened by one case is still there for
// the next.
class MenuWindowOpens : public ProgramFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MenuWindowOpens, ItsWindowWithoutModality)
{
    // The play window is made only when first wanted.
    ASSERT_FALSE(GetParam().target() && GetParam().target()->isVisible());
    // Must return without waiting for the window to be closed; a modal showing here would hold up
    // the test.
    GetParam().command();
    ProcessEvents();
    QWidget* target = GetParam().target();
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->windowModality(), Qt::NonModal);
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    EXPECT_TRUE(MainForm->isVisible());
    // The menu window stays usable: a second command opens another window beside it.
    MainForm->HelpBtn->click();
    ProcessEvents();
    EXPECT_TRUE(HelpForm->isVisible());
}

// These small functions read the global pointers at the time of the call and give them the common
// type QWidget*, so one table can serve several kinds of form.
QWidget* PlayWindow() { return GamePlayForm; }
QWidget* ScoresWindow() { return HiScoreForm; }
QWidget* HelpWindow() { return HelpForm; }
QWidget* AboutWindow() { return AboutForm; }

// Play, help and about are each reached by their button and by their menu entry. High scores
// appears with its button only, because its menu entry shows the window modally and is tested
// separately below.
INSTANTIATE_TEST_SUITE_P(
    Commands, MenuWindowOpens,
    ::testing::Values(
        OpenCase{"PlayButton", [] { QTest::mouseClick(MainForm->StartBTN, Qt::LeftButton); }, PlayWindow},
        OpenCase{"FilePlayGame", [] { MainForm->PlayGame1->trigger(); }, PlayWindow},
        OpenCase{"HighScoresButton", [] { QTest::mouseClick(MainForm->HighScoresBtn, Qt::LeftButton); }, ScoresWindow},
        OpenCase{"HelpButton", [] { QTest::mouseClick(MainForm->HelpBtn, Qt::LeftButton); }, HelpWindow},
        OpenCase{"HelpHelp", [] { MainForm->Help2->trigger(); }, HelpWindow},
        OpenCase{"AboutButton", [] { QTest::mouseClick(MainForm->AboutBtn, Qt::LeftButton); }, AboutWindow},
        OpenCase{"HelpAbout", [] { MainForm->About1->trigger(); }, AboutWindow}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(MainFormTest, HelpHighScoresShowsTheHighScoreWindowModally)
{
    // Both values start as the failing ones. If the second function never ran, menuBlocked would
    // still be false and playOpened still true, and the checks at the end would report it.
    bool menuBlocked = false, playOpened = true;
    // The trigger does not return while the window is open, so the state during that time is
    // examined in the function passed last.
    const bool returned = WhileModal(HiScoreForm, [] { MainForm->HighScores1->trigger(); }, [&] {
        EXPECT_TRUE(HiScoreForm->isVisible());
        EXPECT_TRUE(HiScoreForm->Modal());
        menuBlocked = QGuiApplication::modalWindow() == HiScoreForm->windowHandle();
        // The menu window's shortcuts do nothing while a window is shown modally.
        ProcessEvents(20);
        EXPECT_EQ(QApplication::activeWindow(), HiScoreForm);
        // The key is sent to the modal window and also straight to the menu window, so neither way
        // may start a game.
        QTest::keyClick(HiScoreForm, Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(MainForm, Qt::Key_G, Qt::ControlModifier);
        ProcessEvents();
        // The play window may not have been made at all, so its pointer is tested before it is
        // used.
        playOpened = GamePlayForm && GamePlayForm->isVisible();
    });
    EXPECT_TRUE(returned) << "the command returns once the window is closed";
    EXPECT_TRUE(menuBlocked);
    EXPECT_FALSE(playOpened);
    EXPECT_FALSE(HiScoreForm->isVisible());
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
}

TEST_F(MainFormTest, PlayWhileThePlayWindowIsOpenChangesNothing)
{
    // The first click makes and shows the play window. Before that GamePlayForm may be null, so
    // the checks on it have to come after.
    MainForm->StartBTN->click();
    ProcessEvents();
    ASSERT_TRUE(GamePlayForm->isVisible());
    // Paused by hand: showing the window again would switch its timer back on.
    GamePlayForm->DXTimer->SetEnabled(false);
    // Button and menu entry are both tried, since either could show the window a second time.
    MainForm->StartBTN->click();
    MainForm->PlayGame1->trigger();
    ProcessEvents();
    EXPECT_TRUE(GamePlayForm->isVisible());
    // The timer still being off is the sign that the window was not shown afresh; visibility alone
    // would not tell the difference.
    EXPECT_FALSE(GamePlayForm->DXTimer->Enabled());
}

// Shortcut keys the focused window does not use itself reach the menu window's menu.
struct ShortcutCase {
    const char* name;
    // Both windows are given as functions, so they are looked up only once the test has set the
    // program up.
    std::function<QWidget*()> focused;
    Qt::Key key;
    std::function<QWidget*()> opened;
};

// A separate setup for each row matters here, because the window to be opened must be closed at
// the start.
class MenuShortcut : public ProgramFixture, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(MenuShortcut, WorksFromTheWindowHoldingTheFocus)
{
    QWidget* focused = GetParam().focused();
    focused->show();
    // Qt delivers shortcuts according to the active window, so being visible is not enough. The
    // check after the wait stops the test if the activation did not take place.
    focused->activateWindow();
    ProcessEvents(20);
    ASSERT_EQ(QApplication::activeWindow(), focused);
    // If the window were open already, the last checks would pass without the key having done
    // anything. For this reason no row presses Ctrl+H in the help window itself.
    ASSERT_FALSE(GetParam().opened() && GetParam().opened()->isVisible());
    QTest::keyClick(focused, GetParam().key, Qt::ControlModifier);
    ProcessEvents();
    QWidget* opened = GetParam().opened();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowModality(), Qt::NonModal);
}

// Ctrl+G is tried from the menu, help, about and high score windows, Ctrl+H from the menu and
// about windows. The first two rows cast MainForm to QWidget* to match the type of the function.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuShortcut,
    ::testing::Values(ShortcutCase{"CtrlGInMenu", [] { return (QWidget*)MainForm; }, Qt::Key_G, PlayWindow},
                      ShortcutCase{"CtrlHInMenu", [] { return (QWidget*)MainForm; }, Qt::Key_H, HelpWindow},
                      ShortcutCase{"CtrlGInHelp", HelpWindow, Qt::Key_G, PlayWindow},
                      ShortcutCase{"CtrlGInAbout", AboutWindow, Qt::Key_G, PlayWindow},
                      ShortcutCase{"CtrlHInAbout", AboutWindow, Qt::Key_H, HelpWindow},
                      ShortcutCase{"CtrlGInHighScores", ScoresWindow, Qt::Key_G, PlayWindow}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

TEST_F(MainFormTest, EditShortcutsDoNothing)
{
    // Counts how often any of the five edit entries fires. They are disabled, and a disabled
    // QAction does not emit triggered, so the count must stay 0.
    int fired = 0;
    for (QAction* item : {MainForm->Undo1, MainForm->Cut1, MainForm->Copy1, MainForm->Paste1, MainForm->Delete1})
        QObject::connect(item, &QAction::triggered, [&fired] { ++fired; });
    // The same five shortcuts the edit menu shows, among them Ctrl+P for Paste, all sent to the
    // menu window that owns them.
    for (Qt::Key key : {Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_P, Qt::Key_Delete})
        QTest::keyClick(MainForm, key, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(fired, 0);
    // The pointer is still null unless something asked for the play window, so this also shows
    // that no key was taken for another command.
    EXPECT_FALSE(GamePlayForm) << "nothing asked for the play window";
    for (QWidget* window : std::initializer_list<QWidget*>{HiScoreForm, HelpForm, AboutForm})
        EXPECT_FALSE(window->isVisible());
}

TEST_F(MainFormTest, ClickingTheMenuWindowHidesOnlyTheHighScoreWindow)
{
    // The help window is opened first as the counterpart: it must survive the activation that
    // hides the high scores.
    MainForm->HelpBtn->click();
    ProcessEvents(20);
    MainForm->HighScoresBtn->click();
    // The high score window is made active first, so that activating the menu window afterwards is
    // a real change. That activation stands for the click; no mouse event is sent.
    HiScoreForm->activateWindow();
    ProcessEvents(20);
    ASSERT_TRUE(HiScoreForm->isVisible());
    MainForm->activateWindow();
    ProcessEvents(20);
    EXPECT_FALSE(HiScoreForm->isVisible());
    EXPECT_TRUE(HelpForm->isVisible());
    // Opened again, it shows the same table.
    MainForm->HighScoresBtn->click();
    ProcessEvents();
    EXPECT_TRUE(HiScoreForm->isVisible());
    // Splitting at line breaks gives ten parts for ten names with nine breaks between them. A
    // break after the last name would make it eleven.
    EXPECT_EQ(HiScoreForm->Names->toPlainText().split('\n').size(), 10);
}

}  // namespace
