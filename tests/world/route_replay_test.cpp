// Each house's route played on the real house, the way the game plays it: frame by frame, the
// house scrolling past the thief, rooms lit and darkened, the laser beams moving. Every contact
// the route relies on must be there, no low beam may cross the thief on a playing frame, no
// door may lead into a guard's room, the view must keep the current room at its place, and the
// frames the route counts must be the frames it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "world/level_check.h"
#include "world/level_figures.h"
#include "world/level_file.h"
#include "world/level_table.h"
#include "world/view.h"
#include "world_support.h"

namespace {

using world::StepKind;

// The thief stays fixed on screen, covering x 300 to 390 and y 260 to 375, and the house scrolls
// past him.
constexpr float kThiefX = 300, kThiefY = 260, kThiefW = 90, kThiefH = 115;

// Replays a checked route on a set-up scene. It keeps the thief's room, his place in that room
// (offset_, raised by walking right and lowered by walking left), his facing, the frames played,
// and the keys, money and safe he has gained.
class RoutePlayer {
public:
    RoutePlayer(worldtest::Scene& scene, int level)
        : scene_(scene), house_(scene.House), info_(world::LevelTable(level)), level_(level) {
        row_ = info_.StartRow;
        column_ = info_.StartColumn;
        // edge_ is the screen x of the current room's left wall at offset 0, and it is kept after
        // every room change. For StartColumn 1 it is ScrollX + 200.
        edge_ = info_.ScrollX + 200 * info_.StartColumn;
        // With the game's pictures the thief stands there too, and contacts are pixel-exact.
        if (engine::TImageListItem* thief = scene.Images.FindImage("vor_idet");
            thief != nullptr && thief->Renderer != nullptr) {
            // This is made only when the "vor_idet" image has a renderer. Without it thief_ stays
            // null and Touches settles for overlapping rectangles.
            thief_ = scene.Engine.Add<engine::TSprite>();
            thief_->SetImage(thief);
            thief_->SetX(kThiefX);
            thief_->SetY(kThiefY);
            thief_->Collidable = thief_->PixelCheck = true;
        }
    }

