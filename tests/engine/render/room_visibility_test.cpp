// Rooms and portals seen from a camera: two rooms side by side (A, then B further along +X), a
// doorway between them and a window in A's outer wall, seen from the garden or from inside.
#include "engine/render/room_visibility.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::render::Bounds;
using engine::render::RoomVisibility;

constexpr int kA = 0, kB = 1;
const Bounds kRoomA{{0.f, 0.f, 0.f}, {4.f, 3.f, 4.f}};
const Bounds kRoomB{{4.f, 0.f, 0.f}, {8.f, 3.f, 4.f}};
const Bounds kDoorway{{3.8f, 0.f, 1.5f}, {4.2f, 2.2f, 2.5f}};  // in the wall at x = 4
const Bounds kWindow{{-0.2f, 1.f, 1.f}, {0.2f, 2.f, 3.f}};     // in A's outer wall at x = 0
const Bounds kFarWindow{{7.8f, 1.f, 1.f}, {8.2f, 2.f, 3.f}};   // in B's outer wall at x = 8

Bounds Around(glm::vec3 c, float half) { return {c - half, c + half}; }

class RoomVisibilityTest : public ::testing::Test {
 protected:
  void Build(bool doorOpen, bool windowOpen = true) {
    v.SetRooms({kRoomA, kRoomB});
    EXPECT_TRUE(v.AddPortal(kDoorway, doorOpen));
    EXPECT_TRUE(v.AddPortal(kWindow, windowOpen));
    EXPECT_TRUE(v.AddPortal(kFarWindow, true));
  }
  void Look(glm::vec3 eye, glm::vec3 at) {
    const glm::mat4 proj = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.1f, 200.f);
    v.Compute(proj * glm::lookAt(eye, at, glm::vec3(0, 1, 0)), eye);
  }
  bool Shows(glm::vec3 point) const {
    const Bounds b = Around(point, 0.1f);
    return v.Visible(v.CellOf(b), b);
  }
  RoomVisibility v;
};

TEST_F(RoomVisibilityTest, ThingsBelongToTheRoomTheyLieInTheOutsideOrAcrossAWall) {
  Build(false);
  struct Case {
    Bounds box;
    int cell;
    const char* what;
  } cases[] = {
      {Around({2.f, 1.f, 2.f}, 0.5f), kA, "a chair in A"},
      {{{4.f, 0.f, 0.f}, {8.f, 0.05f, 4.f}}, kB, "B's floor, touching its sides"},
      {{{3.9f, 0.f, 0.f}, {4.1f, 3.f, 4.f}}, RoomVisibility::kAcross, "the wall between A and B"},
      {{{-1.f, 2.9f, -1.f}, {9.f, 3.2f, 5.f}}, RoomVisibility::kAcross, "a roof reaching into both rooms' tops"},
      {Around({20.f, 0.5f, 20.f}, 1.f), v.outside(), "a tree in the garden"},
  };
  for (const Case& c : cases) EXPECT_EQ(v.CellOf(c.box), c.cell) << c.what;
  EXPECT_FALSE(v.AddPortal({{20.f, 0.f, 20.f}, {20.4f, 2.f, 21.f}}, true)) << "a gate with the garden on both sides";
}

TEST_F(RoomVisibilityTest, FromTheGardenTheWindowShowsAAndTheDoorwayShowsBOnlyWhileOpen) {
  for (bool open : {false, true}) {
    Build(open);
    Look({-6.f, 1.5f, 2.f}, {2.f, 1.5f, 2.f});
    EXPECT_TRUE(v.CellVisible(v.outside()));
    EXPECT_TRUE(v.CellVisible(kA)) << "through the window";
    EXPECT_EQ(v.CellVisible(kB), open) << "through the doorway, open " << open;
    EXPECT_TRUE(Shows({2.f, 1.5f, 2.f})) << "a thing in A in line with the window";
    EXPECT_FALSE(Shows({2.f, 0.3f, 0.3f})) << "a thing in A in a corner below the window's edge";
    EXPECT_EQ(Shows({6.f, 1.5f, 2.f}), open) << "a thing in B in line with both openings";
    EXPECT_FALSE(Shows({6.f, 2.8f, 3.8f})) << "a thing in B off the line through both openings";
  }
}

TEST_F(RoomVisibilityTest, AWindowOnTheFarSideOfTheHouseShowsNothingFromTheGarden) {
  Build(false);
  // From beyond A the far window is in view, but the rays to it cross A and B first.
  Look({-6.f, 1.5f, 2.f}, {8.f, 1.5f, 2.f});
  EXPECT_FALSE(v.CellVisible(kB));
  // From the garden beyond it, it does show B.
  Look({14.f, 1.5f, 2.f}, {8.f, 1.5f, 2.f});
  EXPECT_TRUE(v.CellVisible(kB));
  EXPECT_FALSE(v.CellVisible(kA)) << "the doorway between them is closed";
}

TEST_F(RoomVisibilityTest, FromInsideTheOutsideShowsOnlyThroughAnOpenWindow) {
  for (bool window : {true, false}) {
    Build(false, window);
    Look({3.f, 1.5f, 2.f}, {-6.f, 1.5f, 2.f});
    EXPECT_TRUE(v.CellVisible(kA));
    EXPECT_EQ(v.CellVisible(v.outside()), window);
    EXPECT_FALSE(v.CellVisible(kB)) << "behind the camera and the closed doorway";
  }
}

