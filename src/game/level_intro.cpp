// The house intro: the six houses side by side, the thief looking round outside the next one
// until Enter; then he stands, fades away, the house's window lights up and "Level N" shows
// before the house is entered.
#include <string>

#include "app/form.h"
#include "app/frame.h"
#include "app/screen_sprites.h"
#include "app/states.h"
#include "app/text_faces.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/game_states.h"
#include "world/level_table.h"

namespace game {

namespace {

struct IntroPlaces {
    int WindowX, WindowY;
    int ThiefX, ThiefY;
};

constexpr IntroPlaces kIntroPlaces[world::kLevelCount] = {
    {33, 207, 80, 375},   {198, 132, 243, 374}, {308, 259, 339, 374},
    {419, 121, 427, 374}, {535, 241, 571, 374}, {659, 135, 680, 374},
};

// Each house's name board stands in the road below its windows; the one about to be entered
// is lit, the others lie in the dark.
constexpr int kSignsY = 512;
constexpr int kOknaW = 100;
constexpr uint8_t kSignDark = 110;

// The intro's timetable, in frames of FrameCounter once Enter was taken (it is set to 479).
constexpr int kEnterTaken = 479;
constexpr int kThiefStands = 480;
constexpr int kThiefFadeEnd = 735;
constexpr int kWindowLights = 736;
constexpr int kBigFont = 900;
constexpr int kIntroEnds = 1300;
// While waiting he turns to his next look every 50 counts, through 14 looks.
constexpr int kLookEvery = 50;
constexpr int kLooks = 14;

constexpr uint8_t kPinkR = 251, kPinkG = 11, kPinkB = 209;

const IntroPlaces& Places(int level) { return kIntroPlaces[world::LevelTable(level).Level - 1]; }

}  // namespace

void EnterLevelIntro(app::TForm1& form) {
    GameState& game = Game(form);
    form.FrameCounter = form.Level == 1 ? 1 : 0;
    form.ScreenState = app::ssLevelIntro;
    game.WaitOver = false;
    const IntroPlaces& at = Places(form.Level);

    game.IntroWindow = app::AddPicture(form, "okna", at.WindowX, at.WindowY, 1, "HouseWindow");
    game.IntroWindow->SetAnimPos(world::LevelTable(form.Level).Level - 1);
    game.IntroWindow->SetAlpha(0);
    game.IntroThief = app::AddPicture(form, "vor_oglyad", at.ThiefX, at.ThiefY, 1, "VorUdomov");
    const engine::TImageListItem* signs = form.OmegaImageList1.FindImage("housesigns");
    const int signW = signs != nullptr ? signs->TileWidth : 0;
    for (int house = 0; house < world::kLevelCount; ++house) {
        const int x = kIntroPlaces[house].WindowX + kOknaW / 2 - signW / 2;
        engine::TSprite* sign = app::AddPicture(form, "housesigns", x, kSignsY, 1, "HouseSign");
        sign->SetAnimPos(house);
        if (house != world::LevelTable(form.Level).Level - 1) {
            sign->SetRed(kSignDark);
            sign->SetGreen(kSignDark);
            sign->SetBlue(kSignDark);
        }
    }
    game.IntroThief->SetAnimPos(0);

    form.OmegaFont1.SetFont(app::IntroFace.Face, app::IntroFace.Points, 0);
    form.OmegaFont1.SetColor(kPinkR, kPinkG, kPinkB);
    form.Keys.Clear();
}

void LevelIntroFrame(app::TForm1& form) {
    GameState& game = Game(form);
    engine::TSprite* thief = game.IntroThief;
    if (form.KeyDown(platform::vk::Return) && !game.WaitOver) {
        form.KeyDown(platform::vk::Return) = false;
        game.WaitOver = true;
        form.FrameCounter = kEnterTaken;
    }
    if (!game.WaitOver) {
        // Counted twice a frame: for level 1 the count stays odd here and he never turns.
        if (form.FrameCounter % kLookEvery == 0) {
            thief->SetAnimPos(thief->AnimPos() + 1);
            if (thief->AnimPos() == kLooks) thief->SetAnimPos(0);
            form.FrameCounter = 0;
        }
        form.FrameCounter += 1;
    }

    BeginFrame(form);
    if (game.WaitOver) {
        if (form.FrameCounter == kThiefStands) {
            thief->SetImage(form.OmegaImageList1.FindImage("vor_stoit"));
            thief->SetAnimPos(0);
        }
        if (form.FrameCounter > kThiefStands && form.FrameCounter <= kThiefFadeEnd)
            thief->SetAlpha(thief->Alpha() - 1);
        if (form.FrameCounter == kWindowLights) game.IntroWindow->SetAlpha(255);
    }
    form.OmegaSprite1.MoveAll(1.0f);
    app::DrawPicture(form, "scr_choose", 0, 0);
    form.OmegaSprite1.DrawAll();
    if (form.FrameCounter == kBigFont && game.WaitOver) {
        form.OmegaFont1.SetFont(app::ClockFace.Face, app::ClockFace.Points, 0);
        form.OmegaFont1.SetColor(kPinkR, kPinkG, kPinkB);
    }
    if (form.FrameCounter > kBigFont && game.WaitOver)
        form.OmegaFont1.DrawString(300, 260, "Level " + std::to_string(form.Level));
    if (!game.WaitOver) {
        const std::string prompt = "press enter to start";
        form.OmegaFont1.DrawString(400 - form.OmegaFont1.TextWidth(prompt) / 2, 560, prompt);
    }
    EndFrame(form);

    if (form.FrameCounter == kIntroEnds && game.WaitOver) {
        app::LeaveState(form, app::ssLevelIntro);
        app::EnterState(form, app::ssPlaying);
    }
    form.FrameCounter += 1;
}

void LeaveLevelIntro(app::TForm1& form) {
    GameState& game = Game(form);
    for (engine::TSprite* sprite : {game.IntroWindow, game.IntroThief})
        if (sprite) sprite->Kill();
    game.IntroWindow = game.IntroThief = nullptr;
    KillNamed(form, "HouseSign");
    form.OmegaSprite1.RemoveDead();
}

}  // namespace game
