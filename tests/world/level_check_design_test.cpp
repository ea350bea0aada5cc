// The design checker on small houses: a fair one that keeps every rule, and copies of it that
// each break one rule, which the checker must name.
#include "world/level_check_design.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image_list.h"
#include "rules/faces.h"
#include "world/level_text.h"
#include "world_support.h"

namespace {

// Level 1's house (3 floors of 4 rooms, start at the ground floor's left): the safe in the
// attic's right room in front of a window, a guard's room beside the stairs, money all over
// (some of it at the foot of the stairs).
const std::string kFair = R"(level 1
map
  [   ] - [   ] - [ v ] - [   ]
  [   ] - [ v ] - [^  ] - [   ]
  [   ] = [^  ] - [   ] - [   ]
end
room (0,1): furniture 6, money 1, money 2
room (0,2): furniture 16, money 0, money 2
room (0,3): furniture 7, money 1
room (0,4): furniture 7, safe
room (1,1): furniture 3, money 2
room (1,2): furniture 8, money 0, money 1
room (1,3): furniture 14, money 2
room (1,4): furniture 1, guard
room (2,1): lit, furniture 2, money 0
room (2,2): furniture 7, money 1
room (2,3): furniture 6, money 0, money 2
room (2,4): furniture 11, money 1
)";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The rules measured as the build measures them, on the game's own pictures.
std::vector<world::DesignProblem> Problems(const std::string& text) {
    auto house = std::make_unique<world::THouse>();
    int level = 0;
    std::string error;
    EXPECT_TRUE(world::ParseLevelText(text, "fixture", *house, level, error)) << error;
    world::DesignFigures figures = world::MeasureDesign(*house, world::LevelTable(level));
    static worldtest::Scene scene;
    static const bool pictures = scene.UseGamePictures();
    EXPECT_TRUE(pictures) << "the build draws the pictures before the world tests";
    if (pictures)
        figures.Visible = world::MeasureVisible(*house, level, scene.Images, scene.Engine);
    EXPECT_TRUE(figures.Visible.Measured);
    return world::HouseProblems(figures);
}

std::string Describe(const std::vector<world::DesignProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += p.Rule + ": " + p.Detail + "\n";
    return text;
}

TEST(DesignCheck, AFairHouseKeepsEveryRule) {
    const auto problems = Problems(kFair);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

struct Broken {
    const char* Name;
    const char* Rule;
    std::string Text;
    const char* Detail;  // a part of the message: the room or the figures
};

class BreaksOneRule : public ::testing::TestWithParam<Broken> {};

TEST_P(BreaksOneRule, IsRefusedWithTheRuleNamed) {
    const Broken& broken = GetParam();
    const auto problems = Problems(broken.Text);
    ASSERT_FALSE(problems.empty()) << broken.Name;
    for (const world::DesignProblem& problem : problems) {
        EXPECT_EQ(problem.Rule, broken.Rule) << Describe(problems);
    }
    EXPECT_NE(Describe(problems).find(broken.Detail), std::string::npos) << Describe(problems);
}

INSTANTIATE_TEST_SUITE_P(
    EachRule, BreaksOneRule,
    ::testing::Values(
        // The attic's two left rooms walled off: 9 of 11 rooms open, their money lost.
        Broken{"sealed_rooms", "Open",
               Replace(kFair, "  [   ] - [   ] - [ v ]", "  [   ] | [   ] | [ v ]"),
               "sealed: (0,1) (0,2)"},
        // All the money in small piles far from the way to the safe: never worth the walk.
        Broken{"money_not_worth_it", "Worth exploring",
               R"(level 1
map
  [   ] - [   ] - [ v ] - [   ]
  [   ] - [ v ] - [^  ] - [   ]
  [   ] = [^  ] - [   ] - [   ]
end
room (0,1): furniture 6, money 0
room (0,2): furniture 16
room (0,3): furniture 7
room (0,4): furniture 7, safe
room (1,1): furniture 3, money 0
room (1,2): furniture 8
room (1,3): furniture 14
room (1,4): furniture 1, guard
room (2,1): lit, furniture 2
room (2,2): furniture 7
room (2,3): furniture 6
room (2,4): furniture 11, money 0
)",
               "takes 0 of 30 reachable money"},
        // A cat curled up in front of the money: the pile cannot be seen wherever it lands.
        Broken{"money_behind_the_cat", "Visible",
               Replace(kFair, "room (2,2): furniture 7, money 1",
                       "room (2,2): furniture 7, money 1, cat"),
               "money 1 in (2,2) shows"},
        // A grandfather clock, older than the safe at the same depth, stands over its label.
        Broken{"safe_behind_a_clock", "Clear faces",
               Replace(kFair, "room (0,4): furniture 7, safe", "room (0,4): furniture 6, safe"),
               "(0,4) the safe's label is covered by furniture"},
        // A table with a candle in front of the safe: the candle stands over the dial.
        Broken{"candle_over_the_dial", "Clear faces",
               Replace(kFair, "room (0,4): furniture 7, safe", "room (0,4): furniture 2, safe"),
               "(0,4) the safe's dial is covered by furniture"},
        // A small pile can land on the heart: money is drawn in front of the life bonus.
        Broken{"heart_behind_money", "Clear faces",
               Replace(kFair, "room (2,2): furniture 7, money 1",
                       "room (2,2): furniture 7, money 0, life"),
               "(2,2) the life bonus's sign is covered by money"},
        // The same furniture in most rooms.
        Broken{
            "one_layout", "Variety",
            Replace(Replace(Replace(Replace(Replace(Replace(kFair, "furniture 6,", "furniture 2,"),
                                                    "furniture 16,", "furniture 2,"),
                                            "furniture 7,", "furniture 2,"),
                                    "furniture 8,", "furniture 2,"),
                            "furniture 14,", "furniture 2,"),
                    "furniture 3,", "furniture 2,"),
            "layout 2 fills 7 of 12 rooms"}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.Name); });

