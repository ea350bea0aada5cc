// The real back-end on SDL's dummy video and audio drivers: no display, no sound card.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "../support/temp_dir.h"
#include "platform/platform.h"
#include "platform/virtual_pad.h"
#include "platform/window_place.h"

namespace platform {
namespace {

// The game's window (the dummy driver has no other).
SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 100; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

class SdlMachine : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy window never has the focus a real one gets, which gamepads need.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        machine = CreateSdlPlatform(options);
        std::string error;
        if (!machine->OpenDisplay("Quorvel", 800, 600, error)) GTEST_SKIP() << error;
    }
    void Push(const SDL_Event& event) {
        SDL_Event copy = event;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scan, bool repeat = false) {
        SDL_Event event{};
        event.key.type = type;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scan;
        return event;
    }
    // Two rounds: SDL hands out events queued after a wait in the next round of polling, as
    // the game's loop polls again after every wait.
    // `rounds` more for the gamepad, whose changes SDL picks up when it next looks at it.
    std::vector<Event> Drain(int rounds = 2) {
        std::vector<Event> events;
        Event event;
        for (int round = 0; round < rounds; ++round) {
            while (machine->PollEvent(event)) events.push_back(event);
            if (rounds > 2) SDL_Delay(2);
        }
        return events;
    }
    SdlOptions options;
    std::unique_ptr<Platform> machine;
};

TEST_F(SdlMachine, KeysRepeatAsKeyDownsAndTextArrivesAsWindows1251) {
    Push(Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT));
    Push(Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, true));
    Push(Key(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT));
    Push(Key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN));  // dropped
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xD0\x96z\xE2\x82\xAC\xE4\xB8\xAD");  // Жz€ and a CJK letter
    Push(text);

    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Kind, Event::Type::KeyDown);
    EXPECT_EQ(events[1].Kind, Event::Type::KeyDown);
    EXPECT_EQ(events[1].Key, vk::Left);
    EXPECT_EQ(events[2].Kind, Event::Type::KeyUp);
    EXPECT_EQ(events[3].Kind, Event::Type::Text);
    EXPECT_EQ(events[3].Text, "\xC6z\x88");
}

TEST_F(SdlMachine, ClosingTheWindowIsARequestAndASignalIsTheEnd) {
    SDL_Event close{};
    close.window.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    SDL_Event click{};
    click.button.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 30;
    click.button.y = 40;
    Push(click);

    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Kind, Event::Type::CloseRequest);
    EXPECT_EQ(events[1].Kind, Event::Type::Terminate);
    EXPECT_EQ(events[2].Kind, Event::Type::MouseDown);
    EXPECT_EQ(events[2].Button, 1);
}

TEST_F(SdlMachine, WaitUntilReturnsAtTheTimeOrForAnEvent) {
    Drain();  // the window's own events
    const uint64_t start = machine->Now();
    machine->WaitUntil(start + 20'000'000);
    EXPECT_GE(machine->Now(), start + 20'000'000);
    machine->WaitUntil(start);  // already past: returns at once

    Push(Key(SDL_KEYUP, SDLK_p, SDL_SCANCODE_P));
    const uint64_t deadline = machine->Now() + 10'000'000'000ull;
    machine->WaitUntil(deadline);
    EXPECT_LT(machine->Now(), deadline);
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(SdlMachine, DrawsAFrameOfEveryKind) {
    const TextureId texture = machine->CreateTexture(Picture{2, 2, {1, 2, 3, 4}});
    ASSERT_NE(texture, 0u);
    const FontId font = machine->OpenFont("DejaVu Sans", 12, 0);
    const Vertex corners[4] = {{0, 0, 0xFFFFFFFF, 0, 0},
                               {2, 0, 0xFFFFFFFF, 1, 0},
                               {2, 2, 0xFFFFFFFF, 1, 1},
                               {0, 2, 0xFFFFFFFF, 0, 1}};
    for (int frame = 0; frame < 3; ++frame) {
        machine->ClearScreen(0);
        machine->BeginScene();
        for (int mode = -1; mode < 15; ++mode) {
            machine->SetBlendMode(mode);
            machine->DrawQuad(texture, corners, "x", 0);
            machine->DrawQuad(0, corners, "plain", 0);
        }
        machine->SetDestBlend(BlendFactor::One);
        machine->DrawText(font, 10, 10, "Score 100", 0xFFFFFFFF);
        machine->EndScene();
    }
    machine->DestroyTexture(texture);
    machine->ToggleFullScreen();
    machine->ToggleFullScreen();
    EXPECT_FALSE(machine->IsFullScreen());
}

TEST_F(SdlMachine, AltEnterSwitchesFullScreenAndIsNoEnterForTheGame) {
    Drain();
    SDL_Event altEnter = Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    Push(altEnter);
    altEnter.key.repeat = 1;
    Push(altEnter);                                          // held: one switch only
    Push(Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN));  // Alt may be up before Enter
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
    Push(Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN));
    SDL_Event away{};
    away.window.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(away);

    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Kind, Event::Type::ToggleFullScreen);
    EXPECT_EQ(events[1].Kind, Event::Type::KeyDown);
    EXPECT_EQ(events[1].Key, vk::Return);
    EXPECT_EQ(events[2].Kind, Event::Type::KeyUp);
    EXPECT_EQ(events[3].Kind, Event::Type::Deactivate);
}

