// The built Data/data.oil, read back with the engine's own reader: every image the game looks
// up, with the frames the game steps through and the tile sizes play relies on, and the contacts
// the rules of play need, decided by the engine's pixel test on the real pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gui_characters.h"
#include "engine/image_list.h"
#include "engine/sprite.h"
#include "platform/headless.h"
#include "rules/furniture.h"

namespace engine {
namespace {

const std::string kDataFile = std::string(QUORVEL_GAME_DIR) + "/Data/data.oil";

// Every image the game looks up by name, with the number of frames it steps through. Tile sizes
// that play relies on are checked in the tests below.
struct Wanted {
    const char* Name;
    int Frames;
};
const Wanted kImages[] = {
    // Full-screen pictures.
    {"back_first", 1},
    {"mainback", 1},
    {"scr_choose", 1},
    {"gamecompl", 1},
    {"lose", 1},
    {"seiftake", 1},
    // Screen pictures and dialogs.
    {"okna", 6},
    {"scr_help", 1},
    {"scr_help2", 1},
    {"scr_help3", 1},
    {"scr_help_pad", 1},
    {"scr_opt", 1},
    {"scr_hiscr", 1},
    {"scr_clearhiscr", 1},
    {"scr_ExitTheGame", 1},
    {"scr_fasthelp", 1},
    {"scr_levcompl", 1},
    {"scr_lastlevcompl", 1},
    {"pause", 1},
    {"timesup", 1},
    {"yourscoreis", 1},
    {"scr_send", 1},
    {"panel", 1},
    {"b_logo", 1},
    {"logo_vekt", 1},
    {"editname", 1},
    {"Edit", 1},
    // Buttons: frame 0 as they stand, frame 1 lit (the options show the switches' frame 1).
    {"b_stgame", 2},
    {"b_opt", 2},
    {"b_hiscr", 2},
    {"b_help", 2},
    {"b_visit", 2},
    {"b_exit", 2},
    {"b_yes", 2},
    {"b_no", 2},
    {"b_on", 2},
    {"b_off", 2},
    {"b_apply", 2},
    {"b_cancel", 2},
    {"b_back", 2},
    {"b_next", 2},
    {"b_prev", 2},
    {"b_clrhiscr", 2},
    {"b_viewwhiscr", 2},
    {"cursor", 2},  // the torch, and the beam the main menu stretches to its button
    {"cursor_mouse", 1},
    // The houses.
    {"level1walls", 8},
    {"level2walls", 8},
    {"level3walls", 8},
    {"level4walls", 8},
    {"level5walls", 8},
    {"level6walls", 8},
    {"level1doors", 2},
    {"level2doors", 2},
    {"level3doors", 2},
    {"level4doors", 2},
    {"level5doors", 2},
    {"level6doors", 2},
    {"level1backdoors", 5},
    {"level2backdoors", 5},
    {"level3backdoors", 5},
    {"level4backdoors", 5},
    {"level5backdoors", 5},
    {"level6backdoors", 5},
    {"fon", 18},
    // Objects.
    {"level1stairs", 2},
    {"level1lift", 4},
    {"level2lift", 4},
    {"level1wideinterior", 6},
    {"level2wideinterior", 6},
    {"level3wideinterior", 6},
    {"level4wideinterior", 6},
    {"level5wideinterior", 6},
    {"level6wideinterior", 6},
    {"level1thininterior", 7},
    {"level2thininterior", 7},
    {"level3thininterior", 7},
    {"level4thininterior", 7},
    {"level5thininterior", 7},
    {"level6thininterior", 7},
    {"keysboard", 1},
    {"keys", 4},
    {"money", 4},
    {"seif", 1},
    {"priztime", 5},
    {"prizlife", 5},
    {"guy", 10},
    {"cat", 21},
    {"laser", 2},
    {"siren", 4},
    {"think", 1},
    {"playerkeys", 4},
    {"values", 4},
    {"heart", 6},
    // The thief. The caught states keep the walking frame (0..7), so the scared and the
    // looking-up pictures have a frame for each.
    {"vor_idet", 8},
    {"vor_oglyad", 14},
    {"vor_take", 5},
    {"vor_openwithkey", 9},
    {"vor_onstairs", 2},
    {"vor_crush", 11},
    {"vor_scare", 8},
    {"vor_lookup", 8},
    {"vor_stoit", 1},
};

class DataFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        screen_ = new platform::HeadlessPlatform();
        library_ = new TOmegaImageList(screen_);
        error_ = library_->ImageList.LoadFromFile(kDataFile);
        if (!error_) error_ = library_->CreateTextures();
    }
    static void TearDownTestSuite() {
        delete library_;
        delete screen_;
    }

