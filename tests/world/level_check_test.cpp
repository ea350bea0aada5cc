// The level checker on small houses that each show one rule of play.
#include "world/level_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "world/level_table.h"
#include "world/level_text.h"

namespace {

using world::StepKind;

// Level 1's house (3 floors of 4 rooms, start at the ground floor's left) with the given map
// and rooms.
std::unique_ptr<world::THouse> House(const std::string& body) {
    auto house = std::make_unique<world::THouse>();
    int level = 0;
    std::string error;
    EXPECT_TRUE(world::ParseLevelText("level 1\n" + body, "fixture", *house, level, error))
        << error;
    return house;
}

std::vector<StepKind> Kinds(const world::RouteReport& report) {
    std::vector<StepKind> kinds;
    for (const world::RouteStep& step : report.Steps) {
        if (step.Kind != StepKind::Walk && step.Kind != StepKind::Wait) kinds.push_back(step.Kind);
    }
    return kinds;
}

int Sum(const world::RouteReport& report) {
    int frames = 0;
    for (const world::RouteStep& step : report.Steps) frames += step.Frames;
    return frames;
}

const world::LevelInfo& kLevel1 = world::LevelTable(1);

TEST(LevelCheck, CountsWalkingAndTheActionsOfTheRoute) {
    const auto house = House(R"(map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [   ] - [   ] | [   ] | [   ]
end
room (2,1): lit
room (2,2): safe
)");
    const world::RouteReport report = world::CheckLevel(*house, kLevel1);
    ASSERT_TRUE(report.Passes()) << world::DescribeRoute(report);
    EXPECT_EQ(Kinds(report),
              (std::vector{StepKind::OpenDoor, StepKind::ThroughDoor, StepKind::CrackSafe}));
    // 148 steps to the door and the frame that lets go of the key; open (1 + 234), through
    // (1 + 260); from offset 0 to the safe and let go; crack (1 + 551).
    const world::RouteStep& toSafe = report.Steps[3];
    EXPECT_EQ(report.Frames, 149 + 235 + 261 + (toSafe.Offset + 1) + 552);
    EXPECT_EQ(Sum(report), report.Frames);
    EXPECT_EQ(report.LimitFrames, 300 * 120 * 6 / 10);
}

TEST(LevelCheck, FetchesTheKeyOfALockedDoorAndTheDoorStaysOpen) {
    // The key lies upstairs; the way back down passes the door opened on the way up.
    const auto house = House(R"(map
  [   ] | [   ] | [   ] | [   ]
  [ v ] - [   ] | [   ] | [   ]
  [^  ] 3 [   ] | [   ] | [   ]
end
room (2,1): lit
room (1,2): keysboard, key 3
room (2,2): safe
)");
    const world::RouteReport report = world::CheckLevel(*house, kLevel1);
    ASSERT_TRUE(report.Passes()) << world::DescribeRoute(report);
    EXPECT_EQ(Kinds(report),
              (std::vector{StepKind::StairsUp, StepKind::OpenDoor, StepKind::ThroughDoor,
                           StepKind::TakeKey, StepKind::ThroughBackDoor, StepKind::StairsDown,
                           StepKind::UnlockDoor, StepKind::ThroughDoor, StepKind::CrackSafe}));
    EXPECT_EQ(std::find_if(report.Steps.begin(), report.Steps.end(),
                           [](const world::RouteStep& s) { return s.Kind == StepKind::TakeKey; })
                  ->Object,
              3);
}

TEST(LevelCheck, RefusesAHouseWhoseSafeCannotBeReached) {
    const auto house = House(R"(map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [   ] 2 [   ] | [   ] | [   ]
end
room (2,1): lit
room (2,2): safe
)");
    const world::RouteReport report = world::CheckLevel(*house, kLevel1);
    EXPECT_FALSE(report.Found);
    EXPECT_EQ(report.Problem, "no route from the start room reaches and cracks the safe");
}

TEST(LevelCheck, EntersAGuardsRoomByStairsOrLiftButNeverThroughADoor) {
    const std::string map = R"(map
  [   ] | [   ] | [   ] | [   ]
  [ v ] - [ v ] | [   ] | [   ]
  [^  ] - [^  ] | [   ] | [   ]
end
room (2,1): lit
room (2,2): safe, guard
)";
    // The door next to the start leads into the guard's room; the way round by the floor above
    // and the stairs is longer, and the only safe one.
    const world::RouteReport report = world::CheckLevel(*House(map), kLevel1);
    ASSERT_TRUE(report.Passes()) << world::DescribeRoute(report);
    const std::vector<StepKind> kinds = Kinds(report);
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds.back(), StepKind::CrackSafe);
    EXPECT_EQ(kinds[kinds.size() - 2], StepKind::StairsDown);

    const world::RouteReport blocked = world::CheckLevel(*House(R"(map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [   ] - [   ] | [   ] | [   ]
end
room (2,1): lit
room (2,2): safe, guard
)"),
                                                         kLevel1);
    EXPECT_FALSE(blocked.Found);

    const world::RouteReport lift = world::CheckLevel(*House(R"(map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [  L] - [   ] | [   ] | [   ]
end
room (2,1): lit, lift to (2,2)
room (2,2): safe, guard
)"),
                                                      kLevel1);
    ASSERT_TRUE(lift.Passes()) << world::DescribeRoute(lift);
    EXPECT_EQ(Kinds(lift), (std::vector{StepKind::Lift, StepKind::CrackSafe}));
}

TEST(LevelCheck, WaitsForALaserBeamToRiseBeforePassingUnderIt) {
    // A laser in the start room sweeps down from the first frame: walking straight to the door
    // would meet it low, so the route stands back until it has passed.
    const auto house = House(R"(map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [   ] = [   ] | [   ] | [   ]
end
room (2,1): lit, laser
room (2,2): safe
)");
    const world::RouteReport report = world::CheckLevel(*house, kLevel1);
    ASSERT_TRUE(report.Passes()) << world::DescribeRoute(report);
    EXPECT_TRUE(std::any_of(report.Steps.begin(), report.Steps.end(),
                            [](const world::RouteStep& s) { return s.Kind == StepKind::Wait; }))
        << world::DescribeRoute(report);
    EXPECT_EQ(Sum(report), report.Frames);
}

// The fastest route goes straight for the safe: it stops for no money, not even on its way.
TEST(LevelCheck, TheFastestRouteTakesNoMoney) {
    const auto house = House(R"(map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [   ] - [   ] - [   ] | [   ]
end
room (2,1): lit, money 0, money 1
room (2,2): safe
room (2,3): money 2
)");
    const world::RouteReport report = world::CheckLevel(*house, kLevel1);
    ASSERT_TRUE(report.Passes()) << world::DescribeRoute(report);
    EXPECT_EQ(report.Money, 0);
    EXPECT_EQ(report.HouseMoney, 110);
    const std::vector<StepKind> kinds = Kinds(report);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), StepKind::TakeMoney), 0);
}

TEST(LevelCheck, FailsAHouseThatTakesTooLong) {
    const auto house = House(R"(map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [   ] - [   ] | [   ] | [   ]
end
room (2,1): lit
room (2,2): safe
)");
    world::LevelInfo hurried = kLevel1;
    hurried.TimeLimitSeconds = 10;  // 720 frames allowed, the route needs about 1200
    const world::RouteReport report = world::CheckLevel(*house, hurried);
    EXPECT_TRUE(report.Found);
    EXPECT_EQ(report.Problem, "the fastest route takes " + std::to_string(report.Frames) +
                                  " frames, more than 60 percent of the time limit (720)");
}

}  // namespace
