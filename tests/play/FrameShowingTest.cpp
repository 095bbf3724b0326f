// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window shows exactly the frame that was drawn, while each repaint covers only what changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>

#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "support/GameFixture.h"
#include "support/PictureDifference.h"

namespace {
// Notes the share of the drawing area each repaint covered.
class PaintWatch : public QObject {
public:
    std::vector<double> Shares;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto* widget = static_cast<QWidget*>(watched);
            long covered = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                covered += static_cast<long>(r.width()) * r.height();
            Shares.push_back(double(covered) / (widget->width() * widget->height()));
        }
        return false;
    }
};

class FrameShowingTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        form->show();
        QCoreApplication::processEvents();
        form->DXDraw->installEventFilter(&watch);
    }
    // The window's own picture of the drawing area, as the window system was last handed it.
    QImage OnScreen() const
    {
        auto* device = form->backingStore()->paintDevice();
        EXPECT_EQ(device->devType(), QInternal::Image);
        const QImage& window = *static_cast<QImage*>(device);
        const QPoint at = form->DXDraw->mapTo(form.get(), QPoint(0, 0));
        return window.copy(QRect(at, form->DXDraw->size())).convertToFormat(QImage::Format_RGB32);
    }
    void TickAndShow(int n, const char* when)
    {
        for (int i = 0; i < n; ++i) {
            const size_t paints = watch.Shares.size();
            form->DXTimerTimer(1);
            form->DXTimer->SetEnabled(false);  // only these ticks draw: none while the repaint is awaited
            // The repaint comes with the window's next update, a little later: a watchdog bounds the wait.
            QElapsedTimer waited;
            waited.start();
            while (watch.Shares.size() == paints && waited.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            ASSERT_GT(watch.Shares.size(), paints) << when << ", tick " << i << ": no repaint within 2 s";
            const QImage drawn = form->DXDraw->ShownFrame().convertToFormat(QImage::Format_RGB32);
            const QImage shown = OnScreen();
            ASSERT_EQ(shown.size(), drawn.size()) << when << ", tick " << i;
            ASSERT_TRUE(shown == drawn) << when << ", tick " << i << ": " << PictureDifference(shown, drawn);
        }
    }
    PaintWatch watch;
};
}  // namespace

TEST_F(FrameShowingTest, EveryFrameIsShownWholeThoughOnlyChangesAreRepainted)
{
    form->ShowFPSMenuItem->setChecked(true);
    form->StartMenuItemClick();
    TickAndShow(120, "the first level with its banner fading");
    form->World->Score += 100;  // a count changes its text
    TickAndShow(5, "a new score");
    form->World->AsteroidsLeft = 0;
    TickAndShow(30, "the next level");
    form->World->Lives = 1;
    form->World->PlayerAlive = false;
    TickAndShow(10, "the last ship lost: the game over texts");

    ASSERT_FALSE(watch.Shares.empty());
    int small = 0;
    for (double share : watch.Shares)
        small += share < 0.25;
    EXPECT_GT(small, static_cast<int>(watch.Shares.size()) / 2) << "most repaints cover only what moved";
}
