// quorvel: the game. Run it in its game directory (the build stages one in build/game).
#include <ctime>

#include "app/form.h"
#include "app/loop.h"
#include "app/startup.h"
#include "platform/platform.h"

int main() {
    std::unique_ptr<platform::Platform> platform = platform::CreateSdlPlatform();
    app::TForm1 form(*platform);
    form.Random.Seed(static_cast<uint64_t>(std::time(nullptr)));
    // Without its pictures or its window the game cannot work: the reason has been shown.
    if (!app::FormCreate(form)) return 1;
    app::FormShow(form);
    app::FormActivate(form);
    return app::RunLoop(form);
}