// SDL's virtual gamepad, plugged in and out while the game runs.
TEST_F(SdlMachine, GamepadControlsArriveAsTheGamesKeys) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << pad.Error();
    machine->EndScene();  // the gamepads start once the first frame is shown
    Drain(10);

    struct Step {
        bool Button;  // else a stick's axis
        int Control;  // a PadButton or a PadAxis
        int Value;
        std::vector<std::pair<Event::Type, int>> Expected;
    };
    using T = Event::Type;
    const Step steps[] = {
        // The buttons as themselves: the game says what each does on its screen.
        {true, int(PadButton::A), 1, {{T::KeyDown, vk::PadA}}},
        {true, int(PadButton::A), 0, {{T::KeyUp, vk::PadA}}},
        {true, int(PadButton::B), 1, {{T::KeyDown, vk::PadB}}},
        {true, int(PadButton::X), 1, {{T::KeyDown, vk::PadX}}},
        {true, int(PadButton::Y), 1, {{T::KeyDown, vk::PadY}}},
        {true, int(PadButton::Start), 1, {{T::KeyDown, vk::PadStart}}},
        {true, int(PadButton::Back), 1, {{T::KeyDown, vk::PadBack}}},
        {true, int(PadButton::DPadUp), 1, {{T::KeyDown, vk::Up}}},
        {true, int(PadButton::DPadUp), 0, {{T::KeyUp, vk::Up}}},
        // The D-pad and the stick hold Left together: one press, one release.
        {true, int(PadButton::DPadLeft), 1, {{T::KeyDown, vk::Left}}},
        {false, int(PadAxis::LeftX), -30000, {}},
        {true, int(PadButton::DPadLeft), 0, {}},
        {false, int(PadAxis::LeftX), -14000, {}},  // not back far enough to let go
        {false, int(PadAxis::LeftX), 20000, {{T::KeyUp, vk::Left}, {T::KeyDown, vk::Right}}},
        {false, int(PadAxis::LeftY), 32767, {{T::KeyDown, vk::Down}}},
        {false, int(PadAxis::LeftY), 8000, {{T::KeyUp, vk::Down}}},
        {false, int(PadAxis::RightX), 32767, {}},  // the right stick does nothing
    };
    for (const Step& step : steps) {
        if (step.Button)
            pad.Set(static_cast<PadButton>(step.Control), step.Value != 0);
        else
            pad.Set(static_cast<PadAxis>(step.Control), step.Value);
        const std::vector<Event> events = Drain(10);
        ASSERT_EQ(events.size(), step.Expected.size())
            << "control " << step.Control << " value " << step.Value;
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].Kind, step.Expected[i].first) << "control " << step.Control;
            EXPECT_EQ(events[i].Key, step.Expected[i].second) << "control " << step.Control;
        }
    }

    EXPECT_TRUE(machine->PadConnected());
    // Unplugged with B, X, Y, Start, Back and Right held: all let go.
    pad.Unplug();
    std::vector<int> released;
    for (const Event& event : Drain(10))
        if (event.Kind == Event::Type::KeyUp) released.push_back(event.Key);
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int>{vk::Right, vk::PadB, vk::PadX, vk::PadY, vk::PadStart,
                                          vk::PadBack}));
    EXPECT_FALSE(machine->PadConnected());
}

TEST(SdlWindow, RemembersItsSizeAndPlaceAndThePlayersKeys) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    SdlOptions options;
    options.WindowFile = dir / "window.cfg";
    options.KeysFile = dir / "keys.cfg";
    std::string error;
    {
        auto first = CreateSdlPlatform(options);
        if (!first->OpenDisplay("Quorvel", 800, 600, error)) GTEST_SKIP() << error;
        first->EndScene();  // shown: a window never shown has no place to remember
        int w = 0, h = 0;
        SDL_GetWindowSize(GameWindow(), &w, &h);
        EXPECT_NEAR(w * 3, h * 4, 4);  // the picture's shape, in most of the desktop's height
        EXPECT_GE(h, 600);
        SDL_SetWindowSize(GameWindow(), 1000, 700);  // the player resizes it
    }
    EXPECT_NE(ReadFile(dir / "window.cfg").find(" 1000 700\n"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "keys.cfg").find("Ctrl = Left Ctrl, Right Ctrl\n"), std::string::npos);

    WriteFile(dir / "keys.cfg", "Space = S\n");
    auto second = CreateSdlPlatform(options);
    ASSERT_TRUE(second->OpenDisplay("Quorvel", 800, 600, error)) << error;
    int w = 0, h = 0;
    SDL_GetWindowSize(GameWindow(), &w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 700);
    SDL_Event key{};
    key.key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_s;
    SDL_PushEvent(&key);
    Event event;
    while (second->PollEvent(event) && event.Kind != Event::Type::KeyUp) {
    }
    EXPECT_EQ(event.Kind, Event::Type::KeyUp);
    EXPECT_EQ(event.Key, vk::Space);
}

