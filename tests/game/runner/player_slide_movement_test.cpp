// Sideways steering driven by a scripted finger: the road's limits and closed sides as a table,
// then the side restriction, re-anchoring, holding and the finish switch.
#include "game/runner/player_slide_movement.h"

#include "game/runner/runner_world.h"

namespace {

using runner_test::RunnerWorld;

class SlideMovementTest : public RunnerWorld {
protected:
  SlideMovementTest() {
    engine::GameObject& go = engine::GameObject::Create("Player");
    body = &engine::GameObject::Create("Body", &go.transform());
    slide = &go.AddComponent<PlayerSlideMovement>();
    slide->playerTransform = &body->transform();
  }
  float x() const { return body->transform().localPosition().x; }

  // Touches at world x 0, drags to dragTo (world units at depth 10) and lets things settle.
  void Drag(float dragTo) {
    Press(0.0f);
    Step(2);
    MoveTo(dragTo);
    RunFor(1.0);
  }

  engine::GameObject* body = nullptr;
  PlayerSlideMovement* slide = nullptr;
};

struct LimitCase {
  const char* name;
  float startX;
  float drag;  // world units of finger travel at depth 10
  float horizontalLimit = 5.0f;
  bool twoWay = false;
  bool stopRight = false;
  bool stopLeft = false;
  float expected = 0.0f;
};

TEST_F(SlideMovementTest, RoadLimitsAndClosedSides) {
  const LimitCase cases[] = {
      {"gain 2.8 per unit of travel", 0, 1.0f, 5, false, false, false, 2.8f},
      {"from where the character stood", 1.0f, -1.0f, 5, false, false, false, -1.8f},
      {"stops at the right edge", 0, 3.0f, 5, false, false, false, 5.0f},
      {"stops at the left edge", 0, -3.0f, 5, false, false, false, -5.0f},
      {"hold without moving", 2.0f, 0.0f, 5, false, false, false, 2.0f},
      {"two-way road keeps to 0..5", 0, -1.0f, 5, true, false, false, 0.0f},
      {"two-way road right half", 0, 1.0f, 5, true, false, false, 2.8f},
      {"two-way road, negative limit", 0, 1.0f, -5, true, false, false, 0.0f},
      {"two-way road, negative limit, left", 0, -1.0f, -5, true, false, false, -2.8f},
      {"right closed", 0, 1.0f, 5, false, true, false, -1.0f},
      {"right closed, far left", 0, -3.0f, 5, false, true, false, -5.0f},
      {"left closed", 0, -1.0f, 5, false, false, true, 1.0f},
      {"left closed, far right", 0, 3.0f, 5, false, false, true, 5.0f},
      {"both closed: right wins", 0, 1.0f, 5, false, true, true, -1.0f},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    slide->horizontalLimit = c.horizontalLimit;
    slide->isTwoWayRoad = c.twoWay;
    slide->stopRight = c.stopRight;
    slide->stopLeft = c.stopLeft;
    body->transform().SetLocalPosition({c.startX, 0.5f, 3.0f});
    slide->vel = {0, 0, 0};
    Drag(c.drag);
    EXPECT_NEAR(x(), c.expected, 2e-3f);
    // Only the sideways offset is steered.
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().z, 3.0f);
    Release();
    Step(2);
  }
}

TEST_F(SlideMovementTest, DraggingBackFromTheEdgeMovesInwardAtOnce) {
  Press(0.0f);
  Step(2);
  MoveTo(4.0f);  // far past the edge: 11.2 units wanted
  RunFor(1.0);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  MoveTo(0.5f);
  RunFor(1.0);
  EXPECT_NEAR(x(), 1.4f, 2e-3f);
}

TEST_F(SlideMovementTest, LiftingTheFingerFreezesTheOffsetAndANewTouchAnchorsAgain) {
  Drag(1.0f);
  Release();
  Step(2);
  MoveTo(-2.0f);  // a moving pointer without a finger steers nothing
  RunFor(0.5);
  EXPECT_NEAR(x(), 2.8f, 2e-3f);
  // The new touch lands far from the first one; only travel since it counts.
  Press(-2.0f);
  Step(2);
  MoveTo(-1.5f);
  RunFor(1.0);
  EXPECT_NEAR(x(), 4.2f, 2e-3f);
}

TEST_F(SlideMovementTest, LeftRestrictionPullsTheCharacterOverSmoothlyAndHoldsItThere) {
  body->transform().SetLocalPosition({2.0f, 0, 0});
  slide->onLimitSideMovement(true);
  Step(2);  // one physics step: under way, not there yet
  EXPECT_LT(x(), 2.0f);
  EXPECT_GT(x(), -1.3f);
  RunFor(1.0);
  EXPECT_NEAR(x(), -1.3f, 1e-3f);

  // Dragging right cannot leave the left side; dragging far left stops at the road's edge.
  Drag(1.0f);
  EXPECT_NEAR(x(), -1.3f, 1e-3f);
  MoveTo(-3.0f);
  RunFor(1.0);
  EXPECT_NEAR(x(), -5.0f, 1e-3f);
  MoveTo(-0.5f);  // -1.3 - 1.4 = -2.7 from the drag's anchor
  RunFor(1.0);
  EXPECT_NEAR(x(), -2.7f, 2e-3f);

  // Lifting the restriction mid-drag re-anchors where the character is: no jump.
  slide->onDelimitSideMovement();
  Step(1);
  EXPECT_NEAR(x(), -2.7f, 2e-3f);
  MoveTo(0.5f);  // one unit of travel since the re-anchor
  RunFor(1.0);
  EXPECT_NEAR(x(), -2.7f + 2.8f, 2e-3f);
}

TEST_F(SlideMovementTest, RightRestrictionKeepsToTheRightSide) {
  slide->onLimitSideMovement(false);
  RunFor(1.0);
  EXPECT_NEAR(x(), 1.3f, 1e-3f);
  Drag(-2.0f);
  EXPECT_NEAR(x(), 1.3f, 1e-3f);
}

TEST_F(SlideMovementTest, AfterTheFinishNoTouchMovesTheCharacter) {
  Drag(1.0f);
  const float before = x();
  slide->toDisableSlide = true;
  MoveTo(-2.0f);
  RunFor(0.5);
  Release();
  Step(2);
  Press(0.0f);
  Step(2);
  MoveTo(2.0f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(x(), before);
}

}  // namespace
