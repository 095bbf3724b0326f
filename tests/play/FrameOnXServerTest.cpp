// On a real X server the play window puts its frames in a window of their own through shared memory:
// what the server holds in that window is exactly the frame drawn, after every tick and after the window
// was covered and uncovered; on a screen that enlarges windows twice, every pixel as a 2 x 2 block; on
// one that enlarges them by a fraction, Qt paints the frames instead. The window lives in a second run of this program on the X server (the test
// program itself runs offscreen), which checks the server's pixels and reports through its exit code.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include "platform/DXDraw.h"
#include "platform/DXTimer.h"
#include "platform/NativeFrameView.h"
#include "support/GameFixture.h"
#include "support/TestXServer.h"
#include "support/XServerChild.h"

namespace {
const char* const ChildVariable = "KELVARI_FRAME_CHILD";

void ProcessEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// What the X server holds in the view's window, read back over the same connection: every put sent
// before is carried out by then.
QImage InServer(const TNativeFrameView& view)
{
    return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

std::string Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    QRect around;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                around |= QRect(x, y, 1, 1);
            }
    return std::to_string(count) + " pixels differ within " + std::to_string(around.x()) + "," +
           std::to_string(around.y()) + " " + std::to_string(around.width()) + "x" + std::to_string(around.height());
}

class FrameOnXServerChild : public GameFixture {
protected:
    // The frame as the window should hold it: every pixel a whole block on a screen that enlarges.
    QImage Enlarged(const QImage& frame) const
    {
        const int factor = int(form->devicePixelRatioF());
        return frame.scaled(frame.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs only as part of FrameOnXServer.TheWindowHoldsEveryFrameDrawn";
        GameFixture::SetUp();
        // The server keeps no pixels off its screen: an enlarged window is made small enough to fit.
        if (form->devicePixelRatioF() > 1)
            form->resize(form->screen()->availableSize() * 0.8);
        form->show();
        QElapsedTimer clock;
        clock.start();
        while (!form->windowHandle()->isExposed() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(form->windowHandle()->isExposed()) << "the play window never came on screen";
    }

    void TickAndCompare(int n, const char* when)
    {
        const TNativeFrameView* view = form->DXDraw->FrameView();
        for (int i = 0; i < n; ++i) {
            form->DXTimerTimer(1);
            form->DXTimer->SetEnabled(false);  // only these ticks draw
            QCoreApplication::processEvents();
            ASSERT_NE(view = form->DXDraw->FrameView(), nullptr) << "frames are not put by the view";
            const QImage drawn = Enlarged(form->DXDraw->ShownFrame());
            const QImage held = InServer(*view);
            ASSERT_TRUE(held == drawn) << when << ", tick " << i << ": " << Difference(held, drawn);
        }
    }
};

TEST_F(FrameOnXServerChild, EveryFrameAndEveryUncoveredPartIsInTheWindow)
{
    form->StartMenuItemClick();
    if (!TNativeFrameView::ShowsAtPixelRatio(form->devicePixelRatioF())) {
        for (int i = 0; i < 10; ++i) {
            form->DXTimerTimer(1);
            QCoreApplication::processEvents();
        }
        const TNativeFrameView* view = form->DXDraw->FrameView();
        EXPECT_TRUE(view == nullptr || view->isHidden()) << "the view cannot enlarge by a fraction";
        return;
    }
    TickAndCompare(60, "the first level with its banner fading");
    const long puts = form->DXDraw->FrameView()->PutCount();
    TickAndCompare(10, "playing on");
    EXPECT_GT(form->DXDraw->FrameView()->PutCount(), puts) << "each frame puts what changed";
    form->World->AsteroidsLeft = 0;
    TickAndCompare(20, "the next level");

    // A window over the play field and gone again: the uncovered part is put again from the frame.
    QWidget cover;
    cover.setWindowFlags(Qt::ToolTip);  // no frame, no focus: the window manager leaves it where it is put
    cover.setAutoFillBackground(true);
    cover.setPalette(QPalette(Qt::red));
    const QRect area(form->DXDraw->mapToGlobal(QPoint(100, 100)), QSize(200, 150));
    cover.setGeometry(area);
    cover.show();
    ProcessEventsFor(300);
    cover.hide();
    const QImage drawn = Enlarged(form->DXDraw->ShownFrame());
    QElapsedTimer clock;
    clock.start();
    QImage held = InServer(*form->DXDraw->FrameView());
    while (held != drawn && clock.elapsed() < 3000) {
        ProcessEventsFor(20);
        held = InServer(*form->DXDraw->FrameView());
    }
    EXPECT_TRUE(held == drawn) << "after the cover went: " << Difference(held, drawn);
}

class FrameOnXServer : public ::testing::TestWithParam<const char*> {};

TEST_P(FrameOnXServer, TheWindowHoldsEveryFrameDrawn)
{
    const QString display = TestXServer::Display();
    if (display.isEmpty())
        GTEST_SKIP() << TestXServer::NoDisplay;
    TestXServer xserver;
    const QString problem = xserver.Acquire(display);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

    // The child takes the screen's enlargement from its environment.
    const QByteArray scaleWas = qgetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", GetParam());
    QProcess child;
    const QString started = StartXServerChild(child, display, ChildVariable,
                                              "FrameOnXServerChild.EveryFrameAndEveryUncoveredPartIsInTheWindow");
    if (scaleWas.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", scaleWas);
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    const bool ended = child.waitForFinished(60000);  // the watchdog: the child needs a few seconds
    if (!ended)
        child.kill();
    const std::string said = child.readAllStandardOutput().toStdString() + child.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << "the child did not end within 60 s:\n" << said;
    EXPECT_EQ(child.exitCode(), 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << "the child ran no test:\n" << said;
}

INSTANTIATE_TEST_SUITE_P(ScreenEnlargements, FrameOnXServer, ::testing::Values("1", "2", "1.5"),
                         [](const auto& info) { return std::string("By") + (info.index == 2 ? "OneAndAHalf" : info.param); });
}  // namespace
