/*
 * Reads and writes the text form of a house: an optional 'level N' line, a map drawn between 'map'
 * and 'end', then 'room (row,column): items' lines. ParseLevelText walks the lines as a
 * three-state machine, using ParseMapRow for map lines and ParseRoomRef, SplitItems and ApplyItem
 * for room lines. Only after the last line does it derive stairs and doors from the map,
 * cross-check lifts between map and room lines, and hand the house to CheckLevelMap.
 * PrintLevelText writes the same layout back.
 */
#include "world/level_text.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "world/level_file.h"

namespace world {
namespace {

// Strips spaces, tabs and carriage returns from both ends; a line of nothing else becomes empty.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Succeeds only when the whole string is the number: "12" parses, while "12x", " 12", "" and "+3"
// fail, since from_chars takes no plus sign.
bool ParseInt(const std::string& s, int& value) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// "(2,3)" or "( 2 , 3 )": a room's row and column.
bool ParseRoomRef(std::string s, int& row, int& column) {
    // Blanks are removed first, so the shortest accepted form is "(r,c)", five characters.
    std::string packed;
    for (char c : s) {
        if (c != ' ' && c != '\t') packed += c;
    }
    if (packed.size() < 5 || packed.front() != '(' || packed.back() != ')') return false;
    const size_t comma = packed.find(',');
    if (comma == std::string::npos) return false;
    // The row is everything between '(' and the first comma, the column everything after it up to
    // ')': "(1,2,3)" fails because "2,3" is not a whole number. Negative numbers parse; callers
    // check the range.
    return ParseInt(packed.substr(1, comma - 1), row) &&
           ParseInt(packed.substr(comma + 1, packed.size() - comma - 2), column);
}

// One line of the map: cells "[^vL]" with the wall between each two: "|" no door, "-" a closed
// door, "=" an open one, "0".."3" a door locked with that key.
struct MapRow {
    std::vector<std::string> Cells;
    std::string Walls;
};

bool ParseMapRow(const std::string& line, MapRow& row, std::string& problem) {
    // Cells and walls must alternate, starting with a cell, and blanks between them are skipped.
    // Example: "[^ ] - [ vL]" gives cells "^ " and " vL" and walls "-".
    bool wantCell = true;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') continue;
        if (wantCell) {
            const size_t close = line.find(']', i);
            if (c != '[' || close == std::string::npos) {
                problem =
                    "a map line is a row of rooms written [ ], with a wall sign between each two";
                return false;
            }
            const std::string cell = line.substr(i + 1, close - i - 1);
            for (char mark : cell) {
                if (mark != '^' && mark != 'v' && mark != 'L' && mark != ' ') {
                    problem = std::string("'") + mark +
                              "' in a room of the map; a room shows ^ (stairs up), v (stairs "
                              "down) and L (lift)";
                    return false;
                }
            }
            row.Cells.push_back(cell);
            // Jumps to the ']'; the loop's ++i then steps past it.
            i = close;
        } else {
            if (c != '|' && c != '-' && c != '=' && (c < '0' || c > '3')) {
                problem = std::string("'") + c +
                          "' between two rooms; a wall is | (no door), - (closed door), = (open "
                          "door) or a key number 0 to 3 (locked door)";
                return false;
            }
            row.Walls += c;
        }
        wantCell = !wantCell;
    }
    // After a final cell wantCell is false again; true here means the line ended on a wall sign.
    if (row.Cells.empty() || wantCell) {
        problem = "a map line must begin and end with a room";
        return false;
    }
    return true;
}

// One item of a room line; false with `problem` set when it is not one.
bool ApplyItem(const std::string& item, TRoom& room, bool& hasLiftTarget, std::string& problem) {
    // The first word picks the item; an empty item, such as one left by a trailing comma, keeps
    // the whole empty text, matches nothing and is refused.
    const std::vector<std::string> w = Words(item);
    const std::string& what = w.empty() ? item : w[0];
    auto number = [&](int low, int high, int& value) {
        // Exactly one number must follow: "key 1 2" and a bare "key" both fail.
        if (w.size() == 2 && ParseInt(w[1], value) && value >= low && value <= high) return true;
        problem = "'" + what + "' needs a number from " + std::to_string(low) + " to " +
                  std::to_string(high);
        return false;
    };
    int n = 0;
    // Flag items take no argument, so "lit now" matches none of them and falls to the refusal.
    bool single = w.size() == 1;
    if (what == "furniture") {
        if (!number(0, kFurnitureLayouts - 1, n)) return false;
        room.InteriorType = n;
    } else if (what == "key") {
        if (!number(0, kKeyCount - 1, n)) return false;
        room.KeyPresent[n] = 1;
    } else if (what == "money") {
        if (!number(0, kMoneyKinds - 1, n)) return false;
        room.MoneyPresent[n] = 1;
    } else if (what == "lift") {
        // The target is read from the text after " to ", so "lift to ( 2 , 3 )" with blanks inside
        // works; its range is left to CheckLevelMap.
        const size_t to = item.find(" to ");
        int row = 0, column = 0;
        if (w.size() < 3 || w[1] != "to" || to == std::string::npos ||
            !ParseRoomRef(item.substr(to + 4), row, column)) {
            problem = "a lift is written 'lift to (row,column)'";
            return false;
        }
        room.HasLift = true;
        room.LiftDestFloor = row;
        room.LiftDestColumn = column;
        // Recorded so that ParseLevelText can demand an L for this room in the map.
        hasLiftTarget = true;
    } else if (single && what == "lit") {
        room.Lit = true;
    } else if (single && what == "keysboard") {
        room.HasKeysBoard = 1;
    } else if (single && what == "guard") {
        room.HasGuard = 1;
    } else if (single && what == "cat") {
        room.HasCat = 1;
    } else if (single && what == "safe") {
        room.HasSafe = 1;
    } else if (single && what == "time") {
        room.HasTimePrize = true;
    } else if (single && what == "life") {
        room.HasLifePrize = true;
    } else if (single && what == "laser") {
        room.HasLaser = true;
    } else {
        problem =
            "'" + item + "' is not a room's content; see levels/README.md for what a room may hold";
        return false;
    }
    return true;
}

// Splits at the commas that are not inside a room reference.
std::vector<std::string> SplitItems(const std::string& s) {
    std::vector<std::string> items;
    std::string current;
    // Depth counts open parentheses, so "lit, lift to (2,3)" gives "lit" and "lift to (2,3)"
    // without splitting at the inner comma.
    int depth = 0;
    for (char c : s) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            items.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    items.push_back(Trim(current));
    return items;
}

}  // namespace

