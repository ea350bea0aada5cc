// quorvel: the game. Run it in its game directory (the build stages one in build/game).
//   quorvel                  plays
//   quorvel --replay TAPE    shows a tape of a game (see app/replay_window.h)
#include <cstring>
#include <ctime>

#include "app/form.h"
#include "app/loop.h"
#include "app/replay_window.h"
#include "app/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    std::unique_ptr<platform::Platform> platform = platform::CreateSdlPlatform();
    if (argc == 3 && !std::strcmp(argv[1], "--replay"))
        return app::ReplayInWindow(*platform, argv[2]);
    app::TForm1 form(*platform);
    form.Random.Seed(static_cast<uint64_t>(std::time(nullptr)));
    form.Tapes.Keep = true;
    // Without its pictures or its window the game cannot work: the reason has been shown.
    if (!app::FormCreate(form)) return 1;
    app::FormShow(form);
    app::FormActivate(form);
    return app::RunLoop(form);
}
