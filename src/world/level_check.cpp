#include "world/level_check.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "rules/houses.h"
#include "rules/play.h"

namespace world {
namespace {

// What each action takes: the playing frame that starts it, then its sequence.
constexpr int kThroughDoorFrames = 1 + rules::Frames(rules::WalkThroughDoorLastFrame);
constexpr int kOpenDoorFrames = 1 + rules::Frames(rules::OpenDoorLastFrame);
constexpr int kUnlockDoorFrames = 1 + rules::Frames(rules::UnlockDoorLastFrame);
constexpr int kLiftFrames =
    1 + rules::Frames(rules::LiftRideLastFrame) + rules::LiftArriveLastFrame;
constexpr int kStairsFrames = 1 + rules::Frames(rules::StairsLastFrame);
constexpr int kTakeKeyFrames = 1 + rules::Frames(rules::TakeKeyLastFrame);
constexpr int kTakeFrames = 1 + rules::Frames(rules::TakeLastFrame);
constexpr int kCrackFrames = 1 + rules::Frames(rules::CrackSafeLastFrame);

// Laser moves made by the time of the first playing frame in a room, by how he came in: the
// room's objects are built at a known frame of each sequence.
constexpr int kLaserAfterStart = 0;
constexpr int kLaserAfterDoor =
    rules::Frames(rules::WalkThroughDoorLastFrame) - rules::WalkThroughDoorRoomFrame;
constexpr int kLaserAfterStairsUp =
    rules::Frames(rules::StairsLastFrame) - rules::StairsUpFloorFrame;
constexpr int kLaserAfterStairsDown =
    rules::Frames(rules::StairsLastFrame) - rules::StairsDownFloorFrame;
constexpr int kLaserAfterLift = 1 + rules::LiftArriveLastFrame;

// The sweep turns for the first time after 93 moves and repeats every 178 from then on.
constexpr int kSweepLead = 93;
constexpr int kSweepPeriod = 178;
constexpr int kSweepStates = kSweepLead + kSweepPeriod;

// The thief stands at x 300; a beam lower than y 270 raises the alarm. The route keeps half a
// pixel further away, so that float drift over a long level cannot turn a passage into an alarm.
constexpr int kThiefX = 300;
constexpr float kAlarmY = 270.0f;
constexpr float kAlarmMargin = 0.5f;

// Each key at its hook on the board's row.
constexpr std::array<int, kKeyCount> kKeyX{
    rules::KeyRowX + rules::KeyHookX[0], rules::KeyRowX + rules::KeyHookX[1],
    rules::KeyRowX + rules::KeyHookX[2], rules::KeyRowX + rules::KeyHookX[3]};
constexpr int kMoneyXMin[kMoneyKinds] = {30, 45, 75};
constexpr int kMoneyXMax[kMoneyKinds] = {59, 64, 84};
constexpr int kMoneyValue[kMoneyKinds] = {10, 30, 70};  // the third slot holds 70 or 100
// Five points a second left: a frame costs a 24th of a point.
constexpr int kFramesPerPoint = kFramesPerSecond / 5;
constexpr int kSafeX = 20, kTimePrizeX = 60, kLifePrizeX = 10, kLiftX = 15, kStairsX = 60,
              kLaserX = rules::LaserX;

enum class Face : uint8_t { Any, Right, Left };

// Where an action can be done: the offsets from which it works facing right, and facing left.
struct Target {
    Offsets Right, Left;

    bool None() const { return Right.none() && Left.none(); }
    Target& operator&=(const Offsets& keep) {
        Right &= keep;
        Left &= keep;
        return *this;
    }
};

Target Facing(const Offsets& spots, Face face) {
    return {face == Face::Left ? Offsets() : spots, face == Face::Right ? Offsets() : spots};
}

enum class Act : uint8_t {
    RightDoor,  // opens, unlocks or goes through, by the state of the door
    BackDoor,
    StairsUp,
    StairsDown,
    Lift,
    TakeKey,
    TakeMoney,
    CrackSafe
};

struct Edge {
    Act What;
    int Object = 0;  // key or money slot
    Face Facing = Face::Any;
};

struct State {
    int8_t Row = 0, Column = 0;
    uint8_t Offset = 0;
    bool FacingRight = true;
    uint8_t Keys = 0;
    uint16_t Laser = 0;                // laser moves so far in this room, folded onto one sweep
    std::array<uint64_t, 2> Opened{};  // doors the route opened, by room index row * 9 + column