bool ParseLevelText(const std::string& text, const std::string& name, THouse& out, int& level,
                    std::string& error) {
    // Head accepts only 'level N' and 'map', Map takes rows until 'end', and Rooms takes every
    // later line; the parts never go back.
    enum class Part { Head, Map, Rooms } part = Part::Head;
    std::vector<MapRow> map;
    // Indexed [row][column] with columns from 1, as the house map is; map marks and room-line
    // targets are compared once the whole text is read.
    bool liftMarked[kGridRows][kGridColumns] = {};
    bool liftGiven[kGridRows][kGridColumns] = {};
    bool roomSeen[kGridRows][kGridColumns] = {};
    level = 0;

    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& problem) {
        error = name + ":" + std::to_string(lineNumber) + ": " + problem;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        // Everything from '#' on is a comment.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        const std::vector<std::string> words = Words(line);
        if (part == Part::Head) {
            if (words[0] == "level") {
                if (words.size() != 2 || !ParseInt(words[1], level) || level < 1 || level > 6) {
                    return fail("'level' needs a house number from 1 to 6");
                }
            } else if (line == "map") {
                part = Part::Map;
            } else {
                return fail("expected 'level N' or 'map'");
            }
        } else if (part == Part::Map) {
            if (line == "end") {
                // An empty map would leave no top floor to measure later rows against.
                if (map.empty()) return fail("the map has no floors");
                part = Part::Rooms;
                continue;
            }
            MapRow row;
            std::string problem;
            if (!ParseMapRow(line, row, problem)) return fail(problem);
            // Checked after the row parses, so the first row beyond kGridRows is the one refused.
            if (map.size() == kGridRows) return fail("a house has at most 9 floors");
            if (row.Cells.size() > kGridColumns - 1) return fail("a floor has at most 8 rooms");
            // Every floor must have as many rooms as the top one.
            if (!map.empty() && row.Cells.size() != map[0].Cells.size()) {
                const size_t rooms = row.Cells.size();
                return fail("this floor has " + std::to_string(rooms) +
                            (rooms == 1 ? " room" : " rooms") + ", the top floor " +
                            std::to_string(map[0].Cells.size()));
            }
            map.push_back(row);
        } else {
            const size_t colon = line.find(':');
            int row = 0, column = 0;
            // A room line must start with the word 'room'; the reference is read between it and
            // the first colon.
            if (words[0] != "room" || colon == std::string::npos ||
                !ParseRoomRef(line.substr(4, colon - 4), row, column)) {
                return fail("expected 'room (row,column): contents'");
            }
            if (row < 0 || row >= static_cast<int>(map.size()) || column < 1 ||
                column > static_cast<int>(map[0].Cells.size())) {
                return fail("there is no room (" + std::to_string(row) + "," +
                            std::to_string(column) + ") in the map");
            }
            // A second line for the same room is refused rather than merged.
            if (roomSeen[row][column]) {
                return fail("room (" + std::to_string(row) + "," + std::to_string(column) +
                            ") is described twice");
            }
            roomSeen[row][column] = true;
            const std::string rest = Trim(line.substr(colon + 1));
            // 'room (r,c):' with nothing after it is accepted and counts as describing the room.
            if (rest.empty()) continue;
            for (const std::string& item : SplitItems(rest)) {
                std::string problem;
                if (!ApplyItem(item, out.Room(row, column), liftGiven[row][column], problem)) {
                    return fail(problem);
                }
            }
        }
    }
    // Ending in Head means no map was seen; ending in Map means it was never closed.
    if (part != Part::Rooms) {
        return fail(part == Part::Head ? "the house has no map" : "the map has no 'end'");
    }

    // Only the map sets the grid size; room lines have already written into the rooms it covers.
    out.LastRow = static_cast<int32_t>(map.size()) - 1;
    out.LastCol = static_cast<int32_t>(map[0].Cells.size());
    for (int row = 0; row <= out.LastRow; ++row) {
        for (int column = 1; column <= out.LastCol; ++column) {
            TRoom& room = out.Room(row, column);
            const std::string& cell = map[row].Cells[column - 1];
            room.HasStairsUp = cell.find('^') != std::string::npos;
            room.HasStairsDown = cell.find('v') != std::string::npos;
            liftMarked[row][column] = cell.find('L') != std::string::npos;
            // Every room read from text gets wall variant 3, and no door key unless its wall sign
            // is a digit.
            room.WallVariant = 3;
            room.DoorKey = -1;
            // The wall to the right of a room belongs to it, so the last column sets no door here.
            if (column < out.LastCol) {
                const char wall = map[row].Walls[column - 1];
                room.HasDoor = wall != '|';
                room.DoorOpen = wall == '=';
                // A digit wall gives HasDoor true, DoorOpen false and DoorKey the digit; '-' gives
                // a closed door with key -1.
                if (wall >= '0' && wall <= '3') room.DoorKey = wall - '0';
            }
            // An L in the map and a 'lift to' item must come together; either one alone is
            // refused.
            if (liftMarked[row][column] != liftGiven[row][column]) {
                error = name + ": room (" + std::to_string(row) + "," + std::to_string(column) +
                        "): " +
                        (liftGiven[row][column] ? "has 'lift to' but no L in the map"
                                                : "has an L in the map but no 'lift to'");
                return false;
            }
        }
    }
    // Lift targets and stairs off the top or bottom floor are checked here, not while parsing.
    return CheckLevelMap(out, name, error);
}

