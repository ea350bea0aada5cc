/*
 * Measures a house's design and checks it against design rules. MeasureDesign fills one
 * DesignFigures: a search over places (a room plus the set of keys held) via Rooms gives the
 * entered rooms, sealed rooms, money counts and traps. It then adds the routes from the level
 * checker (fastest, best-score, full-loot, laser arrivals) and the best-score route's flow, which
 * MeasureFlow reads from d.Best, so the routes must be filled first. HouseProblems turns one
 * house's figures into rule failures, CurveProblems compares neighbouring houses in the order
 * given, and DesignTable prints one line of key=value figures per house.
 */
#include "world/level_check_design.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace world {
namespace {

constexpr int kMoneyValue[kMoneyKinds] = {10, 30, 70};  // the third pile counted as 70

// Where the thief can be between two moves, as far as reaching rooms goes: the room and the
// keys in his pocket. Doors he may open stay open, so they never close a way.
struct Place {
    // Keys holds bit k when key k is in his pocket; Index reserves 16 values for it.
    int Row, Column, Keys;
};

// Sums the values of the slots still holding money: slots 0 and 2 present give 10 + 70 = 80.
int RoomMoney(const TRoom& room) {
    int money = 0;
    for (int slot = 0; slot < kMoneyKinds; ++slot)
        money += room.MoneyPresent[slot] ? kMoneyValue[slot] : 0;
    return money;
}

// A graph search over places for one house; it keeps a reference, so the house must outlive it.
class Rooms {
public:
    explicit Rooms(const THouse& house) : house_(house) {}

    // Every place one move away without losing a life: a key taken, a door (when it is open,
    // not locked or its key is held) into a room without a guard, stairs, a lift.
    std::vector<Place> Next(const Place& at) const {
        std::vector<Place> next;
        const TRoom& room = house_.Room(at.Row, at.Column);
        int keys = at.Keys;
        // Every key lying in the room is taken in one move, which leads to a new place with the
        // larger key set.
        for (int k = 0; k < kKeyCount; ++k) keys |= room.KeyPresent[k] ? 1 << k : 0;
        // Doors below test at.Keys, not keys, so a key found here opens a door only from the new
        // place, which is also offered.
        if (keys != at.Keys) next.push_back({at.Row, at.Column, keys});
        auto door = [&](int doorColumn, int to) {
            // The door between columns c and c+1 belongs to room c: the current room's door when
            // going right, the left neighbour's when going left.
            const TRoom& wall = house_.Room(at.Row, doorColumn);
            if (!wall.HasDoor || house_.Room(at.Row, to).HasGuard) return;
            if (wall.DoorOpen || wall.DoorKey < 0 || (at.Keys >> wall.DoorKey) & 1) {
                next.push_back({at.Row, to, at.Keys});
            }
        };
        // Columns run from 1 to LastCol; the tests keep both neighbours inside that range.
        if (at.Column < house_.LastCol) door(at.Column, at.Column + 1);
        if (at.Column > 1) door(at.Column - 1, at.Column - 1);
        if (room.HasStairsUp && at.Row > 0) next.push_back({at.Row - 1, at.Column, at.Keys});
        if (room.HasStairsDown && at.Row < house_.LastRow) {
            next.push_back({at.Row + 1, at.Column, at.Keys});
        }
        // The lift's destination is not range-checked here; Reach drops places that fall outside
        // the house.
        if (room.HasLift) next.push_back({room.LiftDestFloor, room.LiftDestColumn, at.Keys});
        return next;
    }

    // Every place reachable from `from`, as a set of Index values.
    std::vector<bool> Reach(const Place& from) const {
        // One flag per room and key set; Index gives its position.
        std::vector<bool> seen(kGridRows * kGridColumns * 16, false);
        std::vector<Place> todo{from};
        seen[Index(from)] = true;
        while (!todo.empty()) {
            // Depth-first with a stack: only the set of places found matters, not the order.
            const Place at = todo.back();
            todo.pop_back();
            for (const Place& p : Next(at)) {
                // Bounds are tested before seen is indexed, so a stray lift destination is skipped
                // rather than read.
                if (p.Row < 0 || p.Row > house_.LastRow || p.Column < 1 ||
                    p.Column > house_.LastCol || seen[Index(p)]) {
                    continue;
                }
                seen[Index(p)] = true;
                todo.push_back(p);
            }
        }
        return seen;
    }

