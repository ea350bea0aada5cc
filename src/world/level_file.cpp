/*
 * Converts between level files and the house map and enforces the map rules on what is read.
 * DecodeLevel checks the header's grid size and the file length, unpacks each 128-byte room record
 * with DecodeRoom in row-major order, then runs CheckLevelMap; EncodeLevel writes the same layout
 * back with EncodeRoom. ReadLevelFile adds the size-limited file read, and LoadLevelFile decodes
 * into a scratch house and copies the file's fields into the caller's house only once the grid
 * matches. DecodeRoom, EncodeRoom and CopyFileFields name the same set of fields, so a field added
 * to the record must be added to all three.
 */
#include "world/level_file.h"

#include <memory>

#include "platform/outside_file.h"

namespace world {
namespace {

// Room record layout.
constexpr int kInteriorType = 0, kHasDoor = 4, kStairsUp = 5, kStairsDown = 6, kHasLift = 7,
              kLiftColumn = 8, kLiftFloor = 12, kDoorOpen = 16, kDoorKey = 20, kLit = 24,
              kWallVariant = 36, kKeyPresent = 44, kKeysBoard = 60, kGuard = 64, kCat = 68,
              kMoney = 72, kSafe = 84, kTimePrize = 88, kLifePrize = 89, kLaser = 90;

// Assembles four bytes with the lowest first and reinterprets the result as signed, so the bytes
// FF FF FF FF read as -1.
int32_t ReadInt(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}

// The inverse of ReadInt: -1 is written as four 0xFF bytes.
void WriteInt(uint8_t* p, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Single-byte flags are true for any nonzero byte; the other fields take four bytes each. The
// offsets leave 16 bytes for the key ints (44 to 60) and 12 for the money ints (72 to 84), so a
// larger kKeyCount or kMoneyKinds would read into the next field.
void DecodeRoom(const uint8_t* r, TRoom& room) {
    room.InteriorType = ReadInt(r + kInteriorType);
    room.HasDoor = r[kHasDoor] != 0;
    room.HasStairsUp = r[kStairsUp] != 0;
    room.HasStairsDown = r[kStairsDown] != 0;
    room.HasLift = r[kHasLift] != 0;
    room.LiftDestColumn = ReadInt(r + kLiftColumn);
    room.LiftDestFloor = ReadInt(r + kLiftFloor);
    room.DoorOpen = r[kDoorOpen] != 0;
    room.DoorKey = ReadInt(r + kDoorKey);
    room.Lit = r[kLit] != 0;
    room.WallVariant = ReadInt(r + kWallVariant);
    for (int k = 0; k < kKeyCount; ++k) room.KeyPresent[k] = ReadInt(r + kKeyPresent + 4 * k);
    room.HasKeysBoard = ReadInt(r + kKeysBoard);
    room.HasGuard = ReadInt(r + kGuard);
    room.HasCat = ReadInt(r + kCat);
    for (int k = 0; k < kMoneyKinds; ++k) room.MoneyPresent[k] = ReadInt(r + kMoney + 4 * k);
    room.HasSafe = ReadInt(r + kSafe);
    room.HasTimePrize = r[kTimePrize] != 0;
    room.HasLifePrize = r[kLifePrize] != 0;
    room.HasLaser = r[kLaser] != 0;
}

// Bytes at no listed offset keep whatever the buffer held; EncodeLevel hands in zeroed records.
void EncodeRoom(const TRoom& room, uint8_t* r) {
    WriteInt(r + kInteriorType, room.InteriorType);
    r[kHasDoor] = room.HasDoor;
    r[kStairsUp] = room.HasStairsUp;
    r[kStairsDown] = room.HasStairsDown;
    r[kHasLift] = room.HasLift;
    WriteInt(r + kLiftColumn, room.LiftDestColumn);
    WriteInt(r + kLiftFloor, room.LiftDestFloor);
    r[kDoorOpen] = room.DoorOpen;
    WriteInt(r + kDoorKey, room.DoorKey);
    r[kLit] = room.Lit;
    WriteInt(r + kWallVariant, room.WallVariant);
    for (int k = 0; k < kKeyCount; ++k) WriteInt(r + kKeyPresent + 4 * k, room.KeyPresent[k]);
    WriteInt(r + kKeysBoard, room.HasKeysBoard);
    WriteInt(r + kGuard, room.HasGuard);
    WriteInt(r + kCat, room.HasCat);
    for (int k = 0; k < kMoneyKinds; ++k) WriteInt(r + kMoney + 4 * k, room.MoneyPresent[k]);
    WriteInt(r + kSafe, room.HasSafe);
    r[kTimePrize] = room.HasTimePrize;
    r[kLifePrize] = room.HasLifePrize;
    r[kLaser] = room.HasLaser;
}

// Message prefix, for example "house, room (row 2, column 3): ".
std::string RoomLabel(const std::string& name, int row, int column) {
    return name + ", room (row " + std::to_string(row) + ", column " + std::to_string(column) +
           "): ";
}

// Example: GridText(1, 3) gives "1 floor of 3 rooms".
std::string GridText(int64_t floors, int64_t rooms) {
    return std::to_string(floors) + (floors == 1 ? " floor" : " floors") + " of " +
           std::to_string(rooms) + (rooms == 1 ? " room" : " rooms");
}

}  // namespace

// Scans rows 0..LastRow and columns 1..LastCol in order and stops at the first room with a
// problem; each room reports only the first of its checks that fails.
bool CheckLevelMap(const THouse& house, const std::string& name, std::string& error) {
    const std::string grid = GridText(house.LastRow + 1, house.LastCol);
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 1; column <= house.LastCol; ++column) {
            const TRoom& room = house.Room(row, column);
            std::string problem;
            // A room without a door never asks for its key, as a room without a lift never goes
            // to its lift's target: only a door's key must be one the game has.
            if (room.HasDoor && (room.DoorKey < -1 || room.DoorKey >= kKeyCount)) {
                problem = "the door key is " + std::to_string(room.DoorKey) +
                          "; it must be -1 (no key) or 0 to 3";
            } else if (room.HasDoor && column == house.LastCol) {
                problem = "a door in the right wall of the last column would lead out of the house";
            } else if (room.HasStairsUp && row == 0) {
                problem = "stairs lead up from the top floor";
            } else if (room.HasStairsDown && row == house.LastRow) {
                problem = "stairs lead down from the ground floor";
            } else if (room.HasLift &&
                       (room.LiftDestFloor < 0 || room.LiftDestFloor > house.LastRow ||
                        room.LiftDestColumn < 1 || room.LiftDestColumn > house.LastCol)) {
                problem = "the lift leads to (row " + std::to_string(room.LiftDestFloor) +
                          ", column " + std::to_string(room.LiftDestColumn) +
                          "), outside the house of " + grid;
            }
            if (!problem.empty()) {
                error = RoomLabel(name, row, column) + problem;
                return false;
            }
        }
    }
    return true;
}