    bool operator==(const State&) const = default;
    bool DoorOpened(int row, int column) const {
        const int i = row * kGridColumns + column;
        return (Opened[i / 64] >> (i % 64)) & 1;
    }
    void OpenDoor(int row, int column) {
        const int i = row * kGridColumns + column;
        Opened[i / 64] |= uint64_t{1} << (i % 64);
    }
};

struct StateHash {
    size_t operator()(const State& s) const {
        uint64_t h = uint64_t(uint8_t(s.Row)) | uint64_t(uint8_t(s.Column)) << 8 |
                     uint64_t(s.Offset) << 16 | uint64_t(s.FacingRight) << 24 |
                     uint64_t(s.Keys) << 25 | uint64_t(s.Laser) << 32;
        for (uint64_t word : s.Opened) h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

struct Transition {
    State Next;
    int Frames = 0;
    int Money = 0;
    std::vector<RouteStep> Steps;
};

using MoneyTaken = std::bitset<kGridRows * kGridColumns * kMoneyKinds>;

// What a route takes of the money in the rooms it walks through.
enum class Money : uint8_t { None, Worthwhile, All };

int FoldLaser(int moves) {
    return moves < kSweepStates ? moves : kSweepLead + (moves - kSweepLead) % kSweepPeriod;
}

class Checker {
public:
    Checker(const THouse& house, const LevelInfo& level, const Figures& figures)
        : house_(house), level_(level), fig_(figures) {
        edge_ = level.ScrollX + kRoomSize * level.StartColumn;
        // The beam as it moves in the room the thief is in (its top edge at screen y 190).
        double speed = 1.2, travel = 0;
        float y = static_cast<float>(190 + level.RoomYShift + level.LaserDy);
        for (int m = 0; m < kSweepStates; ++m) {
            low_[m] = y > kAlarmY - kAlarmMargin;
            if (speed > 0) {
                if (travel < 110) {
                    travel += speed;
                    y = static_cast<float>(y + speed);
                } else {
                    speed = -speed;
                    y = static_cast<float>(y - 1);
                }
            } else if (travel > 5) {
                travel += speed;
                y = static_cast<float>(y + speed);
            } else {
                speed = -speed;
                y = static_cast<float>(y + 1);
            }
        }
        const int centre = edge_ + kLaserX + fig_.Laser / 2 - kThiefX;  // beam line at offset 0
        danger_ = Range(centre - fig_.Thief - 1, centre + 1);
    }

    State Start() const {
        State s;
        s.Row = static_cast<int8_t>(level_.StartRow);
        s.Column = static_cast<int8_t>(level_.StartColumn);
        s.Laser = kLaserAfterStart;
        return s;
    }

    const TRoom& Room(const State& s) const { return house_.Room(s.Row, s.Column); }

    // The fastest way from `from` to a cracked safe (goal row -1), or into the room (row,
    // column), as the edges taken and the state it ends in; none if there is none. Dijkstra
    // over the states the thief can be in between two actions.
    std::optional<std::pair<std::vector<Edge>, State>> Fastest(const State& from, int goalRow = -1,
                                                               int goalColumn = 0) {
        struct Entry {
            State S;
            int Frames;
            int Parent;
            Edge Via;
            bool Cracked;
        };
        std::vector<Entry> nodes{{from, 0, -1, {}, false}};
        State fromCore = from;
        fromCore.Opened = {};
        std::unordered_map<State, int, StateHash> index{{fromCore, 0}};
        // A*: every move to another room takes at least a walk through a door, so the rooms
        // still to go give a bound that never overestimates.
        const std::pair<int, int> goal =
            goalRow < 0 ? SafeRoom() : std::make_pair(goalRow, goalColumn);
        auto bound = [&](const State& s) {
            return Hops({s.Row, s.Column}, goal) * kThroughDoorFrames;
        };
        using Item = std::tuple<int, int, int>;  // frames plus bound, frames, node
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        open.push({bound(from), 0, 0});
        const MoneyTaken none;
        while (!open.empty()) {
            const auto [estimate, frames, at] = open.top();
            (void)estimate;
            open.pop();
            if (frames > nodes[at].Frames) continue;
            const bool arrived = goalRow < 0 ? nodes[at].Cracked
                                             : at != 0 && nodes[at].S.Row == goalRow &&
                                                   nodes[at].S.Column == goalColumn;
            if (arrived) {
                std::vector<Edge> path;
                for (int n = at; nodes[n].Parent >= 0; n = nodes[n].Parent) {
                    path.push_back(nodes[n].Via);
                }
                std::reverse(path.begin(), path.end());
                return std::make_pair(std::move(path), nodes[at].S);
            }
            const State here = nodes[at].S;
            for (const Edge& edge : EdgesFrom(here)) {
                if (goalRow >= 0 && edge.What == Act::CrackSafe) continue;
                std::optional<Transition> t = Apply(here, edge, none, false);
                if (!t) continue;
                const int total = frames + t->Frames;
                int to = static_cast<int>(nodes.size());
                if (edge.What == Act::CrackSafe) {
                    nodes.push_back({t->Next, total, at, edge, true});
                } else {
                    // States are told apart without the doors opened on the way: a house of
                    // many doors would otherwise be searched once for every set of them. The
                    // first way to a spot wins, and carries its open doors on.
                    State core = t->Next;
                    core.Opened = {};
                    auto [it, fresh] = index.try_emplace(core, to);
                    if (fresh) {
                        nodes.push_back({t->Next, total, at, edge, false});
                    } else if (total < nodes[it->second].Frames) {
                        to = it->second;
                        nodes[to] = {t->Next, total, at, edge, false};
                    } else {
                        continue;
                    }
                }
                open.push({total + bound(t->Next), total, to});
            }
        }
        return std::nullopt;
    }

    // The route that visits the rooms of `stops` in that order, then cracks the safe, the
    // fastest way between each two; none when one of them cannot be reached or the safe not
    // reached after them.
    std::optional<std::vector<Edge>> Through(const std::vector<std::pair<int, int>>& stops) {
        std::vector<Edge> path;
        State at = Start();
        for (size_t i = 0; i <= stops.size(); ++i) {
            const auto [row, column] = i < stops.size() ? stops[i] : std::make_pair(-1, 0);
            // Orders tried one after another share their first legs: each is searched once.
            const auto key = std::make_tuple(at, row, column);
            auto found = legs_.find(key);
            if (found == legs_.end()) found = legs_.emplace(key, Fastest(at, row, column)).first;
            if (!found->second) return std::nullopt;
            path.insert(path.end(), found->second->first.begin(), found->second->first.end());
            at = found->second->second;
        }
        return path;
    }

    // Plays the edges from the start, taking on the way the money of every laser-free room it
    // walks through, where picking it up fits in (none at all for Money::None; all it can for
    // Money::All, whatever it costs).
    RouteReport Play(const std::vector<Edge>& path, Money money = Money::Worthwhile) {
        RouteReport report;
        report.Found = true;
        MoneyTaken taken;
        State state = Start();
        size_t i = 0;
        while (i < path.size()) {
            // A stretch of one room: the edges up to the next door, stairs, lift or the safe.
            // (Opening a door keeps him in the room; the next stretch is then the same room.)
            size_t end = i;
            while (end < path.size() && StaysInRoom(path[end])) ++end;
            std::vector<Edge> visit(path.begin() + i,
                                    path.begin() + std::min(end + 1, path.size()));
            if (money != Money::None && !Room(state).HasLaser) {
                AddMoney(state, visit, taken, money == Money::All);
            }
            for (const Edge& edge : visit) {
                std::optional<Transition> t = Apply(state, edge, taken, true);
                if (!t) break;  // cannot happen: every edge was played before
                if (edge.What == Act::TakeMoney) {
                    taken.set(MoneyIndex(state, edge.Object));
                    report.Money += t->Money;
                }
                report.Frames += t->Frames;
                report.Steps.insert(report.Steps.end(), t->Steps.begin(), t->Steps.end());
                state = t->Next;
            }
            i = end + 1;
        }
        return report;
    }

    // The route with the highest final score: from the fastest route, rooms with money are
    // put in (or taken out of) the order of rooms it visits, as long as the score grows. Each
    // order is played in full, so every figure is the route's own.
    //
    // For Money::All the measure is the money first and the frames second: the route that
    // takes all it can, as quickly as it can.
    RouteReport Best(Money money = Money::Worthwhile) {
        auto fastest = Fastest(Start());
        if (!fastest) return {};
        auto measure = [&](const RouteReport& report) -> int64_t {
            return money == Money::All ? int64_t{report.Money} * 10'000'000 - report.Frames
                                       : PredictedScore(report, level_);
        };
        std::vector<std::pair<int, int>> candidates;
        for (int row = 0; row <= house_.LastRow; ++row) {
            for (int column = 1; column <= house_.LastCol; ++column) {
                const TRoom& room = house_.Room(row, column);
                // A guard's room is left out: a search for a way into one that only doors
                // lead to would try every door of the house first.
                if (!room.HasLaser && !room.HasGuard &&
                    (room.MoneyPresent[0] || room.MoneyPresent[1] || room.MoneyPresent[2])) {
                    candidates.push_back({row, column});
                }
            }
        }
        const std::pair<int, int> first{level_.StartRow, level_.StartColumn};
        const std::pair<int, int> safe = SafeRoom();
        struct Found {
            RouteReport Report;
            int64_t Score = 0;
            std::vector<std::pair<int, int>> Stops;
        };
        // From a route, puts rooms in and takes them out while the measure grows.
        auto improve = [&](Found found) {
            auto consider = [&](const std::vector<std::pair<int, int>>& trial) {
                std::optional<std::vector<Edge>> path = Through(trial);
                if (!path) return false;
                RouteReport report = Play(*path, money);
                const int64_t score = measure(report);
                if (score <= found.Score) return false;
                found = {std::move(report), score, trial};
                return true;
            };
            for (bool better = true; better;) {
                better = false;
                for (size_t i = 0; i < found.Stops.size(); ++i) {
                    std::vector<std::pair<int, int>> trial = found.Stops;
                    trial.erase(trial.begin() + static_cast<long>(i));
                    better |= consider(trial);
                }
                for (const auto& room : candidates) {
                    const auto& stops = found.Stops;
                    if (std::find(stops.begin(), stops.end(), room) != stops.end()) continue;
                    if (Visited(found.Report, room)) continue;  // its money is taken already
                    // Tried in the few places where it lengthens the way least, in rooms.
                    std::vector<std::pair<int, size_t>> places;
                    for (size_t at = 0; at <= stops.size(); ++at) {
                        const auto& before = at == 0 ? first : stops[at - 1];
                        const auto& after = at == stops.size() ? safe : stops[at];
                        places.push_back(
                            {Hops(before, room) + Hops(room, after) - Hops(before, after), at});
                    }
                    std::sort(places.begin(), places.end());
                    const std::vector<std::pair<int, int>> now = stops;
                    for (size_t p = 0; p < std::min<size_t>(places.size(), 3); ++p) {
                        std::vector<std::pair<int, int>> trial = now;
                        trial.insert(trial.begin() + static_cast<long>(places[p].second), room);
                        better |= consider(trial);
                    }
                }
            }
            return found;
        };
        RouteReport straight = Play(fastest->first, money);
        const int64_t straightScore = measure(straight);
        Found best = improve({std::move(straight), straightScore, {}});
        // Growing the straight route stops where no one room in or out helps, which can miss a
        // tour that sweeps the floors in turn. A second start, every room with money in the
        // order of a walk that always goes on to the nearest, finds those.
        std::vector<std::pair<int, int>> tour, left = candidates;
        for (std::pair<int, int> at = first; !left.empty();) {
            // Of rooms as near, one on the same floor: the walk sweeps a floor before it climbs.
            auto next = std::min_element(left.begin(), left.end(), [&](auto& a, auto& b) {
                return std::make_pair(Hops(at, a), a.first != at.first) <
                       std::make_pair(Hops(at, b), b.first != at.first);
            });
            at = *next;
            tour.push_back(at);
            left.erase(next);
        }
        if (std::optional<std::vector<Edge>> path = Through(tour)) {
            RouteReport report = Play(*path, money);
            const int64_t score = measure(report);
            Found swept = improve({std::move(report), score, tour});
            if (swept.Score > best.Score) best = std::move(swept);
        }
        return best.Report;
    }

    // Playing frames a thief standing at `offset` stays clear of the beam, counted from the
    // first playing frame in the room, when the beam has made `moves` moves by then.
    int SafeFrames(int moves, int offset) const {
        if (!danger_[offset]) return kSafeForGood;
        for (int frame = 0; frame < kSweepStates; ++frame) {
            if (low_[FoldLaser(moves + frame)]) return frame;
        }
        return kSafeForGood;
    }

    std::vector<LaserArrival> Arrivals() const {
        std::vector<LaserArrival> arrivals;
        const int stairsRight = edge_ - kThiefX + kStairsX + 15,
                  stairsLeft = edge_ - kThiefX + kStairsX - 5;
        const Offsets lift = LiftSpots();
        for (int row = 0; row <= house_.LastRow; ++row) {
            for (int column = 1; column <= house_.LastCol; ++column) {
                if (!house_.Room(row, column).HasLaser) continue;
                auto add = [&](std::string way, int moves, std::vector<int> spots) {
                    LaserArrival worst{row, column, std::move(way), 0, kSafeForGood};
                    for (int offset : spots) {
                        const int frames = SafeFrames(moves, offset);
                        if (frames <= worst.SafeFrames) {
                            worst.Offset = offset;
                            worst.SafeFrames = frames;
                        }
                    }
                    arrivals.push_back(std::move(worst));
                };
                if (row == level_.StartRow && column == level_.StartColumn) {
                    add("the start", kLaserAfterStart, {0});
                }
                if (column > 1 && house_.Room(row, column - 1).HasDoor) {
                    add("the left door", kLaserAfterDoor, {0});
                }
                if (column < house_.LastCol && house_.Room(row, column).HasDoor) {
                    add("the right door", kLaserAfterDoor, {129});
                }
                if (row > 0 && house_.Room(row - 1, column).HasStairsDown) {
                    add("the stairs from above", kLaserAfterStairsDown, {stairsRight, stairsLeft});
                }
                if (row < house_.LastRow && house_.Room(row + 1, column).HasStairsUp) {
                    add("the stairs from below", kLaserAfterStairsUp, {stairsRight, stairsLeft});
                }
                for (int r = 0; r <= house_.LastRow; ++r) {
                    for (int c = 1; c <= house_.LastCol; ++c) {
                        const TRoom& from = house_.Room(r, c);
                        if (!from.HasLift || from.LiftDestFloor != row ||
                            from.LiftDestColumn != column) {
                            continue;
                        }
                        std::vector<int> spots;
                        for (int o = 0; o <= kMaxRoomOffset; ++o) {
                            if (lift[o]) spots.push_back(o);
                        }
                        add("the lift from (" + std::to_string(r) + "," + std::to_string(c) + ")",
                            kLaserAfterLift, spots);
                    }
                }
            }
        }
        return arrivals;
    }

    // Frames of the quickest way from standing in the lift of (row, column) into the room
    // (toRow, toColumn), when the house's own lift is no way (the caller takes it away).
    int WayFrames(int row, int column, int toRow, int toColumn) {
        State from;
        from.Row = static_cast<int8_t>(row);
        from.Column = static_cast<int8_t>(column);
        const Offsets lift = LiftSpots();
        for (int o = 0; o <= kMaxRoomOffset; ++o) {
            if (lift[o]) {
                from.Offset = static_cast<uint8_t>(o);
                break;
            }
        }
        auto way = Fastest(from, toRow, toColumn);
        if (!way) return -1;
        return VisitFrames(from, way->first, MoneyTaken()).value_or(-1);
    }

private:
    std::pair<int, int> SafeRoom() const {
        for (int row = 0; row <= house_.LastRow; ++row) {
            for (int column = 1; column <= house_.LastCol; ++column) {
                if (house_.Room(row, column).HasSafe) return {row, column};
            }
        }
        return {level_.StartRow, level_.StartColumn};
    }

    // Rooms walked from one room to another by doors, stairs and lifts, locks and guards aside.
    int Hops(const std::pair<int, int>& from, const std::pair<int, int>& to) {
        const int n = kGridRows * kGridColumns;
        if (hops_.empty()) {
            hops_.assign(n * n, 1000);
            for (int origin = 0; origin < n; ++origin) {
                std::vector<int> todo{origin};
                hops_[origin * n + origin] = 0;
                for (size_t i = 0; i < todo.size(); ++i) {
                    const int row = todo[i] / kGridColumns, column = todo[i] % kGridColumns;
                    const TRoom& room = house_.Room(row, column);
                    std::vector<int> next;
                    if (room.HasDoor && column < house_.LastCol) next.push_back(todo[i] + 1);
                    if (column > 1 && house_.Room(row, column - 1).HasDoor) {
                        next.push_back(todo[i] - 1);
                    }
                    if (room.HasStairsUp && row > 0) next.push_back(todo[i] - kGridColumns);
                    if (room.HasStairsDown && row < house_.LastRow) {
                        next.push_back(todo[i] + kGridColumns);
                    }
                    if (room.HasLift) {
                        next.push_back(room.LiftDestFloor * kGridColumns + room.LiftDestColumn);
                    }
                    for (int to : next) {
                        if (to < 0 || to >= n ||
                            hops_[origin * n + to] <= hops_[origin * n + todo[i]] + 1) {
                            continue;
                        }
                        hops_[origin * n + to] = hops_[origin * n + todo[i]] + 1;
                        todo.push_back(to);
                    }
                }
            }
        }
        return hops_[(from.first * kGridColumns + from.second) * n + to.first * kGridColumns +
                     to.second];
    }

    static bool Visited(const RouteReport& report, const std::pair<int, int>& room) {
        return std::any_of(report.Steps.begin(), report.Steps.end(), [&](const RouteStep& step) {
            return step.Row == room.first && step.Column == room.second;
        });
    }

    static bool StaysInRoom(const Edge& e) {
        return e.What == Act::TakeKey || e.What == Act::TakeMoney;
    }

    static int MoneyIndex(const State& s, int slot) {
        return (s.Row * kGridColumns + s.Column) * kMoneyKinds + slot;
    }

    Offsets Range(int lo, int hi) const {
        Offsets spots;
        for (int o = std::max(lo, 0); o <= std::min(hi, kMaxRoomOffset); ++o) spots.set(o);
        return spots;
    }

    // Offsets at which an object of width `w`, lying anywhere from room x `xmin` to `xmax`,
    // overlaps the middle half of the thief's picture by three quarters of the narrower of the two.
    Offsets Touch(int xmin, int xmax, int w) const {
        const int coreLeft = kThiefX + fig_.Thief / 4, core = fig_.Thief / 2;
        const int need = std::min(core, w) * 3 / 4;
        return Range(edge_ + xmax - coreLeft - core + need, edge_ + xmin + w - coreLeft - need);
    }

    // Offsets at which the two pictures may overlap at all.
    Offsets MayTouch(int xmin, int xmax, int w) const {
        return Range(edge_ + xmin - kThiefX - fig_.Thief + 1, edge_ + xmax + w - kThiefX - 1);
    }

    bool KeyLies(const State& s, int k) const {
        return Room(s).KeyPresent[k] && !(s.Keys & (1 << k));
    }

    bool MoneyLies(const State& s, int slot, const MoneyTaken& taken) const {
        return Room(s).MoneyPresent[slot] && !taken.test(MoneyIndex(s, slot));
    }

    // Space takes a key before money, money before the prizes, and those before the safe:
    // where the thief stands to take one thing he must not touch anything that comes first.
    Target KeyTarget(const State& s, int k) const {
        Target target = fig_.KeyContacts[k]
                            ? Target{fig_.KeyContacts[k]->Right, fig_.KeyContacts[k]->Left}
                            : Facing(Touch(kKeyX[k], kKeyX[k], fig_.Key), Face::Any);
        for (int other = 0; other < kKeyCount; ++other) {
            if (other != k && KeyLies(s, other)) {
                target &= ~MayTouch(kKeyX[other], kKeyX[other], fig_.Key);
            }
        }
        return target;
    }

    Target WithoutKeys(const State& s, Target target) const {
        for (int k = 0; k < kKeyCount; ++k) {
            if (KeyLies(s, k)) target &= ~MayTouch(kKeyX[k], kKeyX[k], fig_.Key);
        }
        return target;
    }

    // Touching two piles, he takes the one of the lower slot (the game meets it last): taking a
    // pile, he stands clear of those of lower slots still lying.
    Target MoneyTarget(const State& s, int slot, const MoneyTaken& taken) const {
        Target target = WithoutKeys(
            s, Facing(Touch(kMoneyXMin[slot], kMoneyXMax[slot], fig_.Money), Face::Any));
        for (int other = 0; other < slot; ++other) {
            if (MoneyLies(s, other, taken)) {
                target &= ~MayTouch(kMoneyXMin[other], kMoneyXMax[other], fig_.Money);
            }
        }
        return target;
    }

    Target SafeTarget(const State& s, const MoneyTaken& taken) const {
        Target target = fig_.SafeContact ? Target{fig_.SafeContact->Right, fig_.SafeContact->Left}
                                         : Facing(Touch(kSafeX, kSafeX, fig_.SafeWidth), Face::Any);
        target = WithoutKeys(s, target);
        for (int slot = 0; slot < kMoneyKinds; ++slot) {
            if (MoneyLies(s, slot, taken)) {
                target &= ~MayTouch(kMoneyXMin[slot], kMoneyXMax[slot], fig_.Money);
            }
        }
        const TRoom& room = Room(s);
        if (room.HasLifePrize) target &= ~MayTouch(kLifePrizeX, kLifePrizeX, fig_.LifePrize);
        if (room.HasTimePrize) target &= ~MayTouch(kTimePrizeX, kTimePrizeX, fig_.TimePrize);
        return target;
    }

    Offsets StairsSpots() const {
        // Touching needs the thief's x strictly between the stairs' x - 20 and x + width - 50.
        return Range(edge_ - kThiefX + kStairsX - 20 + 3,
                     edge_ - kThiefX + kStairsX + fig_.Stairs - 53);
    }

    Offsets LiftSpots() const {
        return Range(edge_ - kThiefX + kLiftX - 20 + 3, edge_ - kThiefX + kLiftX + fig_.Lift - 63);
    }

    std::vector<Edge> EdgesFrom(const State& s) const {
        std::vector<Edge> edges;
        const TRoom& room = Room(s);
        if (room.HasDoor) edges.push_back({Act::RightDoor, 0, Face::Right});
        if (s.Column > 1 && house_.Room(s.Row, s.Column - 1).HasDoor) {
            edges.push_back({Act::BackDoor, 0, Face::Left});
        }
        for (Face face : {Face::Right, Face::Left}) {
            if (room.HasStairsUp) edges.push_back({Act::StairsUp, 0, face});
            if (room.HasStairsDown) edges.push_back({Act::StairsDown, 0, face});
        }
        if (room.HasLift) edges.push_back({Act::Lift, 0, Face::Any});
        for (int k = 0; k < kKeyCount; ++k) {
            if (KeyLies(s, k)) edges.push_back({Act::TakeKey, k, Face::Any});
        }
        if (room.HasSafe) edges.push_back({Act::CrackSafe, 0, Face::Any});
        return edges;
    }

    struct Walk {
        int Frames = 0;
        int Offset = 0;
        bool FacingRight = true;
        std::string Moves;  // one letter per frame: R, L, or W (standing)
    };

    // The quickest way from the state's spot to one of the target's, facing the way it asks,
    // standing still (arrow key let go) when the action starts. In a laser room no playing
    // frame may find him under a low beam.
    std::optional<Walk> PlanWalk(const State& s, const Target& target) {
        const bool laser = Room(s).HasLaser;
        const WalkKey key{s.Offset, s.FacingRight, laser ? s.Laser : -1, target.Right, target.Left};
        auto found = walks_.find(key);
        if (found != walks_.end()) return found->second;
        std::optional<Walk> walk = Search(s, target, laser);
        walks_.emplace(key, walk);
        return walk;
    }

    // Breadth-first over (offset, facing, standing), one layer per frame. Without a laser a
    // node once reached is never worth reaching later; with one, waiting can be, so each frame
    // keeps its own layer.
    std::optional<Walk> Search(const State& s, const Target& target, bool laser) {
        constexpr int kNodes = (kMaxRoomOffset + 1) * 4;
        const int maxFrames =
            laser ? 2 * (kMaxRoomOffset + 1) + 3 * kSweepPeriod : 4 * kMaxRoomOffset;
        auto node = [](int offset, bool right, bool standing) {
            return (offset * 2 + right) * 2 + standing;
        };
        auto safe = [&](int offset, int frame) {
            return !laser || !danger_[offset] || !low_[FoldLaser(s.Laser + frame)];
        };
        if (!safe(s.Offset, 0)) return std::nullopt;
        layers_.clear();
        std::vector<bool> seen(kNodes, false);
        std::vector<int> layer{node(s.Offset, s.FacingRight, true)};
        seen[layer[0]] = true;
        for (int frame = 0; frame <= maxFrames && !layer.empty(); ++frame) {
            for (int n : layer) {
                const int offset = n / 4;
                const bool right = (n / 2) % 2, standing = n % 2;
                if (!standing || !(right ? target.Right : target.Left)[offset]) continue;
                // Found: read the moves back. A standing node was reached by standing, any
                // other by a step in the way it faces.
                Walk walk{frame, offset, right, std::string(frame, 'W')};
                for (int f = frame, at = n; f > 0; --f) {
                    walk.Moves[f - 1] = at % 2 ? 'W' : ((at / 2) % 2 ? 'R' : 'L');
                    at = layers_[f - 1][at];
                }
                return walk;
            }
            layers_.emplace_back();
            if (laser) std::fill(seen.begin(), seen.end(), false);
            std::vector<int> next;
            for (int n : layer) {
                const int offset = n / 4;
                const bool right = (n / 2) % 2;
                // Stand, step right, step left; at 151 a right step only turns him, as a left
                // one does at 0.
                const int moves[3][3] = {{offset, right, 1},
                                         {std::min(offset + 1, kMaxRoomOffset), 1, 0},
                                         {std::max(offset - 1, 0), 0, 0}};
                for (const auto& m : moves) {
                    const int to = node(m[0], m[1] != 0, m[2] != 0);
                    if (seen[to] || !safe(m[0], frame + 1)) continue;
                    seen[to] = true;
                    layers_.back()[to] = static_cast<int16_t>(n);
                    next.push_back(to);
                }
            }
            layer = std::move(next);
        }
        return std::nullopt;
    }

    // Walk steps from a plan: runs of steps become walks, runs of standing become waits; the
    // frame that lets go of the arrow key is counted with the walk.
    void AddWalkSteps(const State& s, const Walk& walk, std::vector<RouteStep>& steps) const {
        int offset = s.Offset;
        bool right = s.FacingRight;
        for (size_t i = 0; i < walk.Moves.size();) {
            const char move = walk.Moves[i];
            size_t j = i;
            while (j < walk.Moves.size() && walk.Moves[j] == move) ++j;
            RouteStep step;
            step.Row = s.Row;
            step.Column = s.Column;
            step.Frames = static_cast<int>(j - i);
            if (move == 'W') {
                step.Kind = StepKind::Wait;
                if (!steps.empty() && steps.back().Kind == StepKind::Walk &&
                    steps.back().Row == s.Row && steps.back().Column == s.Column) {
                    ++steps.back().Frames;  // letting go of the key
                    --step.Frames;
                }
            } else {
                step.Kind = StepKind::Walk;
                right = move == 'R';
                offset = std::clamp(offset + (right ? 1 : -1) * step.Frames, 0, kMaxRoomOffset);
            }
            step.Offset = offset;
            step.FacingRight = right;
            if (step.Frames > 0) steps.push_back(step);
            i = j;
        }
    }

    // One edge from a state: walk to where the action is done, do it.
    std::optional<Transition> Apply(const State& s, const Edge& edge, const MoneyTaken& taken,
                                    bool withSteps) {
        const TRoom& room = Room(s);
        Target target;
        switch (edge.What) {
            case Act::RightDoor:
                target = Facing(Range(148, kMaxRoomOffset), Face::Right);
                break;
            case Act::BackDoor:
                target = Facing(Range(0, 3), Face::Left);
                break;
            case Act::StairsUp:
            case Act::StairsDown:
                target = Facing(StairsSpots(), edge.Facing);
                break;
            case Act::Lift:
                target = Facing(LiftSpots(), Face::Any);
                break;
            case Act::TakeKey:
                target = KeyTarget(s, edge.Object);
                break;
            case Act::TakeMoney:
                target = MoneyTarget(s, edge.Object, taken);
                break;
            case Act::CrackSafe:
                target = SafeTarget(s, taken);
                break;
        }
        if (target.None()) return std::nullopt;
        std::optional<Walk> walk = PlanWalk(s, target);
        if (!walk) return std::nullopt;

        Transition t;
        t.Next = s;
        t.Next.Offset = static_cast<uint8_t>(walk->Offset);
        t.Next.FacingRight = walk->FacingRight;
        t.Frames = walk->Frames;
        RouteStep action;
        action.Row = s.Row;
        action.Column = s.Column;
        action.Offset = walk->Offset;
        action.FacingRight = walk->FacingRight;
        action.Object = edge.Object;
        int laserAfter = -1;  // the next room's laser clock, or -1 to stay in this room
        auto enter = [&](int row, int column, int moves) {
            t.Next.Row = static_cast<int8_t>(row);
            t.Next.Column = static_cast<int8_t>(column);
            laserAfter = moves;
        };

        switch (edge.What) {
            case Act::RightDoor:
            case Act::BackDoor: {
                const bool right = edge.What == Act::RightDoor;
                const int doorColumn = right ? s.Column : s.Column - 1;
                const TRoom& door = house_.Room(s.Row, doorColumn);
                const int next = right ? s.Column + 1 : s.Column - 1;
                if (door.DoorOpen || s.DoorOpened(s.Row, doorColumn)) {
                    // Walking through a door into a guard's room loses a life.
                    if (house_.Room(s.Row, next).HasGuard) return std::nullopt;
                    action.Kind = right ? StepKind::ThroughDoor : StepKind::ThroughBackDoor;
                    action.Frames = kThroughDoorFrames;
                    enter(s.Row, next, kLaserAfterDoor);
                    t.Next.Offset = right ? 0 : 129;
                } else if (door.DoorKey == -1) {
                    action.Kind = right ? StepKind::OpenDoor : StepKind::OpenBackDoor;
                    action.Frames = kOpenDoorFrames;
                    t.Next.OpenDoor(s.Row, doorColumn);
                } else if (s.Keys & (1 << door.DoorKey)) {
                    action.Kind = right ? StepKind::UnlockDoor : StepKind::UnlockBackDoor;
                    action.Frames = kUnlockDoorFrames;
                    t.Next.OpenDoor(s.Row, doorColumn);
                } else {
                    return std::nullopt;
                }
                break;
            }
            case Act::StairsUp:
            case Act::StairsDown: {
                const bool up = edge.What == Act::StairsUp;
                action.Kind = up ? StepKind::StairsUp : StepKind::StairsDown;
                action.Frames = kStairsFrames;
                enter(s.Row + (up ? -1 : 1), s.Column,
                      up ? kLaserAfterStairsUp : kLaserAfterStairsDown);
                // He lines up with the stairs (his x at theirs + 15 facing right, - 5 facing
                // left) and keeps that offset on the next floor.
                t.Next.Offset = static_cast<uint8_t>(edge_ - kThiefX + kStairsX +
                                                     (walk->FacingRight ? 15 : -5));
                break;
            }
            case Act::Lift:
                action.Kind = StepKind::Lift;
                action.Frames = kLiftFrames;
                enter(room.LiftDestFloor, room.LiftDestColumn, kLaserAfterLift);
                break;
            case Act::TakeKey:
                action.Kind = StepKind::TakeKey;
                action.Frames = kTakeKeyFrames;
                t.Next.Keys |= static_cast<uint8_t>(1 << edge.Object);
                break;
            case Act::TakeMoney:
                action.Kind = StepKind::TakeMoney;
                action.Frames = kTakeFrames;
                t.Money = kMoneyValue[edge.Object];
                break;
            case Act::CrackSafe:
                action.Kind = StepKind::CrackSafe;
                action.Frames = kCrackFrames;
                break;
        }
        t.Frames += action.Frames;
        if (laserAfter >= 0) {
            t.Next.Laser = house_.Room(t.Next.Row, t.Next.Column).HasLaser ? laserAfter : 0;
        } else if (room.HasLaser) {
            t.Next.Laser = static_cast<uint16_t>(FoldLaser(s.Laser + t.Frames));
        }
        if (withSteps) {
            AddWalkSteps(s, *walk, t.Steps);
            t.Steps.push_back(action);
        }
        return t;
    }

    // Frames of a visit's edges played from `s`, or nothing when one of them cannot be played.
    std::optional<int> VisitFrames(State s, const std::vector<Edge>& visit, MoneyTaken taken) {
        int frames = 0;
        for (const Edge& edge : visit) {
            std::optional<Transition> t = Apply(s, edge, taken, false);
            if (!t) return std::nullopt;
            if (edge.What == Act::TakeMoney) taken.set(MoneyIndex(s, edge.Object));
            frames += t->Frames;
            s = t->Next;
        }
        return frames;
    }

    // Puts each pile of the room into the visit where it costs least, if anywhere; all of them
    // or none, as a pile left lying could be the one he touches while he takes another. They
    // are worth the detour when they earn more than the seconds they cost.
    void AddMoney(const State& s, std::vector<Edge>& visit, const MoneyTaken& taken, bool all) {
        const std::optional<int> without = VisitFrames(s, visit, taken);
        std::vector<Edge> with = visit;
        int value = 0, frames = without.value_or(0);
        for (int slot = 0; slot < kMoneyKinds; ++slot) {
            if (!MoneyLies(s, slot, taken)) continue;
            std::optional<std::vector<Edge>> best;
            int bestFrames = 0;
            for (size_t at = 0; at < with.size(); ++at) {
                std::vector<Edge> trial = with;
                trial.insert(trial.begin() + static_cast<long>(at),
                             {Act::TakeMoney, slot, Face::Any});
                std::optional<int> played = VisitFrames(s, trial, taken);
                if (played && (!best || *played < bestFrames)) {
                    best = trial;
                    bestFrames = *played;
                }
            }
            if (best) {
                with = *best;
                frames = bestFrames;
                value += kMoneyValue[slot];
            }
        }
        if (without && (all || frames - *without < value * kFramesPerPoint)) visit = with;
    }

    const THouse& house_;
    const LevelInfo& level_;
    Figures fig_;
    int edge_ = 340;  // screen x of the current room's left wall when the thief stands at 0
    std::array<bool, kSweepStates> low_{};
    Offsets danger_;  // offsets at which a low beam crosses the thief
    struct WalkKey {
        int Offset;
        bool FacingRight;
        int Laser;  // the beam's clock in a laser room, -1 elsewhere
        Offsets Right, Left;
        bool operator==(const WalkKey&) const = default;
    };
    struct WalkKeyHash {
        size_t operator()(const WalkKey& k) const {
            const std::hash<Offsets> h;
            return h(k.Right) * 31 ^ h(k.Left) * 17 ^ size_t(k.Offset * 2 + k.FacingRight) ^
                   size_t(k.Laser + 1) << 20;
        }
    };
    std::unordered_map<WalkKey, std::optional<Walk>, WalkKeyHash> walks_;
    std::vector<std::array<int16_t, (kMaxRoomOffset + 1) * 4>> layers_;
    std::vector<int> hops_;  // rooms between two rooms, by room index row * 9 + column
    struct LegHash {
        size_t operator()(const std::tuple<State, int, int>& key) const {
            return StateHash()(std::get<0>(key)) ^ (std::get<1>(key) * 31 + std::get<2>(key));
        }
    };
    std::unordered_map<std::tuple<State, int, int>,
                       std::optional<std::pair<std::vector<Edge>, State>>, LegHash>
        legs_;
};

}  // namespace

const char* StepName(StepKind kind) {
    switch (kind) {
        case StepKind::Walk:
            return "walk";
        case StepKind::Wait:
            return "wait";
        case StepKind::OpenDoor:
            return "open door";
        case StepKind::UnlockDoor:
            return "unlock door";
        case StepKind::ThroughDoor:
            return "through door";
        case StepKind::OpenBackDoor:
            return "open back door";
        case StepKind::UnlockBackDoor:
            return "unlock back door";
        case StepKind::ThroughBackDoor:
            return "through back door";
        case StepKind::Lift:
            return "lift";
        case StepKind::StairsUp:
            return "stairs up";
        case StepKind::StairsDown:
            return "stairs down";
        case StepKind::TakeKey:
            return "take key";
        case StepKind::TakeMoney:
            return "take money";
        case StepKind::CrackSafe:
            return "crack safe";
    }
    return "?";
}

int TurnFrames(const RouteReport& route) {
    int turns = 0;
    const std::vector<RouteStep>& steps = route.Steps;
    for (size_t i = 2; i < steps.size(); ++i) {
        const bool act = steps[i].Kind != StepKind::Walk && steps[i].Kind != StepKind::Wait;
        if (act && steps[i - 2].Kind == StepKind::Walk && steps[i - 1].Kind == StepKind::Walk &&
            steps[i - 2].FacingRight != steps[i - 1].FacingRight) {
            ++turns;
        }
    }
    return turns;
}

int PredictedScore(const RouteReport& route, const LevelInfo& level, int bigPiles) {
    // The countdown goes by the clock, the route by frames. A hand-over between the playing
    // frames and a sequence's frames runs the new timer's first frame at once, so each action
    // takes two frames of no time (the safe one: its end stops the countdown).
    int actions = 0;
    for (const RouteStep& step : route.Steps) {
        actions += step.Kind != StepKind::Walk && step.Kind != StepKind::Wait;
    }
    const int frames = route.Frames + TurnFrames(route) - (2 * actions - 1);
    const int secondsLeft = level.TimeLimitSeconds - frames / kFramesPerSecond;
    return route.Money + kBigPileExtra * bigPiles + kSafePoints * level.Level + 5 * secondsLeft;
}

namespace {

// Fills in the house's figures. Only the fastest route is held to the 60 percent limit: the
// others are meant to take longer.
RouteReport Finish(RouteReport report, const THouse& house, const LevelInfo& level,
                   bool limited = false) {
    report.LimitFrames = level.TimeLimitSeconds * kFramesPerSecond * 6 / 10;
    for (int row = 0; row <= house.LastRow; ++row) {
        for (int column = 1; column <= house.LastCol; ++column) {
            for (int slot = 0; slot < kMoneyKinds; ++slot) {
                if (house.Room(row, column).MoneyPresent[slot]) {
                    report.HouseMoney += kMoneyValue[slot];
                }
            }
        }
    }
    if (report.Found) report.Score = PredictedScore(report, level);
    if (!report.Found) {
        report.Problem = "no route from the start room reaches and cracks the safe";
    } else if (limited && report.Frames > report.LimitFrames) {
        report.Problem = "the fastest route takes " + std::to_string(report.Frames) +
                         " frames, more than 60 percent of the time limit (" +
                         std::to_string(report.LimitFrames) + ")";
    }
    return report;
}

}  // namespace

RouteReport CheckLevel(const THouse& house, const LevelInfo& level, const Figures& figures) {
    Checker checker(house, level, figures);
    RouteReport report;
    if (auto path = checker.Fastest(checker.Start())) {
        report = checker.Play(path->first, Money::None);
    }
    return Finish(std::move(report), house, level, true);
}

RouteReport BestScoreRoute(const THouse& house, const LevelInfo& level, const Figures& figures) {
    Checker checker(house, level, figures);
    return Finish(checker.Best(), house, level);
}

RouteReport FullLootRoute(const THouse& house, const LevelInfo& level, const Figures& figures) {
    Checker checker(house, level, figures);
    return Finish(checker.Best(Money::All), house, level);
}

std::vector<LaserArrival> LaserArrivals(const THouse& house, const LevelInfo& level,
                                        const Figures& figures) {
    return Checker(house, level, figures).Arrivals();
}

int WayWithoutLift(const THouse& house, const LevelInfo& level, int row, int column,
                   const Figures& figures) {
    const TRoom& lift = house.Room(row, column);
    if (!lift.HasLift) return -1;
    auto open = std::make_unique<THouse>(house);
    for (int r = 0; r <= open->LastRow; ++r) {
        for (int c = 0; c <= open->LastCol; ++c) {
            TRoom& room = open->Room(r, c);
            room.DoorOpen = room.HasDoor;
            room.HasGuard = 0;
            room.HasLaser = false;
        }
    }
    open->Room(row, column).HasLift = false;
    Checker checker(*open, level, figures);
    return checker.WayFrames(row, column, lift.LiftDestFloor, lift.LiftDestColumn);
}

int LiftRideFrames() { return kLiftFrames; }

std::string DescribeRoute(const RouteReport& report) {
    std::ostringstream text;
    for (const RouteStep& step : report.Steps) {
        text << "(" << step.Row << "," << step.Column << ") " << StepName(step.Kind);
        if (step.Kind == StepKind::TakeKey) text << " " << step.Object;
        if (step.Kind == StepKind::TakeMoney) text << " slot " << step.Object;
        if (step.Kind != StepKind::Wait) {
            text << (step.Kind == StepKind::Walk ? " to " : " at ") << step.Offset
                 << (step.FacingRight ? " facing right" : " facing left");
        }
        text << ", " << step.Frames << " frames\n";
    }
    text << "route " << report.Frames << " frames of " << report.LimitFrames << " allowed, money "
         << report.Money << " of " << report.HouseMoney << " in the house, score " << report.Score;
    if (!report.Passes()) text << "; FAILS: " << report.Problem;
    text << "\n";
    return text.str();
}

}  // namespace world
