// Houses as text: the map and room lines, printing a level file back, and mistakes in a text.
#include "world/level_text.h"

#include <gtest/gtest.h>

#include "world/level_file.h"
#include "world_support.h"

namespace {

// Two map lines make two floors, row 0 on top, and rooms are numbered from column 1. A sign
// between two rooms is the door of the room on its left: = is open (Room(0,1)), 2 is locked with
// key 2 (Room(0,2)), - is closed (Room(1,1)) and | is no door. Text after # is dropped, spaces
// inside the parentheses are allowed, and "room (1,3):" may list nothing. The L in (0,2) is
// matched by its "lift to".
const char* kSmallHouse = R"(# two floors
level 1
map
  [ v ] = [  L] 2 [   ]   # a comment after the map
  [^  ] - [   ] | [   ]
end
room (0,2): lift to (1,3), keysboard, key 2, money 0, money 2
room ( 1 , 1 ): lit, furniture 16, guard, cat, laser, time, life, safe
room (1,3):
)";

// LastRow and LastCol are the highest indices, so two lines of three rooms give 1 and 3.
TEST(LevelText, ReadsTheMapAndTheRooms) {
    world::THouse house;
    int level = 0;
    std::string error;
    ASSERT_TRUE(world::ParseLevelText(kSmallHouse, "small.txt", house, level, error)) << error;
    EXPECT_EQ(level, 1);
    EXPECT_EQ(house.LastRow, 1);
    EXPECT_EQ(house.LastCol, 3);

    const world::TRoom& a = house.Room(0, 1);
    EXPECT_TRUE(a.HasStairsDown && !a.HasStairsUp);
    EXPECT_TRUE(a.HasDoor && a.DoorOpen);
    EXPECT_EQ(a.DoorKey, -1);
    const world::TRoom& b = house.Room(0, 2);
    EXPECT_TRUE(b.HasDoor && !b.DoorOpen);
    EXPECT_EQ(b.DoorKey, 2);
    EXPECT_TRUE(b.HasLift);
    EXPECT_EQ(b.LiftDestFloor, 1);
    EXPECT_EQ(b.LiftDestColumn, 3);
    // Each "key k" and "money k" sets only slot k, so the slots that are not named stay empty.
    EXPECT_TRUE(b.HasKeysBoard && b.KeyPresent[2] && !b.KeyPresent[0]);
    EXPECT_TRUE(b.MoneyPresent[0] && !b.MoneyPresent[1] && b.MoneyPresent[2]);
    EXPECT_FALSE(house.Room(0, 3).HasDoor);  // the last column has no right-hand door

    const world::TRoom& c = house.Room(1, 1);
    EXPECT_TRUE(c.HasStairsUp && c.HasDoor && !c.DoorOpen);
    EXPECT_EQ(c.DoorKey, -1);
    EXPECT_TRUE(c.Lit && c.HasGuard && c.HasCat && c.HasLaser && c.HasTimePrize && c.HasLifePrize &&
                c.HasSafe);
    EXPECT_EQ(c.InteriorType, 16);
    EXPECT_FALSE(house.Room(1, 2).HasDoor);
    // A room without a room line keeps its defaults, here unlit and with no door from the | sign.
    EXPECT_FALSE(house.Room(1, 2).Lit);
}

// Each source house 1 to 6 goes through bytes, decoding, printing and parsing, and must come back
// to the same bytes. Because the bytes are compared rather than the houses, only what the level
// file holds has to survive. The printed text is shown when they differ.
TEST(LevelText, APrintedLevelFileReadsBackToTheSameFile) {
    for (int n = 1; n <= 6; ++n) {
        const std::vector<uint8_t> compiled = world::EncodeLevel(*worldtest::HouseFromSource(n));
        auto decoded = std::make_unique<world::THouse>();
        std::string error;
        ASSERT_TRUE(world::DecodeLevel(compiled.data(), compiled.size(), "f", *decoded, error));
        const std::string text = world::PrintLevelText(*decoded, n);
        auto again = std::make_unique<world::THouse>();
        int level = 0;
        ASSERT_TRUE(world::ParseLevelText(text, "printed", *again, level, error)) << error;
        EXPECT_EQ(level, n);
        EXPECT_EQ(world::EncodeLevel(*again), compiled) << text;
    }
}