TEST_F(RoomVisibilityTest, ACameraPushedIntoAWallSeesTheRoomsOnBothSides) {
  Build(false);
  Look({4.1f, 1.5f, 2.f}, {7.f, 1.5f, 2.f});  // in the wall, looking into B: its near plane may show A
  EXPECT_TRUE(v.CellVisible(kA));
  EXPECT_TRUE(v.CellVisible(kB));
}

TEST_F(RoomVisibilityTest, AWindowBetweenTwoOthersStillShowsTheRoomBehindTheDoorwayInLineWithIt) {
  // Three windows in A's outer wall: left, right, then the small one in the middle, in line with
  // the doorway. The middle one lies within the rectangle the other two show A in.
  v.SetRooms({kRoomA, kRoomB});
  EXPECT_TRUE(v.AddPortal(kDoorway, true));
  EXPECT_TRUE(v.AddPortal({{-0.2f, 1.f, 0.2f}, {0.2f, 2.f, 0.8f}}, true));
  EXPECT_TRUE(v.AddPortal({{-0.2f, 1.f, 3.2f}, {0.2f, 2.f, 3.8f}}, true));
  EXPECT_TRUE(v.AddPortal({{-0.2f, 1.f, 1.8f}, {0.2f, 2.f, 2.2f}}, true));
  Look({-6.f, 1.5f, 2.f}, {2.f, 1.5f, 2.f});
  EXPECT_TRUE(v.CellVisible(kB)) << "through the middle window and the doorway";
  EXPECT_TRUE(Shows({6.f, 1.5f, 2.f}));
}

TEST_F(RoomVisibilityTest, TheRoomsMakeOneHullOnlyWhereTheyFillItTogether) {
  v.SetRooms({kRoomA, kRoomB});
  ASSERT_EQ(v.Hulls().size(), 1u);
  EXPECT_EQ(v.Hulls()[0].min, kRoomA.min);
  EXPECT_EQ(v.Hulls()[0].max, kRoomB.max);
  v.SetRooms({kRoomA, {{4.5f, 0.f, 0.f}, {8.f, 3.f, 4.f}}});
  EXPECT_EQ(v.Hulls().size(), 2u) << "a gap between the rooms: each hides alone";
  v.SetRooms({kRoomA, {{4.f, 0.f, 0.f}, {8.f, 3.f, 3.f}}});
  EXPECT_EQ(v.Hulls().size(), 2u) << "a corner of the box that no room fills";
}

TEST_F(RoomVisibilityTest, TheHouseHidesWhatLiesWhollyBehindItOrInItsWallsButNotWhatShowsThroughItOrPastIt) {
  // The garden beyond B's far window (x = 8), seen from in front of A's window (x = 0).
  const glm::vec3 front{-6.f, 1.5f, 2.f};
  Build(false);
  const int outside = v.outside(), across = RoomVisibility::kAcross;
  struct Case {
    glm::vec3 eye;
    Bounds box;
    int cell;
    bool doorOpen;
    bool hidden;
    const char* what;
  } cases[] = {
      {front, Around({20.f, 1.5f, 2.f}, 0.2f), outside, false, true, "in line with the openings, the doorway shut"},
      {front, Around({20.f, 1.5f, 2.f}, 0.2f), outside, true, false, "seen through the window, doorway and far window"},
      {front, Around({20.f, 1.5f, 0.f}, 0.2f), outside, true, true, "behind a wall, off the openings' line"},
      {front, Around({20.f, 1.5f, 8.f}, 3.f), outside, true, false, "partly out past the house's side"},
      {front, Around({20.f, 8.f, 2.f}, 1.f), outside, false, false, "above the roof's line"},
      {front, Around({-3.f, 1.5f, 2.f}, 0.5f), outside, false, false, "between the eye and the house"},
      {{-0.25f, 1.5f, 0.5f},
       Around({20.f, 1.5f, 0.5f}, 0.2f),
       outside,
       false,
       false,
       "from an eye pushed into the wall"},
      {{-6.f, 9.f, 2.f},
       Around({9.f, 0.3f, 2.f}, 0.2f),
       outside,
       false,
       false,
       "from above the roof, which a camera may leave out"},
      {front, {{3.9f, 0.2f, 0.2f}, {4.1f, 0.5f, 0.5f}}, across, false, true, "a box low in the wall between A and B"},
      {front,
       {{3.9f, 0.f, 0.f}, {4.1f, 3.f, 4.f}},
       across,
       false,
       false,
       "the wall between A and B, through the window"},
      {{-0.5f, 0.25f, 2.f},
       {{0.3f, 0.f, 1.9f}, {4.1f, 0.05f, 2.1f}},
       across,
       false,
       false,
       "a board along the floor, seen from low and near: the rays pass under the walls' foot"},
  };
  for (const Case& c : cases) {
    Build(c.doorOpen);
    Look(c.eye, c.box.center());
    EXPECT_EQ(v.CellOf(c.box), c.cell) << c.what;
    EXPECT_EQ(v.HouseHides(c.cell, c.box), c.hidden) << c.what;
  }
}
}  // namespace
