// The action sequences against their timetables: at which frame each changes the thief's
// picture, moves him to another room, scrolls the house, gives him something, and ends.
#include <functional>
#include <map>

#include "game/panel.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using game::Seq;

// What a sequence frame left behind, to compare with the frame before.
struct Snapshot {
    std::string Picture;
    int Column = 0, Floor = 0;
    int ScrollX = 0, ScrollY = 0;
    int Money = 0, Keys = 0, Lives = 0, DoorsOpen = 0;
    int TimeLeft = 0;  // seconds

    // Something given: the countdown counts down by itself, so only time added counts.
    bool Gained(const Snapshot& before) const {
        return Money != before.Money || Keys != before.Keys || Lives != before.Lives ||
               DoorsOpen != before.DoorsOpen || TimeLeft > before.TimeLeft;
    }
};

struct Timeline {
    std::map<int, std::string> Pictures;  // frame: the picture it sets
    std::vector<int> Rooms;               // frames that move him to another room
    std::vector<int> Scrolls;             // frames that scroll the house
    std::vector<int> Gains;               // frames that credit money, a key, a life, time or a door
    int End = -1;                         // the frame that hands the frames back
    bool operator==(const Timeline&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Timeline& t) {
    out << "pictures {";
    for (const auto& [frame, picture] : t.Pictures) out << frame << ":" << picture << " ";
    out << "} rooms {";
    for (int f : t.Rooms) out << f << " ";
    out << "} scrolls {";
    for (int f : t.Scrolls) out << f << " ";
    out << "} gains {";
    for (int f : t.Gains) out << f << " ";
    return out << "} end " << t.End;
}

struct Case {
    const char* Name;
    int Level;
    std::function<void(GameTest&)> Setup;  // the houses, before the game starts
    std::function<void()> Act;             // walk there and press the key
    Seq Starts;
    Timeline Expected;
};

class SequenceTimeline : public GameTest {
protected:
    Snapshot Take() {
        Snapshot s;
        s.Picture = thief().Image() ? thief().Image()->Name : "";
        s.Column = thief().Column;
        s.Floor = thief().Floor;
        s.ScrollX = house().ScrollX;
        s.ScrollY = house().ScrollY;
        s.Money = thief().LevelMoney;
        for (bool held : thief().KeysHeld) s.Keys += held;
        s.Lives = form().Lives;
        s.TimeLeft = form().Minutes * 60 + form().Seconds;
        for (int row = 0; row <= house().LastRow; ++row)
            for (int column = 1; column <= house().LastCol; ++column)
                s.DoorsOpen += house().Room(row, column).DoorOpen;
        return s;
    }