    // Each step must begin in the room the route gives it, must take exactly the frames it counts,
    // and must leave the view in place. Money is checked with >= because the seeds change what
    // each money sprite is worth.
    void Play(const world::RouteReport& route) {
        CheckView("the start");
        for (const world::RouteStep& step : route.Steps) {
            SCOPED_TRACE(std::string(world::StepName(step.Kind)) + " from (" +
                         std::to_string(step.Row) + "," + std::to_string(step.Column) + ")");
            ASSERT_EQ(step.Row, row_);
            ASSERT_EQ(step.Column, column_);
            const int before = frames_;
            if (step.Kind == StepKind::Walk) {
                Walk(step);
            } else if (step.Kind == StepKind::Wait) {
                for (int i = 0; i < step.Frames; ++i) PlayingFrame();
            } else {
                // An action starts from a standing thief, so his place and facing must already be
                // what the route assumed.
                ASSERT_EQ(step.Offset, offset_);
                ASSERT_EQ(step.FacingRight, right_);
                Act(step);
            }
            // An ASSERT inside Walk or Tick leaves only that helper, so the replay is stopped
            // here.
            if (testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(frames_ - before, step.Frames);
            CheckView(world::StepName(step.Kind));
        }
        EXPECT_EQ(frames_, route.Frames);
        EXPECT_GE(money_, route.Money);
        EXPECT_TRUE(cracked_);
    }

private:
    world::TRoom& Room() { return house_.Room(row_, column_); }

    // The thief's picture (standing, facing his way) meets the object's: their rectangles
    // overlap, and where both are tested by pixels, some pixel of each.
    bool Touches(const engine::TSprite* s) const {
        if (s == nullptr) return false;
        const engine::TRect& r = s->BoundsRect();
        // This is the intersection of the object's bounds with the thief's fixed rectangle, in
        // whole pixels.
        const engine::TRect overlap{std::max(r.Left, int(kThiefX)), std::max(r.Top, int(kThiefY)),
                                    std::min(r.Right, int(kThiefX + kThiefW)),
                                    std::min(r.Bottom, int(kThiefY + kThiefH))};
        if (overlap.Left >= overlap.Right || overlap.Top >= overlap.Bottom) return false;
        // Without the thief picture, or for an object not tested by pixels, the overlapping
        // rectangles count as contact.
        if (thief_ == nullptr || !s->PixelCheck) return true;
        // The thief is mirrored when facing left, so the pixel test uses the picture he would
        // show.
        thief_->MirrorX = !right_;
        return engine::PixelTest(*thief_, *s, overlap).Hit;
    }

    // The collision pass of a playing frame: a beam low enough, its middle inside the thief.
    void CheckLaser() {
        const world::TLaser* laser = Room().HasLaser ? Room().LaserSprite : nullptr;
        // A beam counts only below y 270. Higher beams pass over the thief.
        if (laser == nullptr || laser->Y() <= 270.0f) return;
        // d is the thief's left edge minus the beam's middle, so the alarm fires when the middle
        // lies strictly between x 300 and 390. A middle at 350 gives d = -50 and an alarm, while a
        // middle at exactly 300 gives d = 0 and none.
        const float d = kThiefX - laser->X() - laser->Image()->TileWidth / 2;
        EXPECT_FALSE(d < 0 && d > -kThiefW) << "the alarm at frame " << frames_ << ": offset "
                                            << offset_ << ", beam at y " << laser->Y();
    }

    // The laser is checked against the beams' current places before MoveAll moves them for the
    // frame.
    void PlayingFrame() {
        CheckLaser();
        scene_.Engine.MoveAll(1);
        ++frames_;
    }

    void Walk(const world::RouteStep& step) {
        // A zero-length walk (a turn in place) still takes one frame. Going from offset 0 to 40 in
        // 41 frames gives 40 moves and 1 release frame.
        const int moves = std::max(std::abs(step.Offset - offset_), 1);
        const int release = step.Frames - moves;
        ASSERT_TRUE(release == 0 || release == 1) << step.Frames << " frames for " << moves;
        // With no distance to cover, the step's facing decides the direction.
        const bool right = step.Offset > offset_ || (step.Offset == offset_ && step.FacingRight);
        for (int i = 0; i < moves; ++i) {
            CheckLaser();
            right_ = right;
            // The house scrolls opposite to the walk and keeps the thief still. offset_ stops at
            // 151 going right and at 0 going left, and a move past either end scrolls nothing,
            // which the assert after the loop catches.
            if (right && offset_ <= 150) {
                world::ScrollWorld(house_, -1, 0);
                ++offset_;
            } else if (!right && offset_ > 0) {
                world::ScrollWorld(house_, 1, 0);
                --offset_;
            }
            scene_.Engine.MoveAll(1);
            ++frames_;
        }
        ASSERT_EQ(offset_, step.Offset);
        ASSERT_EQ(right_, step.FacingRight);
        for (int i = 0; i < release; ++i) PlayingFrame();
    }

    // Hands the house to another room, as the sequences do at their turning frame.
    void MoveTo(int column, int row, int dx, int dy) {
        world::HideRoom(house_, scene_.Engine, column_, row_);
        world::ShowRoom(house_, scene_.Context(level_), column, row, kThiefX);
        house_.BackDoorSprite->SetX(house_.BackDoorSprite->X() + 200 * (column - column_));
        house_.BackDoorSprite->SetY(house_.BackDoorSprite->Y() + 200 * (row - row_));
        world::ScrollWorld(house_, dx, dy);
        column_ = column;
        row_ = row;
    }

    void CheckTouch(const world::RouteStep& step) {
        world::TRoom& room = Room();
        // Tells whether any key still present, other than index except, is touched. An except of
        // -1 checks every key.
        auto anyKey = [&](int except) {
            for (int k = 0; k < world::kKeyCount; ++k) {
                if (k != except && room.KeyPresent[k] && Touches(room.KeySprites[k])) return true;
            }
            return false;
        };
        auto anyMoney = [&]() {
            for (int k = 0; k < world::kMoneyKinds; ++k) {
                if (room.MoneyPresent[k] && Touches(room.MoneySprites[k])) return true;
            }
            return false;
        };
        switch (step.Kind) {
            case StepKind::OpenDoor:
            case StepKind::UnlockDoor:
            case StepKind::ThroughDoor:
                // The right-hand door is reached only facing right within 5 of offset 150, with
                // the door to the right of the thief's left edge.
                EXPECT_TRUE(right_ && std::abs(offset_ - 150) < 6 && Touches(room.DoorSprite) &&
                            room.DoorSprite->X() > kThiefX);
                break;
            case StepKind::OpenBackDoor:
            case StepKind::UnlockBackDoor:
            case StepKind::ThroughBackDoor:
                // Column 1 is the first room, so a back door needs column > 1 and a door on the
                // room to the left.
                EXPECT_TRUE(!right_ && offset_ < 6 && column_ > 1 &&
                            house_.Room(row_, column_ - 1).HasDoor &&
                            Touches(house_.BackDoorSprite));
                break;
            case StepKind::StairsUp:
            case StepKind::StairsDown: {
                const world::TStairs* s =
                    step.Kind == StepKind::StairsUp ? room.StairsUpSprite : room.StairsDownSprite;
                ASSERT_NE(s, nullptr);
                // The thief's left x must lie after the stairs' left edge minus 20 and before
                // their right edge minus 50.
                EXPECT_TRUE(s->X() - 20 < kThiefX && kThiefX < s->X() + s->Width() - 50);
                break;
            }
            case StepKind::Lift:
                ASSERT_NE(room.LiftSprite, nullptr);
                EXPECT_TRUE(room.LiftSprite->X() - 20 < kThiefX &&
                            kThiefX < room.LiftSprite->X() + room.LiftSprite->Width() - 60);
                break;
            case StepKind::TakeKey:
                EXPECT_TRUE(Touches(room.KeySprites[step.Object]));
                // A key is taken only where no other present key is touched at the same place.
                // Money and the safe require no key touched at all.
                EXPECT_FALSE(anyKey(step.Object));
                break;
            case StepKind::TakeMoney:
                EXPECT_TRUE(Touches(room.MoneySprites[step.Object]));
                EXPECT_FALSE(anyKey(-1));
                break;
            case StepKind::CrackSafe:
                EXPECT_TRUE(Touches(room.SafeSprite));
                EXPECT_FALSE(anyKey(-1) || anyMoney() ||
                             (room.HasLifePrize && Touches(room.LifePrizeSprite)) ||
                             (room.HasTimePrize && Touches(room.TimePrizeSprite)));
                break;
            default:
                ADD_FAILURE() << "not an action";
        }
    }

    // The playing frame that starts the action, then its sequence, tick by tick.
    void Act(const world::RouteStep& step) {
        CheckLaser();
        CheckTouch(step);
        // The step's first frame is a normal playing frame, and the remaining Frames - 1 are
        // sequence ticks.
        scene_.Engine.MoveAll(1);
        ++frames_;
        const int ticks = step.Frames - 1;
        for (int tick = 0; tick < ticks; ++tick) {
            Tick(step, tick);
            scene_.Engine.MoveAll(1);
            ++frames_;
        }
        // A door passage must not end in a room with a guard.
        if (step.Kind == StepKind::ThroughDoor || step.Kind == StepKind::ThroughBackDoor) {
            EXPECT_FALSE(Room().HasGuard) << "walked into a guard's room";
        }
    }

    // Each sequence takes effect at one fixed tick: 232 to open a door, 473 to unlock it, 129 to
    // pass through, 198 or 158 for stairs, 520 for the lift, 333 for a key and 122 for money.
    void Tick(const world::RouteStep& step, int tick) {
        world::TRoom& room = Room();
        switch (step.Kind) {
            case StepKind::OpenDoor:
            case StepKind::UnlockDoor:
                if (tick == (step.Kind == StepKind::OpenDoor ? 232 : 473)) {
                    // A locked door opens only if its key is held. A DoorKey of -1 needs no key.
                    EXPECT_TRUE(room.DoorKey == -1 || keys_[room.DoorKey]);
                    room.DoorSprite->SetAnimPos(room.DoorSprite->AnimPos() + 1);
                    room.DoorOpen = true;
                }
                break;
            case StepKind::OpenBackDoor:
            case StepKind::UnlockBackDoor:
                if (tick == (step.Kind == StepKind::OpenBackDoor ? 232 : 473)) {
                    world::TRoom& left = house_.Room(row_, column_ - 1);
                    EXPECT_TRUE(left.DoorKey == -1 || keys_[left.DoorKey]);
                    left.DoorOpen = true;
                    house_.BackDoorSprite->SetAnimPos(2);
                }
                break;
            case StepKind::ThroughDoor:
                if (tick == 129) {
                    EXPECT_TRUE(room.DoorOpen);
                    // The new room's wall lands where offset 0 is. From offset 150 the old wall
                    // sits at edge_ - 150, the next room at edge_ + 50, and the scroll of -50
                    // brings it to edge_.
                    MoveTo(column_ + 1, row_, offset_ - 200, 0);
                    offset_ = 0;
                }
                break;
            case StepKind::ThroughBackDoor:
                if (tick == 129) {
                    EXPECT_TRUE(house_.Room(row_, column_ - 1).DoorOpen);
                    // The thief lands at offset 129 in the left room. From offset 3 that room's
                    // wall sits at edge_ - 203, and the scroll of 74 brings it to edge_ - 129.
                    MoveTo(column_ - 1, row_, offset_ + 200 - 129, 0);
                    offset_ = 129;
                }
                break;
            case StepKind::StairsUp:
            case StepKind::StairsDown: {
                const bool up = step.Kind == StepKind::StairsUp;
                if (tick == 0) {
                    const world::TStairs* s = up ? room.StairsUpSprite : room.StairsDownSprite;
                    // This lines the thief up with the stairs: facing right he ends 15 pixels
                    // right of their left edge, and facing left 5 pixels left of it. For stairs at
                    // 290 facing right, d = -5, the house scrolls 5 left and offset_ grows by 5.
                    const double d = kThiefX - s->X() + (right_ ? -15 : 5);
                    const int n = static_cast<int>(std::nearbyint(d));
                    world::ScrollWorld(house_, n, 0);
                    offset_ -= n;
                }
                if (up && tick == 198) MoveTo(column_, row_ - 1, 0, 200);
                if (!up && tick == 158) MoveTo(column_, row_ + 1, 0, -200);
                break;
            }
            case StepKind::Lift:
                if (tick == 520) {
                    const int column = room.LiftDestColumn, row = room.LiftDestFloor;
                    // The scroll of 200 per row and column of the move keeps the destination room
                    // where the old one was.
                    MoveTo(column, row, 200 * (column_ - column), 200 * (row_ - row));
                }
                break;
            case StepKind::TakeKey:
                if (tick == 333) {
                    keys_[step.Object] = true;
                    room.KeyPresent[step.Object] = 0;
                    room.KeySprites[step.Object]->Kill();
                    scene_.Engine.RemoveDead();
                }
                break;
            case StepKind::TakeMoney:
                if (tick == 122) {
                    money_ +=
                        std::vector{10, 30, 70, 100}[room.MoneySprites[step.Object]->AnimPos()];
                    room.MoneyPresent[step.Object] = 0;
                    room.MoneySprites[step.Object]->Kill();
                    scene_.Engine.RemoveDead();
                }
                break;
            case StepKind::CrackSafe:
                // This is set on every tick of the sequence, and a safe step with one frame has no
                // tick, so it never sets cracked_.
                cracked_ = true;
                break;
            default:
                break;
        }
    }

    // The current room's left edge at 340 - offset (336 on level 5) and its top at 190; the
    // back-door overlay at its left wall; every tile at its house place plus the scroll; only
    // the current room lit.
    void CheckView(const std::string& after) {
        SCOPED_TRACE("after " + after);
        const world::Tmapsurf* tile = house_.Tiles[row_][column_];
        EXPECT_EQ(tile->X(), edge_ - offset_);
        EXPECT_EQ(tile->Y(), 190);
        // The overlay keeps the distance from the current room that it has in the level table's
        // start layout.
        EXPECT_EQ(house_.BackDoorSprite->X() - tile->X(), info_.BackDoorX - edge_);
        EXPECT_EQ(house_.BackDoorSprite->Y(), 190);
        for (int row = 0; row <= house_.LastRow; ++row) {
            for (int column = 0; column <= house_.LastCol; ++column) {
                // Every tile must sit at the scroll plus 200 per column and row, so no move may
                // shift one room apart from the rest.
                EXPECT_EQ(house_.Tiles[row][column]->X(), house_.ScrollX + 200 * column);
                EXPECT_EQ(house_.Tiles[row][column]->Y(), house_.ScrollY + 200 * row);
                EXPECT_EQ(house_.Room(row, column).Lit, row == row_ && column == column_);
            }
        }
        // The first background cell sits 50 pixels left of the scroll, and one pixel further right
        // on level 2.
        EXPECT_EQ(house_.BackgroundCells.front()->X(), house_.ScrollX - 50 + (level_ == 2 ? 1 : 0));
    }

    worldtest::Scene& scene_;
    world::THouse& house_;
    const world::LevelInfo& info_;
    int level_;
    int row_, column_, offset_ = 0, edge_;
    bool right_ = true;
    // The keys taken so far, indexed by key number and checked when a locked door opens.
    bool keys_[world::kKeyCount] = {};
    int frames_ = 0;
    int money_ = 0;
    bool cracked_ = false;
    engine::TSprite* thief_ = nullptr;
};

class RouteReplay : public testing::TestWithParam<int> {};

// The route from CheckLevel must pass before it is played. Each seed gets a fresh scene loaded
// from the written level files.
TEST_P(RouteReplay, PlaysOnTheRealHouseAsCounted) {
    const int level = GetParam();
    const std::string dir = worldtest::TempDir("replay" + std::to_string(level));
    worldtest::WriteLevelFiles(dir);
    const world::RouteReport route =
        world::CheckLevel(*worldtest::HouseFromSource(level), world::LevelTable(level));
    ASSERT_TRUE(route.Passes()) << world::DescribeRoute(route);

    // Several seeds: money lands elsewhere and furniture changes at every visit.
    for (uint64_t seed : {1u, 2u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        worldtest::Scene scene;
        scene.Rng.Seed(seed);
        std::string error;
        ASSERT_TRUE(world::SetupLevel(scene.House, scene.Context(level), error, dir)) << error;
        RoutePlayer(scene, level).Play(route);
    }
}

// Range(1, 7) gives houses 1 to 6.
INSTANTIATE_TEST_SUITE_P(EachHouse, RouteReplay, testing::Range(1, 7));

// The same on the game's own pictures, once the data builder has made them: the routes rely on
// contacts the pictures really make.
class RouteReplayOnGamePictures : public testing::TestWithParam<int> {};

TEST_P(RouteReplayOnGamePictures, MakesEveryContactPixelByPixel) {
    const int level = GetParam();
    worldtest::Scene scene;
    // The test is skipped until the game pictures exist.
    if (!scene.UseGamePictures()) GTEST_SKIP() << "no game pictures yet";
    const std::string dir = worldtest::TempDir("replay_pictures" + std::to_string(level));
    worldtest::WriteLevelFiles(dir);
    // The route is worked out from figures measured on the same pictures it is then played on.
    const world::RouteReport route =
        world::CheckLevel(*worldtest::HouseFromSource(level), world::LevelTable(level),
                          world::FiguresFromImages(scene.Images, level, &scene.Engine));
    ASSERT_TRUE(route.Passes()) << world::DescribeRoute(route);
    std::string error;
    ASSERT_TRUE(world::SetupLevel(scene.House, scene.Context(level), error, dir)) << error;
    RoutePlayer(scene, level).Play(route);
}

INSTANTIATE_TEST_SUITE_P(EachHouse, RouteReplayOnGamePictures, testing::Range(1, 7));

// A start room with a laser: the route waits, and played out the wait is what keeps the thief
// from the beam.
TEST(RouteReplayLaser, TheWaitKeepsTheThiefFromTheBeam) {
    auto house = worldtest::HouseFromSource(1);
    // Room (2,1) is given a laser, and the route must then open with a Wait.
    house->Room(2, 1).HasLaser = true;
    const world::RouteReport route = world::CheckLevel(*house, world::LevelTable(1));
    ASSERT_TRUE(route.Passes());
    ASSERT_EQ(route.Steps[0].Kind, StepKind::Wait) << world::DescribeRoute(route);

    const std::string dir = worldtest::TempDir("replay_laser");
    std::filesystem::create_directories(dir + "/Data");
    const auto bytes = world::EncodeLevel(*house);
    // The changed house is written as Data/level1.vmap, so SetupLevel loads it in place of the
    // source house 1.
    std::ofstream(dir + "/Data/level1.vmap", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    worldtest::Scene scene;
    std::string error;
    ASSERT_TRUE(world::SetupLevel(scene.House, scene.Context(1), error, dir)) << error;
    RoutePlayer(scene, 1).Play(route);
}

}  // namespace