// Houses that break one of the rules of what a player meets, each beside whatever else it breaks:
// the rule must be named with its room or its figures.
struct Named {
    const char* Name;
    const char* Rule;
    std::string Text;
    const char* Detail;
};

class NamesTheRule : public ::testing::TestWithParam<Named> {};

TEST_P(NamesTheRule, AmongItsProblems) {
    const Named& named = GetParam();
    const auto problems = Problems(named.Text);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const auto& p) {
        return p.Rule == named.Rule && p.Detail.find(named.Detail) != std::string::npos;
    });
    EXPECT_TRUE(found) << Describe(problems);
}

// Level 1, a ground floor corridor whose money lies up two flights off every room: each errand
// goes up and comes back down the same stairs.
const std::string kComb = R"(level 1
map
  [ v ] | [ v ] | [ v ] | [ v ]
  [^v ] | [^v ] | [^v ] | [^v ]
  [^  ] - [^  ] - [^  ] - [^  ]
end
room (0,1): furniture 6, money 0, money 1, money 2
room (0,2): furniture 16, money 0, money 1, money 2
room (0,3): furniture 7, money 0, money 1, money 2
room (0,4): furniture 13, money 0, money 1, money 2
room (1,1): furniture 3, money 1, money 2
room (1,2): furniture 3, money 1, money 2
room (1,3): furniture 3, money 1, money 2
room (1,4): furniture 3, money 1, money 2
room (2,1): lit, furniture 2
room (2,2): furniture 9
room (2,3): furniture 12
room (2,4): furniture 7, safe
)";

INSTANTIATE_TEST_SUITE_P(
    WhatAPlayerMeets, NamesTheRule,
    ::testing::Values(
        // A beam in a room the stairs lead into: he comes up into its middle.
        Named{"laser_over_the_stairs", "Fair lasers",
              Replace(kFair, "room (1,2): furniture 8, money 0, money 1",
                      "room (1,2): furniture 8, laser"),
              "(1,2) entered by the stairs from below"},
        // A lift into the walled-off attic corner, with no way back.
        Named{"trap", "No traps",
              Replace(Replace(Replace(kFair, "  [   ] - [   ] - [ v ]", "  [   ] | [   ] - [ v ]"),
                              "  [   ] = [^  ] - [   ] - [   ]", "  [   ] = [^  ] - [   ] - [  L]"),
                      "room (2,4): furniture 11, money 1",
                      "room (2,4): furniture 11, money 1, lift to (0,1)"),
              "from (0,1)"},
        // A laser on the way in the first house, beside the guard's door.
        Named{
            "hazards_in_house_1", "A curve",
            Replace(kFair, "room (1,3): furniture 14, money 2", "room (1,3): furniture 14, laser"),
            "2 hazards"},
        Named{"errands_out_and_back", "Routes that flow", kComb, "at most 1.5 wanted"},
        // House 2's clock with a house that is over in a few rooms.
        // House 2's clock, and a house that is over in three rooms.
        Named{"a_clock_that_never_bites", "A clock that bites", R"(level 2
map
  [   ] - [   ] - [   ] - [   ]
  [ v ] - [   ] - [   ] - [   ]
  [^  ] - [   ] - [   ] - [   ]
  [   ] - [   ] - [   ] - [   ]
end
room (1,1): lit, furniture 2
room (1,2): furniture 9, money 0, money 1, money 2
room (1,4): furniture 7, safe
)",
              "the full-loot route takes 7% of the time limit"}),
    [](const ::testing::TestParamInfo<Named>& info) { return std::string(info.param.Name); });

// The beam guards the middle of the room, clear of where either door leaves him: a laser room
// between two doors is fair from both sides.
TEST(DesignCheck, ALaserBetweenTwoDoorsIsFairFromBothSides) {
    auto house = std::make_unique<world::THouse>();
    int level = 0;
    std::string error;
    ASSERT_TRUE(world::ParseLevelText(Replace(kFair, "room (2,3): furniture 6, money 0, money 2",
                                              "room (2,3): furniture 6, laser"),
                                      "fixture", *house, level, error))
        << error;
    const auto arrivals = world::LaserArrivals(*house, world::LevelTable(level));
    ASSERT_EQ(arrivals.size(), 2u);
    for (const world::LaserArrival& arrival : arrivals) {
        EXPECT_EQ(arrival.SafeFrames, world::kSafeForGood) << arrival.Way;
    }
    EXPECT_EQ(arrivals[0].Way, "the left door");
    EXPECT_EQ(arrivals[1].Way, "the right door");
}

