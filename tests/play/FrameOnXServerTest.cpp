// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X server the play window puts its frames in a window of their own through shared memory:
// what the server holds in that window is exactly the frame drawn, after every tick and after the window
// was covered and uncovered; on a screen that enlarges windows twice, every pixel as a 2 x 2 block; on
// one that enlarges them by a fraction, Qt paints the frames instead, enlarged sharply to the screen's real
// pixels; and so again after the window was closed and shown again. Full screen, the picture is enlarged by
// the largest whole factor that fits the real pixels, or sharply by a fraction where that leaves much of
// the screen unused, also on scaled desktops. The same window covers the panel's sunken border and holds it
// exactly as Qt paints it. The window lives in a second run of this program on the X server (the test
// program itself runs offscreen), which checks the server's pixels and reports through its exit code.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cmath>

#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "platform/video/NativeFrameView.h"
#include "support/AreaScaled.h"
#include "support/GameFixture.h"
#include "support/PictureDifference.h"
#include "support/TestXServer.h"
#include "support/XServerChild.h"

namespace {
const char* const ChildVariable = "KELVARI_FRAME_CHILD";
// "view" or "qt": how the frames should go windowed and full screen ("-": not tried), then the whole
// factor expected full screen ("fill": a fraction)
const char* const ExpectVariable = "KELVARI_FRAME_EXPECT";

void ProcessEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class FrameOnXServerChild : public GameFixture {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs only as part of FrameOnXServer.TheWindowHoldsEveryFrameDrawn";
        const QList<QByteArray> expected = qgetenv(ExpectVariable).split(' ');
        viewExpected = expected.value(0) == "view";
        fullScreenViewExpected = expected.value(1) == "view";
        fullScreenTried = expected.value(1) != "-";
        fullScreenFactor = expected.value(2) == "fill" ? 0 : expected.value(2).toInt();
        GameFixture::SetUp();
        // Only the test's own ticks draw: the frame timer, which the window's activation switches on again
        // whenever it comes (late, on a busy machine), never finds a tick due.
        form->DXTimer->Interval = 1 << 30;
        // The server keeps no pixels off its screen: an enlarged window is made small enough to fit.
        const QSize withFrame = form->size() + QSize(10, 40);
        if (withFrame.width() > form->screen()->availableSize().width() ||
            withFrame.height() > form->screen()->availableSize().height())
            form->resize(form->screen()->availableSize() * 0.8);
        form->show();
        QElapsedTimer clock;
        clock.start();
        while (!form->windowHandle()->isExposed() && clock.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(form->windowHandle()->isExposed()) << "the play window never came on screen";
        // The server keeps no pixels off its screen: the whole window is put on it.
        const QRect screen = form->screen()->availableGeometry();
        if (!screen.contains(form->frameGeometry())) {
            form->move(screen.topLeft());
            ProcessEventsFor(300);
        }
    }

    const TNativeFrameView* VisibleView() const
    {
        const TNativeFrameView* view = form->DXDraw->FrameView();
        return view && view->isVisible() ? view : nullptr;
    }

    // What the X server holds of the frames' own window, read over the program's own connection: every
    // put and every flush sent before is carried out by then.
    static QImage InView(const TNativeFrameView& view)
    {
        return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QRect InPixels(const QRect& r, int ratio) { return QRect(r.topLeft() * ratio, r.size() * ratio); }

    // What the X server holds of the drawing area.
    QImage InServer() const
    {
        if (const TNativeFrameView* view = VisibleView())
            return InView(*view).copy(InPixels(view->FrameArea(), int(view->devicePixelRatioF())));
        const QPoint at = form->DXDraw->mapTo(form.get(), QPoint(0, 0));
        const QSize size = form->DXDraw->size();
        return form->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    bool FractionalDesktop() const { return form->devicePixelRatioF() != std::floor(form->devicePixelRatioF()); }

    // The frame as the window should hold it: every pixel a whole block where the picture is enlarged,
    // and enlarged by the area filter to the device pixels on a desktop scaled by a fraction.
    QImage Expected() const
    {
        const QImage& frame = form->DXDraw->ShownFrame();
        if (FractionalDesktop() && !VisibleView())
            return AreaScaled(frame.convertToFormat(QImage::Format_RGB32), DevicePixelsOf(form->DXDraw).size());
        const TNativeFrameView* view = VisibleView();
        const int factor = (view ? view->FrameArea().width() / frame.width() : 1) * int(form->devicePixelRatioF());
        return frame.scaled(frame.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }

    // A widget's pixels in its window's device pixels.
    QRect DevicePixelsOf(const QWidget* widget) const
    {
        const qreal ratio = form->devicePixelRatioF();
        const QPointF from = QPointF(widget->mapTo(form.get(), QPoint(0, 0))) * ratio;
        const QPointF to = from + QPointF(widget->width(), widget->height()) * ratio;
        return QRect(from.toPoint(), to.toPoint() - QPoint(1, 1));
    }

    // The whole play window as the X server holds it, in device pixels.
    QImage WindowInServer() const
    {
        return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Whether the picture lies in `held` at `near`, or a pixel off it (rounding on a scaled desktop), each
    // colour channel within the tolerance. Enlarged by a fraction, the outermost device pixels are shared
    // with what Qt paints around the picture and are left out.
    static bool HoldsAt(const QImage& held, const QImage& picture, QPoint near, int tolerance)
    {
        const int edge = tolerance > 0 ? 1 : 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint at = near + QPoint(dx, dy);
                if (!held.rect().contains(QRect(at, picture.size())))
                    continue;
                bool same = true;
                for (int y = edge; y < picture.height() - edge && same; ++y)
                    for (int x = edge; x < picture.width() - edge && same; ++x)
                        same = ChannelDifference(held.pixel(at + QPoint(x, y)), picture.pixel(x, y)) <= tolerance;
                if (same)
                    return true;
            }
        return false;
    }

    // Windowed on a desktop scaled by a fraction: the drawing area's device pixels hold the frame enlarged
    // by the area filter (within rounding of the weights).
    void ExpectShownSharply(const std::string& when)
    {
        const QImage drawn = Expected();
        const QPoint near = DevicePixelsOf(form->DXDraw).topLeft();
        bool held = HoldsAt(WindowInServer(), drawn, near, 2);
        QElapsedTimer clock;
        clock.start();
        while (!held && clock.elapsed() < 10000) {  // each look takes a while on a busy machine
            ProcessEventsFor(10);
            held = HoldsAt(WindowInServer(), drawn, near, 2);
        }
        ASSERT_TRUE(held) << when << ": the drawing area does not hold the frame enlarged sharply to "
                          << drawn.width() << "x" << drawn.height() << " device pixels";
    }

    // Full screen: the picture in the middle of the screen's device pixels, each pixel a
    // whole block of the expected factor, or filling the screen by a fraction, sharply.
    void ExpectFullScreenShown(const std::string& when)
    {
        // The screen is the panel's other shown child, over the drawing area.
        const QWidget* display = nullptr;
        for (const QWidget* child : form->GamePanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != form->DXDraw && child->isVisible())
                display = child;
        ASSERT_NE(display, nullptr);
        const QImage frame = form->DXDraw->ShownFrame().convertToFormat(QImage::Format_RGB32);
        const QRect area = DevicePixelsOf(display);
        const QImage drawn = fullScreenFactor
            ? frame.scaled(frame.size() * fullScreenFactor, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            : AreaScaled(frame, frame.size().scaled(area.size(), Qt::KeepAspectRatio));
        const QPoint near = area.topLeft() + QPoint(area.width() - drawn.width(), area.height() - drawn.height()) / 2;
        const int tolerance = fullScreenFactor ? 0 : 2;
        bool held = HoldsAt(WindowInServer(), drawn, near, tolerance);
        QElapsedTimer clock;
        clock.start();
        while (!held && clock.elapsed() < 10000) {  // each look takes a while on a busy machine
            ProcessEventsFor(10);
            held = HoldsAt(WindowInServer(), drawn, near, tolerance);
        }
        ASSERT_TRUE(held) << when << ": the screen does not hold the frame "
                          << (fullScreenFactor ? "in whole blocks of " + std::to_string(fullScreenFactor)
                                               : std::string("filling it sharply"))
                          << " (" << drawn.width() << "x" << drawn.height() << " device pixels in an area of "
                          << area.width() << "x" << area.height() << " at " << area.x() << "," << area.y()
                          << "; the window " << form->width() << "x" << form->height() << ")";
    }

    // Qt's repaint comes a little later than the tick; the view's puts are there at once. A watchdog
    // bounds the wait.
    void ExpectShown(const std::string& when)
    {
        if (form->DXDraw->FullScreen && (!VisibleView() || !fullScreenFactor))
            return ExpectFullScreenShown(when);
        if (FractionalDesktop() && !VisibleView())
            return ExpectShownSharply(when);
        const QImage drawn = Expected();
        QImage held = InServer();
        QElapsedTimer clock;
        clock.start();
        while (held != drawn && clock.elapsed() < 2000) {
            ProcessEventsFor(10);
            held = InServer();
        }
        ASSERT_TRUE(held == drawn) << when << ": " << PictureDifference(held, drawn);
    }

    // Around the frame, where the view reaches past it over the panel's border, the server holds what Qt
    // paints there.
    void ExpectBorderShown(const std::string& when)
    {
        const TNativeFrameView* view = VisibleView();
        if (!view || view->FrameArea() == view->rect())
            return;
        QWidget* panel = view->parentWidget();
        ASSERT_EQ(view->geometry(), panel->rect()) << when << ": the view covers the panel";
        const int ratio = int(view->devicePixelRatioF());
        QImage painted(panel->size() * ratio, QImage::Format_RGB32);
        painted.setDevicePixelRatio(ratio);
        panel->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);  // the panel alone
        const QImage held = InView(*view);
        ASSERT_EQ(held.size(), painted.size()) << when;
        const QRect frameArea = InPixels(view->FrameArea(), ratio);
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < held.height(); ++y)
            for (int x = 0; x < held.width(); ++x)
                if (!frameArea.contains(x, y) && held.pixel(x, y) != painted.pixel(x, y) && wrong++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(wrong, 0) << when << ": border pixels differ from Qt's painting, the first at " << first.x()
                            << "," << first.y();
    }

    void TickAndCompare(int n, const char* when)
    {
        for (int i = 0; i < n; ++i) {
            form->DXTimerTimer(1);
            form->DXTimer->SetEnabled(false);  // only these ticks draw
            QCoreApplication::processEvents();
            ASSERT_EQ(VisibleView() != nullptr, viewExpected) << when << ": the frames' own window";
            // A picture checked against the area filter costs time: every tenth of those is enough.
            const bool slowCheck = (!viewExpected && FractionalDesktop()) || (form->DXDraw->FullScreen && !fullScreenFactor);
            if (slowCheck && i % 10 != n % 10 - 1 && i != n - 1)
                continue;
            ExpectShown(std::string(when) + ", tick " + std::to_string(i));
        }
    }

    bool viewExpected = false;
    bool fullScreenViewExpected = false;
    bool fullScreenTried = true;
    int fullScreenFactor = 0;
};

TEST_F(FrameOnXServerChild, EveryFrameAndEveryUncoveredPartIsInTheWindow)
{
    form->StartMenuItemClick();
    TickAndCompare(60, "the first level with its banner fading");
    ExpectBorderShown("the first level");
    if (viewExpected) {
        const long puts = VisibleView()->PutCount();
        TickAndCompare(10, "playing on");
        EXPECT_GT(VisibleView()->PutCount(), puts) << "each frame puts what changed";
    }
    form->World->AsteroidsLeft = 0;
    TickAndCompare(20, "the next level");

    // A window over the play field and its border, and gone again: the uncovered part is shown again from
    // the frame and from Qt's painting of the border.
    QWidget cover;
    cover.setWindowFlags(Qt::ToolTip);  // no frame, no focus: the window manager leaves it where it is put
    cover.setAutoFillBackground(true);
    cover.setPalette(QPalette(Qt::red));
    cover.setGeometry(QRect(form->DXDraw->mapToGlobal(QPoint(-20, 100)), QSize(200, 150)));
    cover.show();
    ProcessEventsFor(300);
    cover.hide();
    ExpectShown("after the cover went");
    ExpectBorderShown("after the cover went");

    // Closed and shown again: Qt makes the window and its native children anew, and the frames go to
    // the new ones.
    form->close();
    ProcessEventsFor(200);
    form->show();
    QElapsedTimer shown;
    shown.start();
    while (!form->windowHandle()->isExposed() && shown.elapsed() < 5000)
        ProcessEventsFor(10);
    ProcessEventsFor(300);
    TickAndCompare(10, "closed and shown again");
    ExpectBorderShown("closed and shown again");

    // Full screen: on a screen of one device pixel per pixel, the picture's own window shows it, each pixel
    // a block of a whole factor or filling the screen sharply by a fraction; else Qt paints it.
    if (!fullScreenTried)
        return;
    form->FullScreenChange();
    viewExpected = fullScreenViewExpected;
    ProcessEventsFor(500);
    TickAndCompare(20, "full screen");
    if (VisibleView() && fullScreenFactor) {
        EXPECT_EQ(VisibleView()->FrameArea().width(), form->DXDraw->ShownFrame().width() * fullScreenFactor);
    }
    form->FullScreenChange();
    viewExpected = qgetenv(ExpectVariable).startsWith("view");
    ProcessEventsFor(500);
    TickAndCompare(10, "back in the window");
    ExpectBorderShown("back in the window");
}

// How the child's screen is: its size (empty: the shared test server's, 1024 x 768), its enlargement,
// whether the server shares memory, how frames go windowed and in full screen, and the whole factor of
// the full screen in device pixels ("fill": enlarged by a fraction).
struct Screen {
    const char* name;
    const char* size;
    const char* scale;
    const char* withoutExtension;  // as a display on another machine lacks shared memory, or an old one RENDER
    const char* frames;  // "view": the frames' own window; "qt": Qt paints them; then the same in full screen
    const char* fullScreenFactor;
};
void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

// An X server of the test's own with openbox: a larger screen, or without shared memory as a display on
// another machine is.
class OwnXServer {
public:
    QString Start(const char* screen, const char* withoutExtension)
    {
        QStringList arguments{"-displayfd", "1", "-screen", "0", QString(screen) + "x24", "-nolisten", "tcp"};
        if (*withoutExtension)
            arguments << "-extension" << withoutExtension;
        xvfb_.start("Xvfb", arguments);
        if (!xvfb_.waitForStarted(5000) || !xvfb_.waitForReadyRead(10000))
            return "Xvfb did not start: " + xvfb_.errorString();
        display_ = ":" + QString::fromLatin1(xvfb_.readAllStandardOutput()).trimmed();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        windowManager_.setProcessEnvironment(environment);
        windowManager_.start("openbox", {});
        if (!windowManager_.waitForStarted(5000))
            return "openbox did not start: " + windowManager_.errorString();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {  // the window manager announces itself on the root window
            QProcess probe;
            probe.setProcessEnvironment(environment);
            probe.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
            if (probe.waitForFinished(2000) && probe.readAllStandardOutput().contains("window id"))
                return {};
            QThread::msleep(50);
        }
        return QStringLiteral("openbox did not take the screen within 5 s");
    }
    QString Display() const { return display_; }
    ~OwnXServer()
    {
        for (QProcess* process : {&windowManager_, &xvfb_}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(1000);
        }
    }

private:
    QProcess xvfb_;
    QProcess windowManager_;
    QString display_;
};

class FrameOnXServer : public ::testing::TestWithParam<Screen> {};

TEST_P(FrameOnXServer, TheWindowHoldsEveryFrameDrawn)
{
    QString display = TestXServer::Display();
    if (display.isEmpty())
        GTEST_SKIP() << TestXServer::NoDisplay;
    TestXServer xserver;
    OwnXServer own;
    if (*GetParam().size == 0) {
        const QString problem = xserver.Acquire(display);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    } else {
        const QString problem = own.Start(GetParam().size, GetParam().withoutExtension);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        display = own.Display();
    }

    // The child takes the screen's enlargement and what it should find from its environment.
    const QByteArray scaleWas = qgetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", GetParam().scale);
    qputenv(ExpectVariable, QByteArray(GetParam().frames) + " " + GetParam().fullScreenFactor);
    QProcess child;
    const QString started = StartXServerChild(child, display, ChildVariable,
                                              "FrameOnXServerChild.EveryFrameAndEveryUncoveredPartIsInTheWindow");
    qunsetenv(ExpectVariable);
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

INSTANTIATE_TEST_SUITE_P(Screens, FrameOnXServer,
                         ::testing::Values(Screen{"PixelForPixel", "", "1", "", "view view", "fill"},
                                           Screen{"FullHdScreen", "1920x1080", "1", "", "view view", "2"},
                                           Screen{"TwiceTheDensity", "", "2", "", "view -", ""},
                                           Screen{"OneAndAQuarterTimesTheDensity", "", "1.25", "", "qt -", ""},
                                           Screen{"FullHdAtOneAndAHalf", "1920x1080", "1.5", "", "qt qt", "2"},
                                           Screen{"FullHdAtOneAndAQuarter", "1920x1080", "1.25", "", "qt qt", "2"},
                                           Screen{"WqhdScreen", "2560x1440", "1", "", "view view", "3"},
                                           Screen{"WqhdWithoutRender", "2560x1440", "1", "RENDER", "view view", "3"},
                                           Screen{"WqxgaAtTwice", "2560x1600", "2", "", "view qt", "3"},
                                           Screen{"UhdScreen", "3840x2160", "1", "", "view view", "4"},
                                           Screen{"UhdAtOneAndAHalf", "3840x2160", "1.5", "", "qt qt", "4"},
                                           Screen{"WithoutSharedMemory", "1920x1080", "1", "MIT-SHM", "qt qt", "2"}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