bool DecodeLevel(const uint8_t* data, size_t size, const std::string& name, THouse& out,
                 std::string& error) {
    // The header is itself a whole record, so anything shorter has no grid to read.
    if (size < kRecordSize) {
        error = name + ": the file is " + std::to_string(size) +
                " bytes long, too short for its 128-byte header";
        return false;
    }
    // The header stores one less than each count; widening to int64 before the +1 keeps 2147483647
    // from overflowing, and negative counts fail the range test below.
    const int64_t rooms = int64_t{ReadInt(data)} + 1;
    const int64_t floors = int64_t{ReadInt(data + 4)} + 1;
    if (rooms < 1 || rooms > kGridColumns - 1 || floors < 1 || floors > kGridRows) {
        error = name + ": the header describes " + GridText(floors, rooms) +
                "; a house has 1 to 9 floors of 1 to 8 rooms";
        return false;
    }
    // One header record plus one per room. Example: 2 floors of 3 rooms need (1 + 6) * 128 = 896
    // bytes.
    const size_t needed = static_cast<size_t>(1 + floors * rooms) * kRecordSize;
    if (size < needed) {
        // Index of the first room record cut short: with 3 rooms a floor, a 600-byte file holds
        // 600 / 128 = 4 whole records, so missing = 3, reported as row 1, column 1.
        const int64_t missing = static_cast<int64_t>(size / kRecordSize) - 1;
        error = RoomLabel(name, static_cast<int>(missing / rooms),
                          static_cast<int>(missing % rooms) + 1) +
                "the file ends here; its header describes " + GridText(floors, rooms) + ", " +
                std::to_string(needed) + " bytes, and the file holds " + std::to_string(size);
        return false;
    }
    // LastRow is the last floor counted from 0, while LastCol is the number of rooms, since
    // columns run from 1.
    out.LastRow = static_cast<int32_t>(floors - 1);
    out.LastCol = static_cast<int32_t>(rooms);
    const uint8_t* record = data + kRecordSize;
    for (int row = 0; row <= out.LastRow; ++row) {
        // Records follow in the same row-major order that EncodeLevel writes.
        for (int column = 1; column <= out.LastCol; ++column, record += kRecordSize) {
            DecodeRoom(record, out.Room(row, column));
        }
    }
    // The rooms are already written into `out` when this check refuses them.
    return CheckLevelMap(out, name, error);
}