// The guard turns to face the thief as he comes in: up the stairs, the thief stands right of him
// and the guard faces away from them; a lift that brings him in on the left turns the guard over
// the stairwell.
TEST(ClearFaces, AGuardBesideTheStairsFacesTheThiefWhoComesIn) {
    const std::string stairs = Replace(
        Replace(kFair, "  [   ] - [ v ] - [^  ] - [   ]", "  [   ] - [ v ] - [^  ] - [ v ]"),
        "  [   ] = [^  ] - [   ] - [   ]", "  [   ] = [^  ] - [   ] - [^  ]");
    auto clearFaces = [](const std::vector<world::DesignProblem>& problems) {
        std::string text;
        for (const auto& p : problems) text += p.Rule == "Clear faces" ? p.Detail + "\n" : "";
        return text;
    };
    EXPECT_EQ(clearFaces(Problems(stairs)), "");
    const std::string lift = Replace(
        Replace(stairs, "  [   ] = [^  ] - [   ] - [^  ]", "  [   ] = [^  ] - [  L] - [^  ]"),
        "room (2,3): furniture 6, money 0, money 2", "room (2,3): furniture 6, lift to (1,4)");
    EXPECT_NE(clearFaces(Problems(lift)).find("(1,4) the stairwell down is covered by the guard"),
              std::string::npos)
        << Describe(Problems(lift));
}

// A face the picture leaves empty would keep the rule however it is covered: each region holds
// its part, drawn opaque over at least a third of it, in the frame the game shows.
TEST(ClearFaces, EachFaceIsDrawnInItsRegion) {
    worldtest::Scene scene;
    ASSERT_TRUE(scene.UseGamePictures()) << "the build draws the pictures before the world tests";
    struct Shown {
        rules::FaceOwner Owner;
        const char* Picture;
        int Frame;
    };
    using rules::FaceOwner;
    const Shown shown[] = {{FaceOwner::Safe, "seif", 0},
                           {FaceOwner::Key, "keys", 0},
                           {FaceOwner::Key, "keys", 1},
                           {FaceOwner::Key, "keys", 2},
                           {FaceOwner::Key, "keys", 3},
                           {FaceOwner::StairsUp, "level1stairs", 0},
                           {FaceOwner::StairsDown, "level1stairs", 1},
                           {FaceOwner::Lift, "level1lift", 0},
                           {FaceOwner::Lift, "level2lift", 0},
                           {FaceOwner::TimeBonus, "priztime", 0},
                           {FaceOwner::LifeBonus, "prizlife", 0}};
    for (const Shown& s : shown) {
        engine::TImageListItem* image = scene.Images.FindImage(s.Picture);
        ASSERT_NE(image, nullptr) << s.Picture;
        ASSERT_TRUE(engine::DecodePicture(image->Picture)) << s.Picture;
        const platform::Picture& pixels = image->Picture.Pixels;
        const int columns = pixels.Width / image->TileWidth;
        const int left = s.Frame % columns * image->TileWidth;
        const int top = s.Frame / columns * image->TileHeight;
        for (const rules::Face& face : rules::kFaces) {
            if (face.Owner != s.Owner) continue;
            const rules::FaceRect& r = face.Rect;
            int opaque = 0;
            for (int y = r.Y; y < r.Y + r.H; ++y) {
                for (int x = r.X; x < r.X + r.W; ++x) {
                    const uint32_t pixel =
                        pixels.Pixels[size_t(top + y) * size_t(pixels.Width) + size_t(left + x)];
                    opaque += pixel >> 24 >= 128;
                }
            }
            EXPECT_GE(opaque * 3, r.W * r.H)
                << s.Picture << " frame " << s.Frame << ": " << face.Name;
        }
    }
}

// The curve across houses: the fastest route's share of the time must rise, the hazards must not
// fall.
TEST(DesignCheck, TheCurveMustRiseFromHouseToHouse) {
    world::DesignFigures first, second;
    first.Level = 2;
    second.Level = 3;
    first.LimitFrames = second.LimitFrames = 1000;
    first.Fastest.Frames = 200;
    second.Fastest.Frames = 150;
    first.Hazards = 3;
    second.Hazards = 2;
    const auto problems = world::CurveProblems({first, second});
    ASSERT_EQ(problems.size(), 2u) << Describe(problems);
    EXPECT_NE(problems[0].Detail.find("takes 15% of the time after 20%"), std::string::npos);
    EXPECT_NE(problems[1].Detail.find("2 hazards after 3"), std::string::npos);
    second.Fastest.Frames = 250;
    second.Hazards = 3;
    EXPECT_TRUE(world::CurveProblems({first, second}).empty());
}

}  // namespace