    // Keys fill the low four bits: room (r, c) holding keys 0 and 2 (0b0101) gives (r *
    // kGridColumns + c) * 16 + 5, and FromIndex undoes this.
    static int Index(const Place& p) { return (p.Row * kGridColumns + p.Column) * 16 + p.Keys; }
    static Place FromIndex(int i) { return {i / 16 / kGridColumns, i / 16 % kGridColumns, i % 16}; }

private:
    const THouse& house_;
};

std::string Percent(double share) {
    char text[16];
    // %.0f rounds to whole percent, so 0.356 prints as "36%".
    std::snprintf(text, sizeof text, "%.0f%%", share * 100);
    return text;
}

std::string Where(const RoomAt& room) {
    return "(" + std::to_string(room.first) + "," + std::to_string(room.second) + ")";
}

// This function hides the class of the same name, which is why later code writes "class Rooms" to
// name the type.
std::string Rooms(const std::vector<RoomAt>& rooms) {
    std::string text;
    for (const RoomAt& room : rooms) text += (text.empty() ? "" : " ") + Where(room);
    return text;
}

// The least share of itself any object shows, and which and where.
std::string Lowest(const VisibleFigures& visible) {
    if (!visible.Measured) return "- (no pictures)";
    return Percent(visible.Lowest.Share) + " " + visible.Lowest.Object + " " +
           Where(visible.Lowest.Room);
}

// A move of the route from one room to another, either way round.
using Link = std::pair<RoomAt, RoomAt>;

// Orders the pair, so a move from A to B and one from B to A give the same link.
Link Between(RoomAt a, RoomAt b) { return a < b ? Link{a, b} : Link{b, a}; }

// Whether `a` and `b` are joined by the links other than `without`.
bool Joined(const std::set<Link>& links, const Link& without, RoomAt a, RoomAt b) {
    // Searches the links as an undirected graph from a, skipping `without`; true once b turns up.
    std::set<RoomAt> seen{a};
    std::vector<RoomAt> todo{a};
    while (!todo.empty()) {
        const RoomAt at = todo.back();
        todo.pop_back();
        if (at == b) return true;
        for (const Link& link : links) {
            if (link == without) continue;
            // A link that does not touch `at` leaves next equal to `at`, which the test below
            // skips.
            const RoomAt next = link.first == at    ? link.second
                                : link.second == at ? link.first
                                                    : at;
            // Rooms already inserted into seen are not pushed again, so each room is expanded at
            // most once.
            if (next != at && seen.insert(next).second) todo.push_back(next);
        }
    }
    return false;
}

// How the best-score route moves through the house: the rooms it enters and sees, whether it
// goes round a loop across floors, and the lifts it has no use for.
void MeasureFlow(const THouse& house, const LevelInfo& level, const Figures& figures,
                 DesignFigures& d) {
    std::set<RoomAt> seen, rides;
    std::set<Link> links;
    const std::vector<RouteStep>& steps = d.Best.Steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Each step is counted in the room it starts in; a Lift step marks that room's lift as
        // ridden.
        const RoomAt room{steps[i].Row, steps[i].Column};
        seen.insert(room);
        if (steps[i].Kind == StepKind::Lift) rides.insert(room);
        if (i == 0) {
            d.Entries = 1;
            continue;
        }
        const RoomAt before{steps[i - 1].Row, steps[i - 1].Column};
        // An entry is a change of room between two steps, so steps within one room add nothing; a
        // route through four rooms in a row makes 4 entries.
        if (room != before) {
            ++d.Entries;
            links.insert(Between(before, room));
        }
    }
    d.DistinctRooms = static_cast<int>(seen.size());
    // A loop across floors: a move between floors that is not the only way between its rooms.
    for (const Link& link : links) {
        // A link between floors whose rooms stay joined without it lies on a cycle of the route's
        // moves, which is what Loop records.
        if (link.first.first != link.second.first && Joined(links, link, link.first, link.second)) {
            d.Loop = true;
        }
    }
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 1; column <= house.LastCol; ++column) {
            // Only lifts the route never rides are weighed.
            if (!house.Room(row, column).HasLift || rides.count({row, column})) continue;
            const int way = WayWithoutLift(house, level, row, column, figures);
            // A lift is skipped only when its ride beats the way beside it: if a ride took 120
            // frames, a 300-frame way skips it, while a 100-frame way or no way at all (-1)
            // records it.
            if (way >= 0 && way > LiftRideFrames()) continue;
            d.IdleLifts.push_back({{row, column}, LiftRideFrames(), way});
        }
    }
}

