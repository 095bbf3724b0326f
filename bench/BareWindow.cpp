// The reference for the launch figure of bench/measure.sh: a bare Qt Widgets + SDL program that opens
// one empty window, logged the same way as the game (KELVARI_FRAME_LOG).
#include <SDL.h>

#include <QApplication>
#include <QWidget>

#include "platform/FrameLog.h"

int main(int argc, char** argv)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QApplication app(argc, argv);
    FrameLog::Install(app);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.resize(393, 301);
    window.show();
    return QApplication::exec();
}