    static TImageListItem& Image(const char* name) {
        TImageListItem* image = library_->FindImage(name);
        if (!image) throw std::runtime_error(std::string("no image ") + name);
        return *image;
    }

    static platform::HeadlessPlatform* screen_;
    static TOmegaImageList* library_;
    static std::optional<ImageListError> error_;
};

platform::HeadlessPlatform* DataFile::screen_ = nullptr;
TOmegaImageList* DataFile::library_ = nullptr;
std::optional<ImageListError> DataFile::error_;

TEST_F(DataFile, LoadsWithoutErrorAndHoldsEveryImageTheGameLooksUp) {
    ASSERT_FALSE(error_) << error_->Text;
    for (const Wanted& w : kImages) {
        const TImageListItem* image = library_->FindImage(w.Name);
        ASSERT_NE(image, nullptr) << w.Name;
        EXPECT_GE(image->FrameCount(), w.Frames) << w.Name;
        EXPECT_NE(image->Texture, 0u) << w.Name;
    }
}

TEST_F(DataFile, TileSizesThatPlayReliesOn) {
    ASSERT_FALSE(error_) << error_->Text;
    for (const char* name :
         {"back_first", "mainback", "scr_choose", "gamecompl", "lose", "seiftake"}) {
        EXPECT_EQ(Image(name).TileWidth, 800) << name;
        EXPECT_EQ(Image(name).TileHeight, 600) << name;
        EXPECT_EQ(Image(name).FrameCount(), 1) << name;  // drawn as frame 1, clamped to 0
    }
    for (int level = 1; level <= 6; ++level) {
        const std::string walls = "level" + std::to_string(level) + "walls";
        EXPECT_EQ(Image(walls.c_str()).TileWidth, 200);
        EXPECT_EQ(Image(walls.c_str()).TileHeight, 200);
    }
    EXPECT_EQ(Image("fon").TileWidth, 200);
    EXPECT_EQ(Image("fon").TileHeight, 200);
    EXPECT_EQ(Image("panel").TileWidth, 150);
    EXPECT_EQ(Image("panel").TileHeight, 600);
    // One tile for every picture of the thief, so that changing picture never moves him.
    const TImageListItem& idet = Image("vor_idet");
    for (const char* name : {"vor_oglyad", "vor_take", "vor_openwithkey", "vor_onstairs",
                             "vor_crush", "vor_scare", "vor_lookup", "vor_stoit"}) {
        EXPECT_EQ(Image(name).TileWidth, idet.TileWidth) << name;
        EXPECT_EQ(Image(name).TileHeight, idet.TileHeight) << name;
    }
    EXPECT_EQ(Image("vor_lookup").FrameCount(), Image("vor_scare").FrameCount());
    // The house intro draws the thief at y 374 in front of houses whose doors stand on y 490.
    EXPECT_EQ(idet.TileHeight, 115);
}

TEST_F(DataFile, ImageZeroIsTheGlyphSheetWithADrawnCellForEveryCharacter) {
    ASSERT_FALSE(error_) << error_->Text;
    const TImageListItem& font = *library_->ImageList.Items(0);
    ASSERT_GE(font.FrameCount(), static_cast<int>(GuiCharacters.size()));
    for (size_t i = 1; i < GuiCharacters.size(); ++i) {  // cell 0 is the space
        const FrameRect cell = font.Frame(static_cast<int>(i));
        bool inked = false;
        for (int y = cell.Top; y < cell.Top + cell.Height && !inked; ++y)
            for (int x = cell.Left; x < cell.Left + cell.Width && !inked; ++x)
                inked = font.Solid(x, y);
        EXPECT_TRUE(inked) << "empty glyph cell " << i;
    }
}