std::string Frames(int frames) {
    // kSafeForGood prints as "for good" rather than as a frame count.
    return frames == kSafeForGood ? "for good" : std::to_string(frames) + " frames";
}

}  // namespace

double DesignFigures::FastestShare() const {
    // For example 4320 frames against a limit of 7200 give 0.6; a zero limit gives 0 rather than a
    // division by zero.
    return LimitFrames > 0 ? double(Fastest.Frames) / LimitFrames : 0;
}

double DesignFigures::BestShare() const {
    return LimitFrames > 0 ? double(Best.Frames) / LimitFrames : 0;
}

double DesignFigures::FullLootShare() const {
    return LimitFrames > 0 ? double(FullLoot.Frames) / LimitFrames : 0;
}

double DesignFigures::EntriesPerRoom() const {
    // For example 12 entries to see 8 rooms give 1.5.
    return DistinctRooms > 0 ? double(Entries) / DistinctRooms : 0;
}

int DesignFigures::LaserSafe() const {
    // -1 means the house has no laser arrivals; kSafeForGood means no arrival is ever caught.
    if (Lasers.empty()) return -1;
    int least = kSafeForGood;
    for (const LaserArrival& arrival : Lasers) least = std::min(least, arrival.SafeFrames);
    return least;
}

DesignFigures MeasureDesign(const THouse& house, const LevelInfo& level, const Figures& figures) {
    DesignFigures d;
    d.Level = level.Level;
    // The time limit in frames, the denominator of every share.
    d.LimitFrames = level.TimeLimitSeconds * kFramesPerSecond;
    // "class" is needed because the function Rooms hides the type name here.
    const class Rooms rooms(house);
    // The search starts in the start room with no keys.
    const Place start{level.StartRow, level.StartColumn, 0};
    const std::vector<bool> reach = rooms.Reach(start);
    auto entered = [&](int row, int column) {
        for (int keys = 0; keys < 16; ++keys) {
            // Before ::, name lookup considers only types and namespaces, so Rooms:: names the
            // class here. A room counts as entered under any key set.
            if (reach[Rooms::Index({row, column, keys})]) return true;
        }
        return false;
    };
    std::vector<int> layoutRooms(kFurnitureLayouts, 0);
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 1; column <= house.LastCol; ++column) {
            const TRoom& room = house.Room(row, column);
            const bool open = entered(row, column);
            // Reachable money counts every entered room, including guard rooms reached by stairs
            // or lift, which Next does not bar.
            if (open) d.ReachableMoney += RoomMoney(room);
            // The open-room and sealed counts cover only rooms without a guard.
            if (!room.HasGuard) {
                ++d.GuardFreeRooms;
                d.MoneyOutsideGuards += RoomMoney(room);
                if (open) {
                    ++d.OpenRooms;
                    d.MoneyInOpenRooms += RoomMoney(room);
                } else {
                    d.Sealed.push_back({row, column});
                }
            }
            ++d.Rooms;
            // Layout numbers outside 0..kFurnitureLayouts-1 are left out of the histogram.
            if (room.InteriorType >= 0 && room.InteriorType < kFurnitureLayouts) {
                ++layoutRooms[room.InteriorType];
            }
        }
    }
    // A trap: a place he reaches from which no place in the safe's room can be reached.
    std::set<RoomAt> traps;
    // One search from each reached place, so the work grows with the square of the places reached.
    for (size_t i = 0; i < reach.size(); ++i) {
        if (!reach[i]) continue;
        const Place at = Rooms::FromIndex(static_cast<int>(i));
        const std::vector<bool> onward = rooms.Reach(at);
        bool safe = false;
        // A place's own Reach includes the place itself, so a place in the safe's room is never a
        // trap.
        for (size_t j = 0; j < onward.size() && !safe; ++j) {
            const Place p = Rooms::FromIndex(static_cast<int>(j));
            safe = onward[j] && house.Room(p.Row, p.Column).HasSafe;
        }
        // Traps are kept per room: a room is listed when any key set there is cut off from the
        // safe.
        if (!safe) traps.insert({at.Row, at.Column});
    }
    d.Traps.assign(traps.begin(), traps.end());
    for (int layout = 0; layout < kFurnitureLayouts; ++layout) {
        // Layout 0 is not counted as a layout, though it can still be the commonest below.
        if (layout > 0 && layoutRooms[layout] > 0) ++d.Layouts;
        // A strict comparison, so a tie keeps the lower layout number.
        if (layoutRooms[layout] > d.CommonestRooms) {
            d.CommonestRooms = layoutRooms[layout];
            d.CommonestLayout = layout;
        }
    }
    d.Fastest = CheckLevel(house, level, figures);
    d.Best = BestScoreRoute(house, level, figures);
    // Hazards are counted over the distinct rooms the best-score route starts steps in.
    std::set<RoomAt> walked, guardDoors;
    for (const RouteStep& step : d.Best.Steps) walked.insert({step.Row, step.Column});
    for (const auto& [row, column] : walked) {
        const TRoom& room = house.Room(row, column);
        if (room.HasLaser) ++d.Hazards;
        // A door counts when its other side holds a guard; it is keyed by the room left of it, so
        // the set holds each such door once.
        if (room.HasDoor && column < house.LastCol && house.Room(row, column + 1).HasGuard) {
            guardDoors.insert({row, column});
        }
        // The left neighbour's door leads from this room into that neighbour, which holds the
        // guard.
        if (column > 1 && house.Room(row, column - 1).HasDoor &&
            house.Room(row, column - 1).HasGuard) {
            guardDoors.insert({row, column - 1});
        }
    }
    d.Hazards += static_cast<int>(guardDoors.size());
    d.Lasers = LaserArrivals(house, level, figures);
    d.FullLoot = FullLootRoute(house, level, figures);
    // Must follow BestScoreRoute, since it reads the steps in d.Best.
    MeasureFlow(house, level, figures, d);
    return d;
}

