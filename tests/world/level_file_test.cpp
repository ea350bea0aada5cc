// Level files: the record layout, and refusing damaged files with a message that says where.
#include "world/level_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>

#include "world_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes value little-endian, lowest byte first, into the four bytes starting at `at`. It never
// grows the vector, so at + 4 must not pass its size; that is why the random test writes a header
// only once the buffer holds 8 bytes.
void PutInt(Bytes& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(uint32_t(value) >> (8 * i));
}

// Offset of room (row, column)'s record in a file with `rooms` rooms per floor.
size_t RecordAt(int rooms, int row, int column) {
    // Record 0 is the header and columns count from 1, so room records start at 1 and run floor by
    // floor. With 3 rooms per floor, row 1 column 1 is record 1 + 3 + 1 - 1 = 4, at byte 512.
    return static_cast<size_t>(1 + row * rooms + column - 1) * world::kRecordSize;
}

// A valid file of two floors of three rooms: every room a plain room without a door.
Bytes TwoFloorsOfThree() {
    // A header and six room records make 7 × 128 = 896 bytes. The header holds one less than each
    // count, as the damage messages show: 2 at offset 0 means 3 rooms per floor, and 1 at offset 4
    // means 2 floors.
    Bytes bytes(7 * world::kRecordSize, 0);
    PutInt(bytes, 0, 2);
    PutInt(bytes, 4, 1);
    // Offset 20 is the door key, and -1 there means no key, so each zeroed record is a plain room.
    // 128 is written literally here; the first test's size assertion ties it to kRecordSize.
    for (int record = 1; record < 7; ++record) PutInt(bytes, record * 128 + 20, -1);
    return bytes;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    // Binary mode keeps the bytes as they are. The stream closes when the function returns, so the
    // file is complete before a test loads it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

TEST(LevelFile, ReadsTheRecordsFloorByFloorFromTheTop) {
    Bytes bytes = TwoFloorsOfThree();
    ASSERT_EQ(bytes.size(), 896u);
    const size_t r = RecordAt(3, 1, 1);
    ASSERT_EQ(r, 4u * 128);            // record 4 describes row 1, column 1
    PutInt(bytes, r + 0, 9);           // furniture layout
    bytes[r + 4] = 1;                  // door
    bytes[r + 6] = 0;                  // no stairs down from the ground floor
    bytes[r + 7] = 1;                  // lift ...
    PutInt(bytes, r + 8, 3);           // ... to column 3
    PutInt(bytes, r + 12, 0);          // ... of the top floor
    bytes[r + 16] = 1;                 // open
    PutInt(bytes, r + 20, 2);          // key 2
    bytes[r + 24] = 1;                 // lit
    PutInt(bytes, r + 44 + 4 * 3, 1);  // key 3 lies here
    // The unmarked offsets set the keys board, guard, safe, time prize and laser that the checks
    // below expect. Offsets 68 (cat) and 89 (life prize) stay zero, so those negative checks hold.
    PutInt(bytes, r + 60, 1);
    PutInt(bytes, r + 64, 1);
    PutInt(bytes, r + 72 + 4 * 2, 1);  // money kind 2
    PutInt(bytes, r + 84, 1);
    bytes[r + 88] = 1;
    bytes[r + 90] = 1;
    const size_t above = RecordAt(3, 0, 1);
    bytes[above + 6] = 1;  // stairs down from (0, 1) to (1, 1)

    auto house = std::make_unique<world::THouse>();
    std::string error;
    ASSERT_TRUE(world::DecodeLevel(bytes.data(), bytes.size(), "t.vmap", *house, error)) << error;
    // The last row is the floor count minus one, but the last column equals the room count,
    // because columns start at 1.
    EXPECT_EQ(house->LastRow, 1);
    EXPECT_EQ(house->LastCol, 3);
    const world::TRoom& room = house->Room(1, 1);
    EXPECT_EQ(room.InteriorType, 9);
    EXPECT_TRUE(room.HasDoor && room.HasLift && room.DoorOpen && room.Lit);
    EXPECT_EQ(room.LiftDestColumn, 3);
    EXPECT_EQ(room.LiftDestFloor, 0);
    EXPECT_EQ(room.DoorKey, 2);
    EXPECT_TRUE(room.KeyPresent[3] && !room.KeyPresent[0]);
    EXPECT_TRUE(room.HasKeysBoard && room.HasGuard && !room.HasCat && room.HasSafe);
    EXPECT_TRUE(room.MoneyPresent[2] && !room.MoneyPresent[0]);
    EXPECT_TRUE(room.HasTimePrize && !room.HasLifePrize && room.HasLaser);
    EXPECT_TRUE(house->Room(0, 1).HasStairsDown);
    EXPECT_FALSE(house->Room(1, 2).HasDoor);
    // Encoding must give back the very bytes that were decoded, so every flag above is set to
    // exactly 1 and no byte outside a field is touched.
    EXPECT_EQ(world::EncodeLevel(*house), bytes);
}

TEST(LevelFile, FlagsOtherThanOneCountAsSetAndReservedBytesAreIgnored) {
    Bytes bytes = TwoFloorsOfThree();
    for (size_t i = 8; i < 128; ++i) bytes[i] = 0xA5;  // the header's reserved bytes
    const size_t r = RecordAt(3, 0, 2);
    // These offsets lie between fields, and decoding must pass over the junk written there.
    for (size_t i : {17, 18, 19, 25, 30, 35, 40, 41, 91, 100, 127}) bytes[r + i] = 0xEE;
    // Any nonzero flag byte counts as set: 200 gives a door and 7 at offset 89 a life prize, and a
    // nonzero int such as -5 at offset 68 gives a cat.
    bytes[r + 4] = 200;
    bytes[r + 89] = 7;
    PutInt(bytes, r + 68, -5);
    auto house = std::make_unique<world::THouse>();
    std::string error;
    ASSERT_TRUE(world::DecodeLevel(bytes.data(), bytes.size(), "t.vmap", *house, error)) << error;
    const world::TRoom& room = house->Room(0, 2);
    EXPECT_TRUE(room.HasDoor);
    EXPECT_TRUE(room.HasLifePrize);
    EXPECT_TRUE(room.HasCat);
    // Column 2 of 3 may hold a door, and a door key of -1 is allowed with it.
    EXPECT_EQ(room.DoorKey, -1);
}

TEST(LevelFile, LoadWritesOnlyTheFileRoomsOfTheGrid) {
    const std::string dir = worldtest::TempDir("load_rectangle");
    Bytes bytes = TwoFloorsOfThree();
    PutInt(bytes, RecordAt(3, 1, 3), 11);
    WriteFile(dir + "/l.vmap", bytes);

    auto house = std::make_unique<world::THouse>();
    house->Room(0, 0).InteriorType = 5;  // the outside strip
    house->Room(1, 4).InteriorType = 6;  // beyond the file's rooms, from an earlier level
    house->Room(2, 1).HasSafe = 1;
    house->Room(1, 3).RoomX = 600;  // not a file field
    std::string error;
    // The 1 and 3 give the level's house, rows up to 1 and columns up to 3. Only rooms inside that
    // grid take values from the file, and in them only the file's fields.
    ASSERT_TRUE(world::LoadLevelFile(*house, dir + "/l.vmap", 1, 3, error)) << error;
    EXPECT_EQ(house->Room(1, 3).InteriorType, 11);
    EXPECT_EQ(house->Room(1, 3).RoomX, 600);
    EXPECT_EQ(house->Room(0, 0).InteriorType, 5);
    EXPECT_EQ(house->Room(1, 4).InteriorType, 6);
    EXPECT_EQ(house->Room(2, 1).HasSafe, 1);
    EXPECT_EQ(house->LastRow, 0);  // left to the level set-up
}

struct Damage {
    const char* What;
    std::function<void(Bytes&)> Apply;
    std::string Message;  // after "<file>"
};

// Test listings name the case, not its bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.What; }

class DamagedLevelFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedLevelFile, IsRefusedWithWhereAndWhatAndChangesNothing) {
    const Damage& damage = GetParam();
    Bytes bytes = TwoFloorsOfThree();
    damage.Apply(bytes);
    const std::string dir = worldtest::TempDir(std::string("damaged_") + damage.What);
    const std::string path = dir + "/level1.vmap";
    WriteFile(path, bytes);

