// quorvel in the browser: the same game as src/main.cpp on the browser's back-end. The page
// (index.html, page.js) has put the game's data in /game, mounted the player's storage at
// /player and loaded the fonts before this starts. The browser owns the event loop, so the loop
// of the desktop program becomes one turn per animation frame: every frame that is due runs,
// 120 a second whatever the display's rate. With `--watch TAPE SPEED` (the page's ?watch=ID) it
// plays that tape as `quorvel --replay` does, instead of a game.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>

#include "app/form.h"
#include "app/loop.h"
#include "app/replay_window.h"
#include "app/screen_state.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "platform/player_folder.h"
#include "platform/web/web_platform.h"

namespace {

constexpr const char* kGameFolder = "/game";
constexpr const char* kPlayerFolder = "/player";
// A turn runs at most this many frames: after a long stall (a hidden tab) the game catches up
// over several turns instead of freezing the page.
constexpr int kMostFramesPerTurn = 8;
// A replay skips the run before its game as fast as it can, this long in each turn, so the page
// stays responsive meanwhile.
constexpr uint64_t kMostTurnNanoseconds = 12'000'000;

// The page learns the game's state through the canvas's data attributes, and keeps the player's
// folder in the browser's storage after each change of screen.
EM_JS(void, PageShowState, (const char* state, int score, int closed),
      { Module.quorvelPage.showState(UTF8ToString(state), score, closed); });
EM_JS(void, PageSavePlayerFiles, (), { Module.quorvelPage.savePlayerFiles(); });
// "host=...\nport=...\n" for the page's own origin: its service takes the scores.
EM_JS(char*, PageServerFile, (), {
    const url = new URL(location.href);
    const port = url.port || (url.protocol == "https:" ? "443" : "80");
    return allocateUTF8("host=" + url.hostname + "\nport=" + port + "\n");
});

// What the page shows: the screen state's name and the score, on the canvas's data attributes.
struct Shown {
    app::ScreenState State = app::ScreenState{};
    int Score = -1;
    void Update(const app::TForm1& form) {
        if (form.ScreenState == State && form.Score == Score && !form.Closed) return;
        if (form.ScreenState != State) PageSavePlayerFiles();
        State = form.ScreenState;
        Score = form.Score;
        PageShowState(app::ScreenStateName(State), Score, form.Closed ? 1 : 0);
    }
};

struct Game {
    std::unique_ptr<platform::Platform> Platform;
    std::unique_ptr<app::TForm1> Form;
    std::unique_ptr<app::ReplayViewer> Viewer;
    Shown Page;
};

void Turn(void* data) {
    Game& game = *static_cast<Game*>(data);
    app::TForm1& form = *game.Form;
    for (int frame = 0; frame < kMostFramesPerTurn && !form.Closed; ++frame)
        if (!app::Step(form)) break;
    game.Page.Update(form);
    if (form.Closed) {
        emscripten_cancel_main_loop();
        PageSavePlayerFiles();
    }
}

void WatchTurn(void* data) {
    Game& game = *static_cast<Game*>(data);
    const uint64_t start = game.Platform->Now();
    uint64_t wake = 0;
    bool watching = true;
    do {
        watching = game.Viewer->Turn(wake);
    } while (watching && wake <= game.Platform->Now() &&
             game.Platform->Now() - start < kMostTurnNanoseconds);
    game.Page.Update(game.Viewer->Form());
    if (!watching) {
        emscripten_cancel_main_loop();
        PageShowState("ssClosed", game.Viewer->Form().Score, 1);
    }
}

// The first visit's server.cfg names the page's own origin.
void WriteServerFile() {
    const std::string path = std::string(kPlayerFolder) + "/server.cfg";
    if (std::ifstream(path)) return;
    char* text = PageServerFile();
    std::ofstream(path) << text;
    std::free(text);
}

}  // namespace

int main(int argc, char** argv) {
    if (chdir(kGameFolder) != 0) {
        std::fprintf(stderr, "quorvel: the game's data is missing from %s\n", kGameFolder);
        return 1;
    }
    static Game game;
    if (argc == 4 && std::string(argv[1]) == "--watch") {
        game.Platform = platform::CreateWebPlatform({});
        game.Viewer = std::make_unique<app::ReplayViewer>(*game.Platform);
        if (!game.Viewer->Start(argv[2], std::atoi(argv[3]))) return 1;
        emscripten_set_main_loop_arg(WatchTurn, &game, 0, false);
        return 0;
    }
    WriteServerFile();
    platform::SdlOptions options;
    options.KeysFile = std::string(kPlayerFolder) + "/keys.cfg";
    game.Platform = platform::CreateWebPlatform(options);
    game.Form = std::make_unique<app::TForm1>(*game.Platform);
    app::TForm1& form = *game.Form;
    form.Player = {kPlayerFolder, true, ""};
    form.Random.Seed(static_cast<uint64_t>(std::time(nullptr)));
    form.Tapes.Keep = true;
    if (!app::FormCreate(form)) return 1;
    app::FormShow(form);
    app::FormActivate(form);
    // The browser calls Turn at each animation frame from now on; main returns into it.
    emscripten_set_main_loop_arg(Turn, &game, 0, false);
    return 0;
}