std::vector<DesignProblem> HouseProblems(const DesignFigures& d) {
    std::vector<DesignProblem> problems;
    // Each failure names the rule and prefixes the house's number to the detail.
    auto fail = [&](const char* rule, const std::string& detail) {
        problems.push_back({rule, "house " + std::to_string(d.Level) + ": " + detail});
    };
    if (d.Visible.Measured && !d.Visible.Hidden.empty()) {
        std::string hidden;
        for (const VisibleObject& object : d.Visible.Hidden) {
            hidden += (hidden.empty() ? "" : ", ") + object.Object + " in " + Where(object.Room) +
                      " shows " + Percent(object.Share);
        }
        fail("Visible",
             hidden + " of itself at worst (at least " + Percent(kVisibleShare) + " wanted)");
    }
    for (const FaceFigure& face : d.Visible.Faces) {
        if (face.Covered == 0) continue;
        fail("Clear faces", Where(face.Room) + " " + face.Part + " is covered by " + face.By +
                                " (" + std::to_string(face.Covered) + " of its " +
                                std::to_string(face.Pixels) + " pixels)");
    }
    // Integer test for under 90 percent: 17 of 19 gives 170 < 171 and fails. With no guard-free
    // rooms it is 0 < 0, so the division in the message never runs with a zero denominator.
    if (d.OpenRooms * 10 < d.GuardFreeRooms * 9) {
        fail("Open", std::to_string(d.OpenRooms) + " of " + std::to_string(d.GuardFreeRooms) +
                         " rooms without a guard can be entered without losing a life (" +
                         Percent(double(d.OpenRooms) / d.GuardFreeRooms) +
                         ", at least 90% wanted); sealed: " + Rooms(d.Sealed));
    }
    // Same 90 percent test on money; a house with no money outside guards cannot fail it.
    if (d.MoneyInOpenRooms * 10 < d.MoneyOutsideGuards * 9) {
        fail("Open", std::to_string(d.MoneyInOpenRooms) + " of the " +
                         std::to_string(d.MoneyOutsideGuards) +
                         " money outside guards' rooms lies where he can go (at least 90% "
                         "wanted); sealed: " +
                         Rooms(d.Sealed));
    }
    if (!d.Traps.empty()) {
        fail("No traps",
             "from " + Rooms(d.Traps) + " the safe can no longer be reached without losing a life");
    }
    if (!d.Best.Found) {
        fail("Worth exploring", "no route cracks the safe");
    } else if (d.Best.Money * 10 < d.ReachableMoney * 7) {
        fail("Worth exploring",
             "the best-score route takes " + std::to_string(d.Best.Money) + " of " +
                 std::to_string(d.ReachableMoney) + " reachable money (" +
                 Percent(double(d.Best.Money) / d.ReachableMoney) + ", at least 70% wanted)");
    }
    // Level 6 is treated as the last house.
    if (d.Level == 6 && d.FastestShare() < 0.35) {
        fail("A curve", "the fastest route takes " + Percent(d.FastestShare()) +
                            " of the time limit, at least 35% wanted in the last house");
    }
    // Levels 1 and 2 are free of the 50 to 90 percent band.
    if (d.Level >= 3 && (d.BestShare() < 0.5 || d.BestShare() > 0.9)) {
        fail("A curve", "the best-score route takes " + Percent(d.BestShare()) +
                            " of the time limit, 50% to 90% wanted");
    }
    if (d.Level == 1 && d.Hazards > 1) {
        fail("A curve",
             std::to_string(d.Hazards) +
                 " hazards on the best-score route, at most 1 wanted in the first house");
    }
    if (d.Level == 6 && d.Hazards < 4) {
        fail("A curve",
             std::to_string(d.Hazards) +
                 " hazards on the best-score route, at least 4 wanted in the last house");
    }
    for (const LaserArrival& arrival : d.Lasers) {
        if (arrival.SafeFrames >= kFairLaserFrames) continue;
        fail("Fair lasers", Where({arrival.Row, arrival.Column}) + " entered by " + arrival.Way +
                                ": a thief who stands still at " + std::to_string(arrival.Offset) +
                                " is caught after " + Frames(arrival.SafeFrames) + " (at least " +
                                std::to_string(kFairLaserFrames) + " wanted)");
    }
    // Only judged when a route exists, since an empty route gives no entries.
    if (d.Best.Found && d.EntriesPerRoom() > kMostEntriesPerRoom) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", d.EntriesPerRoom());
        fail("Routes that flow", "the best-score route enters rooms " + std::to_string(d.Entries) +
                                     " times to see " + std::to_string(d.DistinctRooms) + " (" +
                                     ratio + " a room, at most 1.5 wanted): errands out and back");
    }
    // Levels from 3 on must show a loop between floors.
    if (d.Level >= 3 && d.Best.Found && !d.Loop) {
        fail("Routes that flow",
             "the best-score route never goes round a loop (two ways between two floors)");
    }
    // Each recorded lift fails; a WayFrames of -1 means no way beside it was found.
    for (const DesignFigures::IdleLift& lift : d.IdleLifts) {
        fail("Routes that flow",
             "the lift in " + Where(lift.Room) + " is off the best-score route and takes " +
                 std::to_string(lift.RideFrames) + " frames, " +
                 (lift.WayFrames < 0
                      ? std::string("with no other way to compare")
                      : "where the way beside it takes " + std::to_string(lift.WayFrames)));
    }
    // Judged from level 2 on, and only when the full-loot route exists.
    if (d.Level >= 2 && d.FullLoot.Found &&
        (d.FullLootShare() < kFullLootLeast || d.FullLootShare() > kFullLootMost)) {
        fail("A clock that bites", "the full-loot route takes " + Percent(d.FullLootShare()) +
                                       " of the time limit, " + Percent(kFullLootLeast) + " to " +
                                       Percent(kFullLootMost) + " wanted");
    }
    if (d.Layouts < 5) {
        fail("Variety", std::to_string(d.Layouts) + " furniture layouts, at least 5 wanted");
    }
    // Over 40 percent in integers: 9 of 20 rooms gives 90 > 80 and fails.
    if (d.CommonestRooms * 10 > d.Rooms * 4) {
        fail("Variety", "layout " + std::to_string(d.CommonestLayout) + " fills " +
                            std::to_string(d.CommonestRooms) + " of " + std::to_string(d.Rooms) +
                            " rooms, at most 40% wanted");
    }
    return problems;
}

