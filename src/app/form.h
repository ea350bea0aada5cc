// The game object: the main form owns every component and, as plain fields, all game state.
// Screens (menus, game, promo) are free functions working on it; src/app dispatches to them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/key_flags.h"
#include "app/pad_keys.h"
#include "app/screen_state.h"
#include "app/startup.h"
#include "app/tape_deck.h"
#include "app/timers.h"
#include "engine/bitmap_font.h"
#include "engine/fader.h"
#include "engine/font.h"
#include "engine/gui.h"
#include "engine/image_list.h"
#include "engine/sprite.h"
#include "menus/menu_state.h"
#include "platform/platform.h"
#include "platform/player_folder.h"
#include "records/score_server.h"
#include "records/settings.h"
#include "world/random.h"

namespace game {
struct GameState;
}
namespace promo {
class TShareScreen;
}

namespace app {

inline constexpr int ScreenWidth = 800;
inline constexpr int ScreenHeight = 600;
inline constexpr const char* ConfigFile = "Config.cfg";
inline constexpr const char* DataFile = "Data\\data.oil";
inline constexpr const char* ServerFile = "server.cfg";

class TForm1 {
public:
    explicit TForm1(platform::Platform& platform);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    platform::Platform& Platform;

    // --- Components ---
    engine::TOmegaImageList OmegaImageList1;  // the game's pictures, from Data/data.oil
    engine::TOmegaImageList ShareList;        // the exit promotion's pictures
    engine::TOmegaSprite OmegaSprite1;
    engine::TOmegaBitmapFont OmegaBitmapFont1;
    engine::TOmegaGUI OmegaGUI1;
    engine::TOmegaFont OmegaFont1;  // menus and play
    engine::TOmegaFont OmegaFont3;  // the exit promotion
    engine::TOmegaFader OmegaFader1;
    FrameTimers Timers;  // OmegaTimer1, GameTimer, AnimTimer, Timer1
    world::Random Random;

    // --- Shell state ---
    app::ScreenState ScreenState = ssTitle;
    int32_t MenuIndex = 0;
    int32_t MenuItemCount = 0;
    std::array<engine::TOmegaButton*, 6> MenuButtons{};
    engine::TOmegaGUIList* GuiList = nullptr;
    engine::TSprite* KeyCursor = nullptr;
    KeyFlags Keys;
    PadKeys Pad;
    records::Records Records;     // Settings (FullScreen, MusicOn, SoundOn), AddText, PlayerName,
                                  // HighScores
    records::ScoreServer Server;  // where the online scores live (server.cfg)
    // Where Config.cfg and server.cfg are: the game folder unless the program says otherwise.
    platform::PlayerFolder Player;
    WindowChoice Window = WindowChoice::AsSaved;  // the command line's word over Config.cfg's
    uint8_t SavedFullScreen = 0;
    uint8_t SavedMusicOn = 1;
    uint8_t SavedSoundOn = 1;
    std::string SavedAddText;
    int32_t FrameCounter = 0;
    int32_t BlinkCounter = 0;
    bool QuickHelpPending = true;
    bool ThinkShown = false;
    menus::MenuState Menus;  // options text field, help page

    // --- The running game ---
    int32_t Level = 1;
    int32_t Score = 0;
    int32_t Lives = 0;
    int32_t StepCounter = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    std::unique_ptr<game::GameState> Game;  // the house, the thief, the sequences

    // --- The exit promotion ---
    std::unique_ptr<promo::TShareScreen> Share;

    // --- The run ---
    TapeDeck Tapes;          // the tape being made, or the one that plays
    size_t FacesOpened = 0;  // of TextFaces, behind the title
    BehindTitle StartupLeft = BehindTitle::SystemFaces;  // what start-up left for later
    bool Closed = false;                                 // the window has closed: the loop ends
    bool CloseAsked = false;  // the window's close waits for a screen to answer it (close.h)
    int ExitCode = 0;

    // Effects play only with sound on.
    void PlayEffect(const std::string& name);
    // The form's key flags, as the screens name them.
    bool& KeyDown(int key) { return Keys.KeyDown[key & 0xFF]; }
    std::string PlayerFile(std::string_view name) const {
        return platform::PlayerFile(Player, name);
    }
};

}  // namespace app
