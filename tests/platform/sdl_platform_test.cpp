// The real back-end on SDL's dummy video and audio drivers: no display, no sound card.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace platform {
namespace {

class SdlMachine : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        machine = CreateSdlPlatform();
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
    std::vector<Event> Drain() {
        std::vector<Event> events;
        Event event;
        for (int round = 0; round < 2; ++round)
            while (machine->PollEvent(event)) events.push_back(event);
        return events;
    }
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
