#include <cstdio>

#include "platform/Application.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "kelvari: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "start it from a graphical desktop session.\n");
        return 1;
    }
    KeepTerminationSignals();
    TApplication app(argc, argv);
    PrepareApplication();
    CreateWindows();
    const int exitCode = RunMessageLoop();
    DestroyWindows();
    return exitCode;
}