std::vector<DesignProblem> CurveProblems(const std::vector<DesignFigures>& houses) {
    std::vector<DesignProblem> problems;
    // The first laser of the game: wherever the thief comes into its room, he can stand and
    // watch the beam sweep before he crosses it.
    for (const DesignFigures& d : houses) {
        if (d.Lasers.empty()) continue;
        // The first step in a room with laser arrivals marks the first laser met; every finite
        // arrival into that room is reported, then the search stops.
        for (const RouteStep& step : d.Best.Steps) {
            const RoomAt room{step.Row, step.Column};
            const bool first = std::any_of(d.Lasers.begin(), d.Lasers.end(), [&](const auto& a) {
                return a.Row == room.first && a.Column == room.second;
            });
            if (!first) continue;
            for (const LaserArrival& a : d.Lasers) {
                if (a.Row == room.first && a.Column == room.second &&
                    a.SafeFrames != kSafeForGood) {
                    problems.push_back(
                        {"Fair lasers", "house " + std::to_string(d.Level) +
                                            ": the game's first laser, in " + Where(room) +
                                            ", reaches a thief who comes in by " + a.Way});
                }
            }
            break;
        }
        break;
    }
    // Compares each house with the one before it in vector order.
    for (size_t i = 1; i < houses.size(); ++i) {
        const DesignFigures& a = houses[i - 1];
        const DesignFigures& b = houses[i];
        const std::string pair =
            "house " + std::to_string(b.Level) + " after house " + std::to_string(a.Level) + ": ";
        // The fastest share must strictly rise: 0.40 then 0.40 already fails.
        if (b.FastestShare() <= a.FastestShare()) {
            problems.push_back({"A curve", pair + "the fastest route takes " +
                                               Percent(b.FastestShare()) + " of the time after " +
                                               Percent(a.FastestShare()) + "; it must rise"});
        }
        // Equal hazard counts pass; only a drop fails.
        if (b.Hazards < a.Hazards) {
            problems.push_back({"A curve", pair + std::to_string(b.Hazards) + " hazards after " +
                                               std::to_string(a.Hazards) + "; they must not fall"});
        }
    }
    return problems;
}

