#include "app/screen_pictures.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "app/form.h"
#include "world/level_table.h"

namespace app {

namespace {

using Names = std::span<const std::string_view>;

// Each screen holds its own pictures and those of the screens it can go to next, so that a
// screen change never waits for one.
constexpr std::string_view kTitle[] = {"back_first", "mainback"};
constexpr std::string_view kMenus[] = {
    "mainback",  "scr_opt",      "scr_hiscr",       "scr_clearhiscr", "scr_help", "scr_help2",
    "scr_help3", "scr_help_pad", "scr_ExitTheGame", "scr_choose",     "okna"};
constexpr std::string_view kIntro[] = {"scr_choose", "okna", "scr_fasthelp", "mainback"};
// Playing and what may interrupt it: a pause, the quick help, the in-game menu, an alarm, the time
// running out, the safe cracked.
constexpr std::string_view kInHouse[] = {"pause",           "timesup",  "scr_fasthelp",
                                         "scr_ExitTheGame", "seiftake", "scr_levcompl",
                                         "scr_lastlevcompl"};
// A life being lost, or the in-game menu: the same, and the last life's picture, the score entry
// (its sign is changed as soon as a name is typed) and the main menu after it.
constexpr std::string_view kLosing[] = {
    "pause",       "timesup",      "scr_fasthelp",     "scr_ExitTheGame",
    "seiftake",    "scr_levcompl", "scr_lastlevcompl", "lose",
    "yourscoreis", "mainback",     "scr_send"};
constexpr std::string_view kHouseDone[] = {
    "scr_levcompl", "scr_lastlevcompl", "seiftake",    "scr_choose",
    "okna",         "gamecompl",        "yourscoreis", "scr_send"};
constexpr std::string_view kScoreEntry[] = {"yourscoreis", "scr_send",  "lose",
                                            "gamecompl",   "scr_hiscr", "mainback"};
constexpr std::array<Names, 7> kEveryList = {kTitle,  kMenus,     kIntro,     kInHouse,
                                             kLosing, kHouseDone, kScoreEntry};
// A house's own pictures: "level6walls".
constexpr std::string_view kHouseParts[] = {"walls", "backdoors"};

// The pictures of the house being played: not held, made ahead of it, or shown, when the pixel
// test needs them from the screen's first frame on.
enum class House : uint8_t { None, Ahead, Shown };

struct Held {
    Names Screens;
    House Pictures = House::None;
};

Held HeldOn(ScreenState state) {
    switch (state) {
        case ssTitle:
            return {kTitle, House::None};
        case ssMainMenu:
        case ssOptions:
        case ssHelp:
        case ssHighScores:
        case ssClearScores:
        case ssQuitConfirm:
        case ssExitScreen:
            return {kMenus, House::None};
        case ssLevelIntro:
            return {kIntro, House::Ahead};
        case ssPlaying:
        case ssPaused:
        case ssQuickHelp:
            return {kInHouse, House::Shown};
        case ssGameMenu:
        case ssAlarm:
        case ssTimeUp:
        case ssScared:
            return {kLosing, House::Shown};
        case ssLevelComplete:
            return {kHouseDone, House::Shown};
        case ssScoreEntry:
            return {kScoreEntry, House::Shown};
    }
    return {};
}

std::string HousePicture(int house, std::string_view part) {
    return "level" + std::to_string(house) + std::string(part);
}

std::vector<engine::TImageListItem*> HousePictures(TForm1& form) {
    std::vector<engine::TImageListItem*> pictures;
    for (std::string_view part : kHouseParts)
        pictures.push_back(form.OmegaImageList1.FindImage(
            HousePicture(world::LevelTable(form.Level).Level, part)));
    return pictures;
}

std::vector<engine::TImageListItem*> HeldPictures(TForm1& form, ScreenState state) {
    const Held held = HeldOn(state);
    std::vector<engine::TImageListItem*> pictures;
    for (std::string_view name : held.Screens)
        pictures.push_back(form.OmegaImageList1.FindImage(name));
    if (held.Pictures != House::None)
        for (engine::TImageListItem* image : HousePictures(form)) pictures.push_back(image);
    return pictures;
}

}  // namespace

std::vector<engine::TImageListItem*> PicturesNotHeldOn(TForm1& form, ScreenState state) {
    const engine::TImageListCollection& images = form.OmegaImageList1.ImageList;
    std::vector<engine::TImageListItem*> big;
    for (Names names : kEveryList)
        for (std::string_view name : names) big.push_back(images.FindImage(name));
    for (int house = 1; house <= world::kLevelCount; ++house)
        for (std::string_view part : kHouseParts)
            big.push_back(images.FindImage(HousePicture(house, part)));
    const std::vector<engine::TImageListItem*> held = HeldPictures(form, state);
    std::erase_if(big, [&](engine::TImageListItem* image) {
        return image == nullptr || std::find(held.begin(), held.end(), image) != held.end();
    });
    std::sort(big.begin(), big.end());
    big.erase(std::unique(big.begin(), big.end()), big.end());
    return big;
}

void HoldScreenPictures(TForm1& form, ScreenState state) {
    for (engine::TImageListItem* image : PicturesNotHeldOn(form, state))
        form.OmegaImageList1.ReleaseTexture(*image);
    form.OmegaImageList1.ImageList.DecodeAhead(HeldPictures(form, state));
    // Made at once when the house is entered without its introduction, which makes them ahead:
    // the pixel test must not miss a wall's solid pixels on the house's first frame.
    if (HeldOn(state).Pictures == House::Shown)
        for (engine::TImageListItem* image : HousePictures(form))
            if (image != nullptr && image->Texture == 0)
                (void)form.OmegaImageList1.CreateTexture(*image);
}

}  // namespace app