TEST_F(DataFile, UsesBothPictureKindsAndStoresTransparentPixelsAsZero) {
    ASSERT_FALSE(error_) << error_->Text;
    int bitmaps = 0;
    for (int i = 0; i < library_->ImageList.Count(); ++i) {
        const TImageListItem& image = *library_->ImageList.Items(i);
        if (image.Picture.Graphic != TGraphicClass::Bitmap) continue;
        ++bitmaps;
        EXPECT_TRUE(image.Transparent) << image.Name;
        EXPECT_EQ(ColorToRgb(image.TransparentColor), 0xFF00FFu) << image.Name;
        // The colour key leaves the corner, outside the drawing, fully zero.
        EXPECT_FALSE(image.Solid(image.PictureWidth - 1, image.PictureHeight - 1)) << image.Name;
    }
    EXPECT_GE(bitmaps, 2);
    EXPECT_EQ(Image("vor_idet").Picture.Graphic, TGraphicClass::PNGObject);
    EXPECT_FALSE(Image("vor_idet").Solid(0, 0));  // alpha 0 is 0 in every channel
}

// Each house is furnished to its own trade: at least four of its furniture frames are drawn for it
// alone, whatever another house keeps in common with it.
TEST_F(DataFile, EachHouseHasFurnitureNoOtherHouseHas) {
    ASSERT_FALSE(error_) << error_->Text;
    using Pixels = std::vector<uint32_t>;
    auto frames = [](int level) {
        std::vector<Pixels> out;
        for (auto kind : {rules::FurnitureKind::Wide, rules::FurnitureKind::Thin}) {
            TImageListItem& image =
                Image(std::string(rules::FurniturePicture(level, kind)).c_str());
            if (!image.Picture.Decoded()) {
                EXPECT_TRUE(DecodePicture(image.Picture)) << image.Name;
            }
            const platform::Picture& picture = image.Picture.Pixels;
            const int columns = picture.Width / image.TileWidth;
            for (int f = 0; f < image.FrameCount(); ++f) {
                const int left = f % columns * image.TileWidth,
                          top = f / columns * image.TileHeight;
                Pixels pixels;
                for (int y = top; y < top + image.TileHeight; ++y)
                    for (int x = left; x < left + image.TileWidth; ++x)
                        pixels.push_back(
                            picture.Pixels[size_t(y) * size_t(picture.Width) + size_t(x)]);
                out.push_back(std::move(pixels));
            }
        }
        return out;
    };
    std::vector<std::vector<Pixels>> houses;
    for (int level = 1; level <= rules::kLevelCount; ++level) houses.push_back(frames(level));
    for (size_t h = 0; h < houses.size(); ++h) {
        std::set<Pixels> others;
        for (size_t o = 0; o < houses.size(); ++o) {
            if (o != h) others.insert(houses[o].begin(), houses[o].end());
        }
        const auto own = std::count_if(houses[h].begin(), houses[h].end(),
                                       [&](const Pixels& p) { return !others.count(p); });
        EXPECT_GE(own, 4) << "house " << h + 1;
    }
}

// --- Contacts, decided by the engine's pixel test as the collision pass does. ---

struct Level {
    int RoomLeft;   // screen x of the current room at RoomOffset 0 (the room's top is at 190)
    int ObjectsUp;  // level 5 places objects 4 pixels higher than its walls
    int DoorX, DoorY, LiftY, LaserY, BackDoorX;
};
const Level kLevels[] = {
    {340, 0, 145, 60, 5, 15, 269}, {340, 0, 145, 37, 3, 8, 269},   {340, 0, 145, 37, 3, 8, 269},
    {340, 0, 152, 42, 5, 15, 269}, {336, 4, 152, 42, 10, 15, 264}, {340, 0, 142, 61, 2, 15, 260},
};

class Contacts : public DataFile {
protected:
    void SetUp() override {
        ASSERT_FALSE(error_) << error_->Text;
        engine_ = std::make_unique<TOmegaSprite>(*screen_);
    }

    TSprite& Place(const char* image, int frame, double x, double y, bool mirror = false) {
        TSprite* s = engine_->Add<TSprite>();
        s->SetImage(&Image(image));
        s->SetAnimPos(frame);
        s->SetX(static_cast<float>(x));
        s->SetY(static_cast<float>(y));
        s->MirrorX = mirror;
        s->Collidable = s->PixelCheck = true;
        return *s;
    }

