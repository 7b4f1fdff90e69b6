// Swipes made with the scripted pointer: direction sectors, the speed and length thresholds, and
// no recording at all while nobody listens. The finger pointer's pictures and the 0 key.
#include "game/ui/swipe_gesture.h"

#include <string>
#include <vector>

#include "game/ui/touch_finger.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Feeds strokes from the scripted pointer to a SwipeGesture and checks what its listeners are
// told. Stroke makes one press, a hold and one release; Listen subscribes a recorder to OnSwipe
// that turns each call into a Report for the tests to compare. Subscribing is left to each test,
// because the gesture records nothing while nobody listens. The last test uses a TouchFinger and
// reads the cursor's picture and visibility.
struct Report {
  std::string direction;
  Vector3 swipeRotation;
  Vector3 playerRotateDirection;
};

class SwipeGestureTest : public engine::testing::TestWorld {
protected:
  // Call it once per test: a second call would add a second recorder and double each report.
  void Listen() {
    SwipeGesture::OnSwipe->Add([this](const std::string& d, Vector3 r, Vector3 p) {
      reports.push_back({d, r, p});
    });
  }
  // Presses at from, holds for the given number of frames of 1/60 s, releases at from + stroke.
  void Stroke(Vector2 from, Vector2 stroke, int frames) {
    engine::Scripted().Press(from);
    Step();
    // The press frame is already the first of the hold. With frames = 1 this steps zero frames and
    // the release follows directly.
    Step(frames - 1);
    engine::Scripted().Release(from + stroke);
    Step();
  }

  // Made after the TestWorld base is constructed, which creating an object depends on, and before
  // a test body runs.
  SwipeGesture& swipe = engine::GameObject::Create("Swipe").AddComponent<SwipeGesture>();
  std::vector<Report> reports;
};

TEST_F(SwipeGestureTest, StrokesAreSortedIntoSectorsOnlyWhenFastLongAndStraightEnough) {
  const struct {
    const char* what;
    Vector2 stroke;
    int frames;  // 6 frames = 0.1 s
    // Degrees allowed to either side of an axis. The stroke {100, 100} is 45 degrees off both axes
    // and fails a range of 30, while {-30, -100} is about 17 degrees off straight down and passes.
    float angleRange;
    const char* direction;  // "" for no report
  } cases[] = {
      {"100 px right in 0.1 s", {100, 0}, 6, 45, "right"},
      {"the same in 0.5 s (200 px/s)", {100, 0}, 30, 45, ""},
      {"a 15 px flick in one frame", {15, 0}, 1, 45, ""},
      {"100 px left", {-100, 0}, 6, 45, "left"},
      {"up, a little off straight", {20, 100}, 6, 45, "up"},
      {"down", {0, -100}, 6, 45, "down"},
      {"a diagonal with range 30", {100, 100}, 6, 30, ""},
      {"steep diagonal with range 30", {-30, -100}, 6, 30, "down"},
      {"just over the minimum length", {21, 0}, 1, 45, "right"},
  };
  // Speed is length over time: 100 px in 6 frames is 1000 px/s, in 30 frames only 200. The
  // one-frame cases bracket the minimum length, as 15 px goes unreported and 21 px is reported.
  Listen();
  for (const auto& c : cases) {
    swipe.angleRange = c.angleRange;
    reports.clear();
    Stroke({300, 300}, c.stroke, c.frames);
    if (*c.direction == '\0') {
      // The message is built only when the check fails, which means a report exists, so front() is
      // not reached on an empty vector.
      EXPECT_TRUE(reports.empty()) << c.what << ": " << reports.front().direction;
    } else {
      ASSERT_EQ(reports.size(), 1u) << c.what;
      EXPECT_EQ(reports[0].direction, c.direction) << c.what;
    }
    Step(3);
  }
}

TEST_F(SwipeGestureTest, EachDirectionComesWithItsRotationsToEveryListenerInOrder) {
  std::vector<int> order;
  Listen();
  // Leaves only its own mark, so an order of {2} shows that this later listener ran once for the
  // stroke.
  SwipeGesture::OnSwipe->Add([&](const std::string&, Vector3, Vector3) { order.push_back(2); });
  // Sideways strokes give both rotations the same turn about z. Up and down tilt the swipe
  // rotation about x, while the player's direction stays on z, at 0 and 180.
  const struct {
    Vector2 stroke;
    Vector3 swipeRotation, playerRotateDirection;
  } cases[] = {{{100, 0}, {0, 0, -90}, {0, 0, -90}},
               {{-100, 0}, {0, 0, 90}, {0, 0, 90}},
               {{0, 100}, {90, 0, 0}, {0, 0, 0}},
               {{0, -100}, {-90, 0, 0}, {0, 0, 180}}};
  for (const auto& c : cases) {
    reports.clear();
    order.clear();
    Stroke({300, 300}, c.stroke, 6);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].swipeRotation, c.swipeRotation) << reports[0].direction;
    EXPECT_EQ(reports[0].playerRotateDirection, c.playerRotateDirection) << reports[0].direction;
    EXPECT_EQ(order, std::vector<int>{2});
  }
}

TEST_F(SwipeGestureTest, WithoutAListenerNothingIsRecordedNotEvenTheStartOfAStroke) {
  Stroke({300, 300}, {100, 0}, 6);
  EXPECT_EQ(swipe.startPos, (Vector2{0, 0}));
  EXPECT_EQ(swipe.endPos, (Vector2{0, 0}));

  // A listener that arrives between press and release hears nothing of that stroke.
  engine::Scripted().Press({300, 300});
  Step();
  // The press frame has passed without a start being recorded, so the release 100 px to the right
  // has nothing to be measured from.
  Listen();
  Step(4);
  engine::Scripted().Release({400, 300});
  Step();
  EXPECT_TRUE(reports.empty());
  Stroke({300, 300}, {100, 0}, 6);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(swipe.startPos, (Vector2{300, 300}));
  EXPECT_EQ(swipe.endPos, (Vector2{400, 300}));
}

TEST_F(SwipeGestureTest, TheFingerPointerShowsItsPressedAndLiftedPicturesAndKeyZeroHidesIt) {
  auto& finger = engine::GameObject::Create("Finger").AddComponent<TouchFinger>();
  finger.fingerUp = "Sprites/FingerUp";
  finger.fingerDown = "Sprites/FingerDown";
  EXPECT_EQ(TouchFinger::instance->get(), &finger);
  Step();
  auto& input = engine::Engine::Current().Get<engine::InputSystem>();
  EXPECT_EQ(input.cursorPicture, "Sprites/FingerUp");
  engine::Scripted().Press({10, 10});
  Step();
  EXPECT_EQ(input.cursorPicture, "Sprites/FingerDown");
  engine::Scripted().Release();
  Step();
  EXPECT_EQ(input.cursorPicture, "Sprites/FingerUp");

  engine::Scripted().PressKey(engine::KeyCode::Alpha0);
  Step();
  EXPECT_FALSE(engine::Input::cursorVisible());
  // The switch follows the key going down, so the key has to come up before a second press can
  // count.
  engine::Scripted().ReleaseKey(engine::KeyCode::Alpha0);
  engine::Scripted().PressKey(engine::KeyCode::Alpha0);
  Step();
  EXPECT_TRUE(engine::Input::cursorVisible());
}

}  // namespace
