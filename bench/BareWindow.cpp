// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The references of bench/measure.sh: a bare Qt Widgets + SDL program that opens one empty window, logged
// the same way as the game (KELVARI_FRAME_LOG). With --repaint the window also repaints a 32 x 32 square
// that moves across it, 60 times a second and paced as the game paces its frames: the least a Qt window
// showing a moving picture costs on this machine, the reference of the playing figure.
#include <SDL.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "platform/app/FrameLog.h"
#include "platform/app/VBlankClock.h"

namespace {
class MovingSquare : public QWidget {
public:
    MovingSquare()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        ticks_.setInterval(0);
        connect(&ticks_, &QTimer::timeout, this, [this] {
            VBlankClock::Instance().WaitForVBlank();
            const QRect was = Square();
            ++frame_;
            update(was.united(Square()));
        });
    }
    void Start() { ticks_.start(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        painter.fillRect(Square(), Qt::yellow);
    }

private:
    QRect Square() const { return QRect(frame_ % (width() - 32), height() / 2, 32, 32); }
    QTimer ticks_;
    int frame_ = 0;
};
}  // namespace

int main(int argc, char** argv)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QApplication app(argc, argv);
    FrameLog::Install(app);
    const bool repaint = argc > 1 && std::strcmp(argv[1], "--repaint") == 0;
    MovingSquare window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.resize(repaint ? QSize(640, 480) : QSize(393, 301));
    window.show();
    if (repaint)
        window.Start();
    return QApplication::exec();
}