std::string PrintLevelText(const THouse& house, int level) {
    std::ostringstream text;
    // Level 0 writes no level line, matching ParseLevelText, which leaves level 0 when that line
    // is absent.
    if (level != 0) text << "level " << level << "\n\n";
    text << "map\n";
    for (int row = 0; row <= house.LastRow; ++row) {
        text << " ";
        for (int column = 1; column <= house.LastCol; ++column) {
            const TRoom& room = house.Room(row, column);
            // Each cell is three characters wide, with blanks for absent marks, so "[^ L]" is
            // stairs up and a lift.
            text << " [" << (room.HasStairsUp ? '^' : ' ') << (room.HasStairsDown ? 'v' : ' ')
                 << (room.HasLift ? 'L' : ' ') << "]";
            if (column == house.LastCol) break;
            char wall = '|';
            if (room.HasDoor) {
                // An open door prints '=' whatever its key; a closed one prints its key digit, or
                // '-' when DoorKey is negative.
                wall = room.DoorOpen       ? '='
                       : room.DoorKey >= 0 ? static_cast<char>('0' + room.DoorKey)
                                           : '-';
            }
            text << ' ' << wall;
        }
        text << "\n";
    }
    text << "end\n\n";
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 1; column <= house.LastCol; ++column) {
            const TRoom& room = house.Room(row, column);
            std::vector<std::string> items;
            if (room.Lit) items.push_back("lit");
            if (room.InteriorType != 0) {
                items.push_back("furniture " + std::to_string(room.InteriorType));
            }
            if (room.HasLift) {
                items.push_back("lift to (" + std::to_string(room.LiftDestFloor) + "," +
                                std::to_string(room.LiftDestColumn) + ")");
            }
            if (room.HasKeysBoard) items.push_back("keysboard");
            for (int k = 0; k < kKeyCount; ++k) {
                if (room.KeyPresent[k]) items.push_back("key " + std::to_string(k));
            }
            for (int k = 0; k < kMoneyKinds; ++k) {
                if (room.MoneyPresent[k]) items.push_back("money " + std::to_string(k));
            }
            if (room.HasSafe) items.push_back("safe");
            if (room.HasGuard) items.push_back("guard");
            if (room.HasCat) items.push_back("cat");
            if (room.HasLaser) items.push_back("laser");
            if (room.HasTimePrize) items.push_back("time");
            if (room.HasLifePrize) items.push_back("life");
            // Rooms with nothing to list get no room line, which the parser accepts because room
            // lines are optional.
            if (items.empty()) continue;
            text << "room (" << row << "," << column << "):";
            // Items follow the colon separated by ", ", for example "room (0,2): lit, key 1".
            for (size_t i = 0; i < items.size(); ++i) text << (i ? ", " : " ") << items[i];
            text << "\n";
        }
    }
    return text.str();
}

}  // namespace world
