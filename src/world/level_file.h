// Level files: a 128-byte header record with the grid size, then one 128-byte record per room,
// floor by floor from the top, rooms from the left, integers little-endian.
//
// Every value is checked while reading, so a damaged or hostile file is refused with a message
// that names the file, the room and what is wrong, before anything indexes outside the grid or
// the key tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/house.h"

namespace world {

constexpr int kRecordSize = 128;

// Decodes a whole level file into `out`: LastRow and LastCol from the header and the file's
// fields of every room it describes. `name` labels the messages.
bool DecodeLevel(const uint8_t* data, size_t size, const std::string& name, THouse& out,
                 std::string& error);

// The file bytes of the house map's rooms 1..LastCol of rows 0..LastRow.
std::vector<uint8_t> EncodeLevel(const THouse& house);

// The rules every house map must keep: door keys -1..3, lifts inside the house, no stairs off
// the top or bottom floor, no door out of the last column. `name` labels the message.
bool CheckLevelMap(const THouse& house, const std::string& name, std::string& error);

// Copies the fields a level file holds from one room to another.
void CopyFileFields(const TRoom& from, TRoom& to);

// Reads and decodes the level file at `path` into `out`, whatever house it describes.
bool ReadLevelFile(const std::string& path, THouse& out, std::string& error);

// Reads the level file at `path` into the house map, whose grid must be lastRow x lastCol (the
// level table's). Only the file's fields of the rooms it describes are written, and LastRow and
// LastCol are left to the caller. On a refusal the house is untouched and `error` says why.
bool LoadLevelFile(THouse& house, const std::string& path, int lastRow, int lastCol,
                   std::string& error);

}  // namespace world