// What names the case and becomes the test's name, Text is the whole input, and Message is the
// exact error text expected.
struct Mistake {
    const char* What;
    std::string Text;
    std::string Message;
};

// Test listings name the case, not its bytes.
void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.What; }

class MistakenLevelText : public testing::TestWithParam<Mistake> {};

// Mistakes on one line are reported as "file:line: ...". Checks made after the whole text is read,
// such as an L without a "lift to", carry no line and name the room instead.
TEST_P(MistakenLevelText, IsRefusedWithTheLineAndWhatIsWrong) {
    world::THouse house;
    int level = 0;
    std::string error;
    EXPECT_FALSE(world::ParseLevelText(GetParam().Text, "h.txt", house, level, error));
    EXPECT_EQ(error, GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfMistake, MistakenLevelText,
    testing::Values(
        Mistake{"no_map", "level 1\n", "h.txt:1: the house has no map"},
        Mistake{"level_7", "level 7\n", "h.txt:1: 'level' needs a house number from 1 to 6"},
        Mistake{"no_end", "map\n[ ] | [ ]\n", "h.txt:2: the map has no 'end'"},
        Mistake{"wall_sign", "map\n[ ] x [ ]\nend\n",
                "h.txt:2: 'x' between two rooms; a wall is | (no door), - (closed door), = "
                "(open door) or a key number 0 to 3 (locked door)"},
        Mistake{"key_4", "map\n[ ] 4 [ ]\nend\n",
                "h.txt:2: '4' between two rooms; a wall is | (no door), - (closed door), = "
                "(open door) or a key number 0 to 3 (locked door)"},
        Mistake{"cell_mark", "map\n[ x ] | [ ]\nend\n",
                "h.txt:2: 'x' in a room of the map; a room shows ^ (stairs up), v (stairs "
                "down) and L (lift)"},
        Mistake{"ends_with_wall", "map\n[ ] |\nend\n",
                "h.txt:2: a map line must begin and end with a room"},
        Mistake{"uneven", "map\n[ ] | [ ]\n[ ]\nend\n",
                "h.txt:3: this floor has 1 room, the top floor 2"},
        Mistake{"nine_rooms", "map\n[ ]|[ ]|[ ]|[ ]|[ ]|[ ]|[ ]|[ ]|[ ]\nend\n",
                "h.txt:2: a floor has at most 8 rooms"},
        Mistake{"unknown", "map\n[ ]\nend\nroom (0,1): piano\n",
                "h.txt:4: 'piano' is not a room's content; see levels/README.md for what a room "
                "may hold"},
        Mistake{"furniture_17", "map\n[ ]\nend\nroom (0,1): furniture 17\n",
                "h.txt:4: 'furniture' needs a number from 0 to 16"},
        Mistake{"money_3", "map\n[ ]\nend\nroom (0,1): money 3\n",
                "h.txt:4: 'money' needs a number from 0 to 2"},
        Mistake{"outside", "map\n[ ]\nend\nroom (0,2): lit\n",
                "h.txt:4: there is no room (0,2) in the map"},
        Mistake{"twice", "map\n[ ]\nend\nroom (0,1): lit\nroom (0,1): cat\n",
                "h.txt:5: room (0,1) is described twice"},
        Mistake{"bad_room", "map\n[ ]\nend\nroom 0 1: lit\n",
                "h.txt:4: expected 'room (row,column): contents'"},
        Mistake{"lift_unmarked", "map\n[ ] | [ ]\nend\nroom (0,1): lift to (0,2)\n",
                "h.txt: room (0,1): has 'lift to' but no L in the map"},
        Mistake{"lift_without_target", "map\n[ L ] | [ ]\nend\n",
                "h.txt: room (0,1): has an L in the map but no 'lift to'"},
        Mistake{"lift_outside", "map\n[ L ] | [ ]\nend\nroom (0,1): lift to (1,1)\n",
                "h.txt, room (row 0, column 1): the lift leads to (row 1, column 1), outside "
                "the house of 1 floor of 2 rooms"},
        Mistake{"stairs_off_the_roof", "map\n[ ^ ]\nend\n",
                "h.txt, room (row 0, column 1): stairs lead up from the top floor"}),
    [](const testing::TestParamInfo<Mistake>& info) { return info.param.What; });

}  // namespace