std::vector<uint8_t> EncodeLevel(const THouse& house) {
    // Zero-filled, so header bytes past the first eight and unlisted record bytes are written as
    // 0.
    std::vector<uint8_t> bytes(
        static_cast<size_t>(1 + (house.LastRow + 1) * house.LastCol) * kRecordSize, 0);
    // The header holds counts minus one, the inverse of DecodeLevel's +1.
    WriteInt(bytes.data(), house.LastCol - 1);
    WriteInt(bytes.data() + 4, house.LastRow);
    uint8_t* record = bytes.data() + kRecordSize;
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 1; column <= house.LastCol; ++column, record += kRecordSize) {
            EncodeRoom(house.Room(row, column), record);
        }
    }
    return bytes;
}

// Copies exactly the fields DecodeRoom fills; every other TRoom field of `to` keeps its value.
void CopyFileFields(const TRoom& from, TRoom& to) {
    to.InteriorType = from.InteriorType;
    to.HasDoor = from.HasDoor;
    to.HasStairsUp = from.HasStairsUp;
    to.HasStairsDown = from.HasStairsDown;
    to.HasLift = from.HasLift;
    to.LiftDestColumn = from.LiftDestColumn;
    to.LiftDestFloor = from.LiftDestFloor;
    to.DoorOpen = from.DoorOpen;
    to.DoorKey = from.DoorKey;
    to.Lit = from.Lit;
    to.WallVariant = from.WallVariant;
    for (int k = 0; k < kKeyCount; ++k) to.KeyPresent[k] = from.KeyPresent[k];
    to.HasKeysBoard = from.HasKeysBoard;
    to.HasGuard = from.HasGuard;
    to.HasCat = from.HasCat;
    for (int k = 0; k < kMoneyKinds; ++k) to.MoneyPresent[k] = from.MoneyPresent[k];
    to.HasSafe = from.HasSafe;
    to.HasTimePrize = from.HasTimePrize;
    to.HasLifePrize = from.HasLifePrize;
    to.HasLaser = from.HasLaser;
}

bool ReadLevelFile(const std::string& path, THouse& out, std::string& error) {
    // The largest house fills the grid; a longer file is no house of the game's.
    constexpr size_t kLargest = (1 + kGridRows * (kGridColumns - 1)) * kRecordSize;
    std::string bytes, why;
    // The largest legal file size is passed as the limit; a file beyond it comes back as TooLarge
    // and gets its own message.
    switch (platform::ReadOutsideFile(path, kLargest, bytes, why)) {
        case platform::FileRead::Ok:
            break;
        case platform::FileRead::Missing:
        case platform::FileRead::NotAFile:
        case platform::FileRead::Failed:
            error = path + ": cannot open the level file (" + why + ")";
            return false;
        case platform::FileRead::TooLarge:
            error = path + ": cannot read the level file (" + why + ")";
            return false;
    }
    return DecodeLevel(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path, out,
                       error);
}

bool LoadLevelFile(THouse& house, const std::string& path, int lastRow, int lastCol,
                   std::string& error) {
    // Decodes into a separate house, so a refused file, or one whose grid differs, leaves `house`
    // untouched.
    auto read = std::make_unique<THouse>();
    if (!ReadLevelFile(path, *read, error)) return false;
    if (read->LastRow != lastRow || read->LastCol != lastCol) {
        error = path + ": the header describes " + GridText(read->LastRow + 1, read->LastCol) +
                ", but this level's house has " + GridText(lastRow + 1, lastCol);
        return false;
    }
    for (int row = 0; row <= read->LastRow; ++row) {
        for (int column = 1; column <= read->LastCol; ++column) {
            // The grids match here, so the same row and column index both houses.
            CopyFileFields(read->Room(row, column), house.Room(row, column));
        }
    }
    return true;
}

}  // namespace world