    // The thief at his place, facing right unless told, against an object.
    bool Touches(const char* image, int frame, double x, double y, bool facingLeft = false) {
        TSprite& thief = Place("vor_idet", 0, 300, 260, facingLeft);
        TSprite& other = Place(image, frame, x, y);
        const TRect& a = thief.BoundsRect();
        const TRect& b = other.BoundsRect();
        const TRect overlap{std::max(a.Left, b.Left), std::max(a.Top, b.Top),
                            std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
        if (overlap.Left >= overlap.Right || overlap.Top >= overlap.Bottom) return false;
        return PixelTest(thief, other, overlap).Hit;
    }

    std::unique_ptr<TOmegaSprite> engine_;
};

TEST_F(Contacts, TheRightHandDoorIsTouchedAcrossItsWholeWindow) {
    // The rule reports the door only at RoomOffset 145..151; the pictures must meet there.
    for (int level = 1; level <= 6; ++level) {
        const Level& l = kLevels[level - 1];
        const std::string doors = "level" + std::to_string(level) + "doors";
        for (int offset : {145, 151})
            for (int frame : {0, 1})
                EXPECT_TRUE(Touches(doors.c_str(), frame, l.RoomLeft - offset + l.DoorX,
                                    190 - l.ObjectsUp + l.DoorY))
                    << doors << " frame " << frame << " at RoomOffset " << offset;
        // Halfway across the room he is clear of it.
        EXPECT_FALSE(
            Touches(doors.c_str(), 0, l.RoomLeft - 100 + l.DoorX, 190 - l.ObjectsUp + l.DoorY))
            << doors;
    }
}

TEST_F(Contacts, TheLeftWallIsTouchedAtTheRoomsLeftEdge) {
    for (int level = 1; level <= 6; ++level) {
        const Level& l = kLevels[level - 1];
        const std::string overlay = "level" + std::to_string(level) + "backdoors";
        for (int offset : {0, 5})
            for (int frame = 0; frame < 5; ++frame)
                EXPECT_TRUE(Touches(overlay.c_str(), frame, l.BackDoorX + offset, 190, true))
                    << overlay << " frame " << frame << " at RoomOffset " << offset;
    }
}

TEST_F(Contacts, StairsAndLiftsAreTouchedOverTheStretchTheRulesAllow) {
    // Stairs at room (60, 0) going up and (60, 30) going down: usable at RoomOffset 81..139.
    // Lifts at room (15, lift y): usable at RoomOffset 36..104.
    for (int level = 1; level <= 6; ++level) {
        const Level& l = kLevels[level - 1];
        const int top = 190 - l.ObjectsUp;
        for (int offset : {81, 139}) {
            EXPECT_TRUE(Touches("level1stairs", 0, l.RoomLeft - offset + 60, top)) << offset;
            EXPECT_TRUE(Touches("level1stairs", 1, l.RoomLeft - offset + 60, top + 30)) << offset;
        }
        const char* lift = level == 2 || level == 3 ? "level2lift" : "level1lift";
        for (int offset : {36, 104})
            for (int frame : {0, 3})
                EXPECT_TRUE(Touches(lift, frame, l.RoomLeft - offset + 15, top + l.LiftY))
                    << lift << " level " << level << " at " << offset;
    }
}

TEST_F(Contacts, KeysTheSafeAndBonusesCanBeReachedByWalking) {
    // Key k hangs at room (15, 50) plus (5, 10), (17, 25), (30, 10), (43, 25); the safe stands at
    // (20, 40), the bonuses float at (60, 120) and (10, 100).
    const int keyAt[4][2] = {{20, 60}, {32, 75}, {45, 60}, {58, 75}};
    auto reachable = [&](const char* image, int frame, int rx, int ry) {
        for (int offset = 0; offset <= 151; ++offset) {
            const bool hit = Touches(image, frame, 340 - offset + rx, 190 + ry);
            engine_ = std::make_unique<TOmegaSprite>(*screen_);
            if (hit) return true;
        }
        return false;
    };
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(reachable("keys", k, keyAt[k][0], keyAt[k][1])) << k;
    EXPECT_TRUE(reachable("seif", 0, 20, 40));
    EXPECT_TRUE(reachable("priztime", 0, 60, 120));
    EXPECT_TRUE(reachable("prizlife", 0, 10, 100));
}

TEST_F(Contacts, ALowLaserMeetsTheThiefUnderItsMiddle) {
    // The alarm needs the beam below screen y 270 and its middle inside the thief's tile.
    const TImageListItem& laser = Image("laser");
    for (int level = 1; level <= 6; ++level) {
        const Level& l = kLevels[level - 1];
        const int offset = 45 + laser.TileWidth / 2 + 5;  // his body under the beam's middle
        const double y = 190 - l.ObjectsUp + l.LaserY + 100;
        ASSERT_GT(y, 270);
        EXPECT_TRUE(Touches("laser", 0, l.RoomLeft - offset + 45, y)) << level;
    }
}

}  // namespace
}  // namespace engine