std::string ClearFacesField(const VisibleFigures& visible) {
    if (!visible.Measured) return "clear_faces=-";
    // Counts the faces with any covered pixel against all faces measured, e.g. "clear_faces=1/6".
    const auto covered = std::count_if(visible.Faces.begin(), visible.Faces.end(),
                                       [](const FaceFigure& face) { return face.Covered > 0; });
    return "clear_faces=" + std::to_string(covered) + "/" + std::to_string(visible.Faces.size());
}

std::string DesignTable(const std::vector<DesignFigures>& houses) {
    std::ostringstream text;
    char ratio[32];
    for (const DesignFigures& d : houses) {
        // laser_safe prints "none" for -1, "always" for kSafeForGood, otherwise the least frame
        // count.
        const int laser = d.LaserSafe();
        std::snprintf(ratio, sizeof ratio, "%.2f", d.EntriesPerRoom());
        std::string visible = Lowest(d.Visible);
        // Spaces become underscores so the visibility text stays one token in the space-separated
        // line.
        std::replace(visible.begin(), visible.end(), ' ', '_');
        text << "house=" << d.Level << " open_rooms=" << d.OpenRooms << "/" << d.GuardFreeRooms
             << " money_open=" << d.MoneyInOpenRooms << "/" << d.MoneyOutsideGuards
             << " traps=" << d.Traps.size() << " best_money=" << d.Best.Money << "/"
             << d.ReachableMoney << " fastest=" << Percent(d.FastestShare())
             << " best=" << Percent(d.BestShare()) << " full_loot=" << Percent(d.FullLootShare())
             << " score=" << d.Best.Score << " hazards=" << d.Hazards << " laser_safe="
             << (laser < 0               ? "none"
                 : laser == kSafeForGood ? "always"
                                         : std::to_string(laser))
             << " entries_per_room=" << ratio << " entries=" << d.Entries << "/" << d.DistinctRooms
             << " loop=" << (d.Loop ? "yes" : "no") << " idle_lifts=" << d.IdleLifts.size()
             << " layouts=" << d.Layouts << " commonest=" << d.CommonestRooms << "/" << d.Rooms
             << "(" << d.CommonestLayout << ") visible=" << visible << " "
             << ClearFacesField(d.Visible) << "\n";
    }
    return text.str();
}

}  // namespace world
