#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
#include "play/GamePlayForm.h"

int main(int argc, char** argv)
{
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "kelvari: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "start it from a graphical desktop session.\n");
        return 1;
    }
    TApplication app(argc, argv);
    // Until the menu window is in place the program opens straight into the play window.
    TGamePlayForm gamePlay;
    gamePlay.show();
    return app.exec();
}