    auto house = std::make_unique<world::THouse>();
    // Room (0,1) would take layout 0 from the file, yet it must keep 13. This means the whole file
    // is checked before any room is written.
    house->Room(0, 1).InteriorType = 13;
    std::string error;
    EXPECT_FALSE(world::LoadLevelFile(*house, path, 1, 3, error));
    EXPECT_EQ(error, path + damage.Message);
    EXPECT_EQ(house->Room(0, 1).InteriorType, 13);
}

// Each message follows the path: a header fault comes straight after it, and a record fault names
// the room first. INT_MAX rooms is reported as 2147483648, one more than the stored value, so the
// count is formed without 32-bit overflow. The cut file of 700 bytes holds the header, four whole
// records and 60 bytes of record 5, row 1 column 2.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfFault, DamagedLevelFile,
    testing::Values(
        Damage{"empty", [](Bytes& b) { b.clear(); },
               ": the file is 0 bytes long, too short for its 128-byte header"},
        Damage{"short_header", [](Bytes& b) { b.resize(50); },
               ": the file is 50 bytes long, too short for its 128-byte header"},
        Damage{"nine_rooms", [](Bytes& b) { PutInt(b, 0, 8); },
               ": the header describes 2 floors of 9 rooms; a house has 1 to 9 floors of 1 to 8 "
               "rooms"},
        Damage{"no_floors", [](Bytes& b) { PutInt(b, 4, -1); },
               ": the header describes 0 floors of 3 rooms; a house has 1 to 9 floors of 1 to 8 "
               "rooms"},
        Damage{"huge", [](Bytes& b) { PutInt(b, 0, INT_MAX); },
               ": the header describes 2 floors of 2147483648 rooms; a house has 1 to 9 floors "
               "of 1 to 8 rooms"},
        Damage{"cut", [](Bytes& b) { b.resize(5 * 128 + 60); },
               ", room (row 1, column 2): the file ends here; its header describes 2 floors of "
               "3 rooms, 896 bytes, and the file holds 700"},
        Damage{"other_house",
               [](Bytes& b) {
                   // A floors field of 2 means 3 floors, and 10 records are a header plus 9 rooms.
                   // The file thus agrees with itself and is refused only for not matching the
                   // level's 2 floors.
                   PutInt(b, 4, 2);
                   b.resize(10 * 128);
               },
               ": the header describes 3 floors of 3 rooms, but this level's house has 2 floors "
               "of 3 rooms"},
        Damage{"door_key_4",
               [](Bytes& b) {
                   // The door is set because the key is checked only with a door, as the
                   // doorless-key test shows. Column 2 may have a door, so the key is the only
                   // fault.
                   b[RecordAt(3, 1, 2) + 4] = 1;
                   PutInt(b, RecordAt(3, 1, 2) + 20, 4);
               },
               ", room (row 1, column 2): the door key is 4; it must be -1 (no key) or 0 to 3"},
        Damage{"door_key_minus_2",
               [](Bytes& b) {
                   b[RecordAt(3, 0, 1) + 4] = 1;
                   PutInt(b, RecordAt(3, 0, 1) + 20, -2);
               },
               ", room (row 0, column 1): the door key is -2; it must be -1 (no key) or 0 to 3"},
        Damage{"lift_to_column_0",
               [](Bytes& b) {
                   // Columns start at 1, so a target in column 0 lies outside the house.
                   b[RecordAt(3, 0, 3) + 7] = 1;
                   PutInt(b, RecordAt(3, 0, 3) + 8, 0);
               },
               ", room (row 0, column 3): the lift leads to (row 0, column 0), outside the house "
               "of 2 floors of 3 rooms"},
        Damage{"lift_below_ground",
               [](Bytes& b) {
                   b[RecordAt(3, 1, 1) + 7] = 1;
                   // Floor 2 would be a third floor, below the ground floor at row 1.
                   PutInt(b, RecordAt(3, 1, 1) + 8, 2);
                   PutInt(b, RecordAt(3, 1, 1) + 12, 2);
               },
               ", room (row 1, column 1): the lift leads to (row 2, column 2), outside the house "
               "of 2 floors of 3 rooms"},
        Damage{"stairs_up_off_the_roof", [](Bytes& b) { b[RecordAt(3, 0, 2) + 5] = 1; },
               ", room (row 0, column 2): stairs lead up from the top floor"},
        Damage{"stairs_down_off_the_ground", [](Bytes& b) { b[RecordAt(3, 1, 3) + 6] = 9; },
               ", room (row 1, column 3): stairs lead down from the ground floor"},
        Damage{"door_out_of_the_house", [](Bytes& b) { b[RecordAt(3, 1, 3) + 4] = 1; },
               ", room (row 1, column 3): a door in the right wall of the last column would lead "
               "out of the house"}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.What; });