    // Plays the sequence the action starts, frame by frame, noting what each frame changed.
    Timeline Record(const Case& c) {
        Timeline t;
        c.Act();
        EXPECT_TRUE(state().Running(c.Starts)) << c.Name;
        Snapshot before = Take();
        for (int frame = 0; form().Timers.AnimTimer.Enabled && frame < 2000; ++frame) {
            game->Frame();
            if (!state().Player) break;
            const Snapshot after = Take();
            if (after.Picture != before.Picture) t.Pictures[frame] = after.Picture;
            if (after.Column != before.Column || after.Floor != before.Floor)
                t.Rooms.push_back(frame);
            if (after.ScrollX != before.ScrollX || after.ScrollY != before.ScrollY)
                t.Scrolls.push_back(frame);
            if (after.Gained(before)) t.Gains.push_back(frame);
            if (!form().Timers.AnimTimer.Enabled) t.End = frame;
            before = after;
        }
        return t;
    }
};

TEST_F(SequenceTimeline, EverySequenceKeepsItsTimetable) {
    auto self = this;
    auto walk = [self](int offset) { self->WalkTo(offset); };
    auto press = [self](int key) { self->Press(key); };
    auto faceLeftAtWall = [self] { self->Face(vk::Left); };
    // Level 4 starts in column 2, so the left-wall door leads somewhere.
    auto leftDoor = [](bool open, int key) {
        return [open, key](GameTest& t) { Door(t.Room(4, 4, 1), open, key); };
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"walk right", 1, [](GameTest& t) { Door(t.Start(1), true); },
         [=] { walk(150); press(vk::Control); }, Seq::WalkRight,
         {{}, {129}, {129}, {}, 259}},
        {"walk left", 4, leftDoor(true, -1),
         [=] { faceLeftAtWall(); press(vk::Control); }, Seq::WalkLeft,
         {{}, {129}, {129}, {}, 259}},
        {"open door", 1, [](GameTest& t) { Door(t.Start(1), false); },
         [=] { walk(150); press(vk::Control); }, Seq::OpenDoor,
         {{{0, "vor_oglyad"}, {211, "vor_idet"}}, {}, {}, {232}, 233}},
        {"open back door", 4, leftDoor(false, -1),
         [=] { faceLeftAtWall(); press(vk::Control); }, Seq::OpenBackDoor,
         {{{0, "vor_oglyad"}, {211, "vor_idet"}}, {}, {}, {232}, 233}},
        {"unlock door", 1, [](GameTest& t) { Door(t.Start(1), false, 1); },
         [=] { self->thief().KeysHeld[1] = true; walk(150); press(vk::Control); },
         Seq::UnlockDoor,
         {{{0, "vor_oglyad"}, {211, "vor_openwithkey"}, {453, "vor_idet"}}, {}, {}, {473}, 473}},
        {"unlock back door", 4, leftDoor(false, 3),
         [=] { self->thief().KeysHeld[3] = true; faceLeftAtWall(); press(vk::Control); },
         Seq::UnlockBackDoor,
         {{{0, "vor_oglyad"}, {211, "vor_openwithkey"}, {453, "vor_idet"}}, {}, {}, {473}, 473}},
        {"no key", 1, [](GameTest& t) { Door(t.Start(1), false, 0); },
         [=] { walk(150); press(vk::Control); }, Seq::NoKey,
         {{}, {}, {}, {}, 75}},
        {"lift", 1,
         [](GameTest& t) {
             t.Start(1).HasLift = t.Start(3).HasLift = true;
             t.Start(1).LiftDestColumn = 3;
             t.Start(1).LiftDestFloor = 2;
             t.Start(3).LiftDestColumn = 1;
             t.Start(3).LiftDestFloor = 2;
         },
         [=] { walk(60); press(vk::Control); }, Seq::LiftRide,
         {{{61, "vor_oglyad"}, {271, "vor_idet"}}, {520}, {520}, {}, 820}},
        {"stairs up", 1, [](GameTest& t) { t.Start(1).HasStairsUp = true; },
         [=] { walk(100); press(vk::Up); }, Seq::StairsUp,
         {{{0, "vor_onstairs"}, {358, "vor_idet"}}, {198}, {0, 198}, {}, 358}},
        {"stairs down", 2, [](GameTest& t) { t.Room(2, 1, 1).HasStairsDown = true; },
         [=] { walk(100); press(vk::Down); }, Seq::StairsDown,
         {{{0, "vor_onstairs"}, {358, "vor_idet"}}, {158}, {0, 158}, {}, 358}},
        {"take key", 1,
         [](GameTest& t) { t.Start().HasKeysBoard = 1; t.Start().KeyPresent[2] = 1; },
         [=] { walk(40); press(vk::Space); }, Seq::TakeKey,
         {{{0, "vor_oglyad"}, {212, "vor_take"}, {333, "vor_idet"}}, {}, {}, {333}, 333}},
        {"take money", 1, [](GameTest& t) { t.Start().MoneyPresent[1] = 1; },
         [=] { walk(80); press(vk::Space); }, Seq::TakeMoney,
         {{{0, "vor_take"}, {122, "vor_idet"}}, {}, {}, {122}, 122}},
        {"take time", 1, [](GameTest& t) { t.Start().HasTimePrize = true; },
         [=] { walk(60); press(vk::Space); }, Seq::TakeTime,
         {{{0, "vor_take"}, {122, "vor_idet"}}, {}, {}, {122}, 122}},
        {"take life", 1, [](GameTest& t) { t.Start().HasLifePrize = true; },
         [=] { walk(60); press(vk::Space); }, Seq::TakeLife,
         {{{0, "vor_take"}, {122, "vor_idet"}}, {}, {}, {122}, 122}},
        {"crack safe", 1, [](GameTest& t) { t.Start().HasSafe = 1; },
         [=] { walk(60); press(vk::Space); }, Seq::CrackSafe,
         {{{0, "vor_crush"}}, {}, {}, {250}, 550}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetHouses();
        c.Setup(*this);
        Play(c.Level);
        EXPECT_EQ(Record(c), c.Expected);
    }
}

TEST_F(SequenceTimeline, CreditsAndWhatTheyLeaveBehind) {
    Start().MoneyPresent[2] = 1;
    Start().HasTimePrize = true;
    Start().HasLifePrize = true;
    Play();
    WalkTo(90);  // the third pile lies 75..84 px in: "mon2" or "mon3"
    const std::string pile = Here().MoneySprites[2]->Name();
    Press(vk::Space);
    FinishSequence();
    EXPECT_EQ(thief().LevelMoney, pile == "mon3" ? 100 : 70);
    EXPECT_FALSE(Here().MoneyPresent[2]);

    WalkTo(60);
    form().Minutes = 0;
    form().Seconds = 5;
    Press(vk::Space);  // the life prize comes before the time prize
    FinishSequence();
    EXPECT_EQ(form().Lives, 4);
    Press(vk::Space);
    FinishSequence();
    EXPECT_EQ(form().Minutes, 1);  // 0:05 becomes 1:05, give or take the seconds gone
    EXPECT_FALSE(Here().HasTimePrize);
    Frames(1);
    EXPECT_EQ(TextColor(game::TimeText(form().Minutes, form().Seconds)),
              0xFF323232u);  // grey again
}

}  // namespace
}  // namespace gametest