// The window's files and a game on SDL's dummy display (1024 x 768), opened, shown and closed.
class SdlWindowFiles : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.WindowFile = dir / "window.cfg";
        options.KeysFile = dir / "keys.cfg";
    }
    // The window's size as it opened.
    std::pair<int, int> Run() {
        auto machine = CreateSdlPlatform(options);
        std::string error;
        EXPECT_TRUE(machine->OpenDisplay("Quorvel", 800, 600, error)) << error;
        machine->EndScene();
        int w = 0, h = 0;
        SDL_GetWindowSize(GameWindow(), &w, &h);
        return {w, h};
    }
    TempDir dir;
    SdlOptions options;
};

TEST_F(SdlWindowFiles, ARememberedWindowLargerThanTheScreenOpensFittedAndAbsurdPlacesAreMended) {
    const struct {
        const char* Remembered;
        int Width, Height;
    } cases[] = {
        {"464 108 1632 1224\n", 1024, 768},  // from a 2560 x 1440 screen
        {"0 0 100000 100000\n", 869, 652},   // absurd: the first size
        {"99999999999999999999 1 800 600\n", 869, 652},
        {"-5000 -5000 900 675\n", 900, 675},  // off every screen: moved onto one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Remembered);
        WriteFile(dir / "window.cfg", c.Remembered);
        EXPECT_EQ(Run(), std::make_pair(c.Width, c.Height));
        const std::optional<WindowPlace> saved =
            ParseWindowPlace(ReadFile(dir / "window.cfg"), 800, 600);
        ASSERT_TRUE(saved) << ReadFile(dir / "window.cfg");
        EXPECT_EQ(saved->Width, c.Width);
        EXPECT_GE(saved->X, 0);
        EXPECT_LE(saved->X + saved->Width, 1024);
        EXPECT_LE(saved->Y + saved->Height, 768);
    }
}

// What the player or the machine may put in place of keys.cfg and window.cfg: the game starts on
// its own keys and first place, says so, and leaves each as it was. A hang or a file read whole
// would stop the test here.
TEST_F(SdlWindowFiles, FilesTheGameCannotReadAreNeitherWaitedForNorReplaced) {
    namespace fs = std::filesystem;
    for (const char* kind : {"fifo", "/dev/zero", "1 GB", "folder"}) {
        SCOPED_TRACE(kind);
        for (const char* name : {"keys.cfg", "window.cfg"}) {
            const fs::path path = fs::path(dir / name);
            fs::remove_all(path);
            const std::string k = kind;
            if (k == "fifo") {
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            } else if (k == "1 GB") {
                WriteFile(path, "Space = S\n");
                fs::resize_file(path, uint64_t{1} << 30);  // sparse: no disk taken
            } else if (k == "folder") {
                fs::create_directory(path);
            } else {
                fs::create_symlink(kind, path);
            }
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(), std::make_pair(869, 652));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("keys.cfg"), std::string::npos) << log;
        EXPECT_NE(log.find("window.cfg"), std::string::npos) << log;
        for (const char* name : {"keys.cfg", "window.cfg"}) {
            const fs::path path = fs::path(dir / name);
            const std::string k = kind;
            const bool kept = k == "fifo"     ? fs::is_fifo(path)
                              : k == "1 GB"   ? fs::file_size(path) == uint64_t{1} << 30
                              : k == "folder" ? fs::is_directory(path)
                                              : fs::is_symlink(path);
            EXPECT_TRUE(kept) << name;
            fs::remove_all(path);
        }
    }
}

// A link planted under the name a careless writer would use for its temporary file.
TEST_F(SdlWindowFiles, SavingNeverWritesThroughAPlantedLink) {
    namespace fs = std::filesystem;
    WriteFile(dir / "victim", "precious");
    for (const char* name : {"keys.cfg.tmp", "window.cfg.tmp"})
        fs::create_symlink(fs::path(dir / "victim"), fs::path(dir / name));
    Run();
    EXPECT_EQ(ReadFile(dir / "victim"), "precious");
    EXPECT_TRUE(ParseWindowPlace(ReadFile(dir / "window.cfg"), 800, 600));
    EXPECT_NE(ReadFile(dir / "keys.cfg").find("Space ="), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir.Path))  // no temporary file left over
        EXPECT_LE(entry.path().filename().string().size(), 14u) << entry.path();
}

TEST_F(SdlMachine, MessageBoxesWithoutADisplayGoToTheLog) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a real dialog would wait for a click";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(machine->MessageBox("Can't connect to server!", "Quorvel", MessageButtons::Ok,
                                    MessageIcon::Information));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't connect to server!"),
              std::string::npos);
}

}  // namespace
}  // namespace platform