// Like the lift target of a room without a lift: a value nothing ever reads is no damage.
TEST(LevelFile, ADoorKeyOnARoomWithoutADoorIsAccepted) {
    Bytes bytes = TwoFloorsOfThree();
    ASSERT_EQ(bytes[RecordAt(3, 1, 2) + 4], 0);  // no door
    // 9 is far outside -1 to 3, but with the door byte at 0 the key is never checked.
    PutInt(bytes, RecordAt(3, 1, 2) + 20, 9);
    auto house = std::make_unique<world::THouse>();
    std::string error;
    EXPECT_TRUE(world::DecodeLevel(bytes.data(), bytes.size(), "l", *house, error)) << error;
}

TEST(LevelFile, MissingFileIsRefusedWithItsName) {
    auto house = std::make_unique<world::THouse>();
    std::string error;
    EXPECT_FALSE(world::LoadLevelFile(*house, "/nonexistent/level9.vmap", 1, 3, error));
    // The message is the path, then the system's reason in parentheses.
    EXPECT_EQ(error,
              "/nonexistent/level9.vmap: cannot open the level file (No such file or "
              "directory)");
}

TEST(LevelFile, RandomBytesNeverCrashTheReader) {
    // The seed is fixed, so the same 3000 inputs run each time.
    std::mt19937 random(7);
    auto house = std::make_unique<world::THouse>();
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes(random() % 1200);
        // About three bytes in four are zero, so most flags stay clear and many files get past the
        // room checks.
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random() % 4 == 0 ? random() : 0);
        // Values 0 to 2 in both count fields mean 1 to 3 floors and rooms, within the limits, so
        // some rounds reach the room checks.
        if (bytes.size() >= 8 && round % 2 == 0) {  // often a believable header
            PutInt(bytes, 0, static_cast<int32_t>(random() % 3));
            PutInt(bytes, 4, static_cast<int32_t>(random() % 3));
        }
        std::string error;
        // The same house is decoded into in every round, whether or not the round is accepted.
        if (world::DecodeLevel(bytes.data(), bytes.size(), "r", *house, error)) {
            ++accepted;
            // At most 9 floors give a last row of 8, and at most 8 rooms a last column of 8.
            EXPECT_LE(house->LastRow, 8);
            EXPECT_LE(house->LastCol, 8);
        } else {
            // rfind at position 0 tests that the error begins with the file name given.
            EXPECT_EQ(error.rfind("r", 0), 0u) << error;
        }
    }
    // An accepted file shows that the generated inputs reach past the header checks.
    EXPECT_GT(accepted, 0);
}

}  // namespace
