// Writing clips through bindings: the polynomial slerp against the exact one, sampling that
// remembers its keys, curve targets that follow the hierarchy as it changes, fades between clips
// with different curves, and an animator that leaves its pose unwritten while nothing draws it.
// Frames of 1/16 s keep times exact in binary.
#include "platform/scene/animation_binding.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/scene/animation.h"
#include "platform/scene/animator.h"
#include "support/test_world.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 16.0;

using AnimationBindingTest = testing::TestWorld;

// Slerp in double precision, the short way round.
glm::dquat ExactSlerp(const Quaternion& a, const Quaternion& b, double t) {
  const glm::dquat x(a);
  glm::dquat y(b);
  double cosine = glm::dot(x, y);
  if (cosine < 0.0) {
    y = -y;
    cosine = -cosine;
  }
  if (cosine > 1.0 - 1e-15) return x * (1.0 - t) + y * t;
  const double angle = std::acos(cosine);
  return (x * std::sin((1.0 - t) * angle) + y * std::sin(t * angle)) / std::sin(angle);
}

TEST_F(AnimationBindingTest, FastSlerpMatchesTheExactSlerpForEveryAngle) {
  const Quaternion tilted = Euler(20, -35, 10);
  struct Case {
    Quaternion from;
    Vector3 axis;
    float degrees;  // 180 and beyond: the short way goes round the other side
  };
  const std::vector<Case> cases = {
      {IdentityRotation(), {1, 0, 0}, 0.0f},
      {IdentityRotation(), {1, 0, 0}, 0.001f},
      {IdentityRotation(), {0, 0, 1}, 0.5f},
      {IdentityRotation(), {0, 0, 1}, 5.0f},
      {tilted, {1, 0, 0}, 76.0f},
      {tilted, {0.6f, 0.8f, 0}, 150.0f},
      {tilted, {0, 1, 0}, 179.9f},
      {IdentityRotation(), {0, 1, 0}, 180.0f},
      {tilted, {0.48f, 0.6f, 0.64f}, 230.0f},
      {tilted, {0, 0, 1}, 359.0f},
      {Euler(-150, 0, 15), {0, 0.6f, 0.8f}, 300.0f},
  };
  for (const Case& c : cases) {
    const Quaternion to = glm::normalize(c.from * glm::angleAxis(glm::radians(c.degrees), c.axis));
    for (const float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 0.9f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, t " << t);
      const Quaternion fast = FastSlerp(c.from, to, t);
      const glm::dquat exact = ExactSlerp(c.from, to, t);
      const Quaternion today = Slerp(c.from, to, t);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(fast[i], exact[i], 1e-6);
        EXPECT_NEAR(fast[i], today[i], 1e-5f);
      }
    }
  }
}

TEST_F(AnimationBindingTest, SamplingThatRemembersItsKeysAgreesWithASearchWhereverTimeGoes) {
  // Uneven keys, with a jump: two keys at 0.25 s.
  const std::vector<Keyframe<Vector3>> keys = {
      {0.0f, {0, 0, 0}},  {0.1f, {1, 0, 0}},  {0.25f, {3, 0, 0}}, {0.25f, {10, 0, 0}},
      {0.5f, {11, 0, 0}}, {0.9f, {15, 0, 0}}, {1.0f, {20, 0, 0}}};
  TransformCurve curve;
  curve.localPosition = keys;
  auto expected = [&keys](float time) {
    if (time <= keys.front().time) return keys.front().value.x;
    if (time >= keys.back().time) return keys.back().value.x;
    std::size_t i = 0;
    while (keys[i + 1].time <= time) ++i;  // the last key at or before time
    const float f = (time - keys[i].time) / (keys[i + 1].time - keys[i].time);
    return keys[i].value.x + (keys[i + 1].value.x - keys[i].value.x) * f;
  };
  std::vector<float> times;
  for (int frame = 0; frame <= 70; ++frame) times.push_back(frame / 60.0f);  // play on
  for (float t : {0.95f, 0.05f, 0.6f, 0.25f, 0.1f, 0.2499f, -1.0f, 0.5f, 2.0f, 0.3f})
    times.push_back(t);  // seeks, exact key times, either side of the jump, outside the keys
  KeyCursors cursors;
  for (const float t : times) {
    SCOPED_TRACE(t);
    const TransformPose pose = AnimationClip::Sample(curve, t, cursors);
    ASSERT_TRUE(pose.localPosition);
    EXPECT_FLOAT_EQ(pose.localPosition->x, expected(t));
    EXPECT_FALSE(pose.localRotation);
  }
}

TEST_F(AnimationBindingTest, CurvesFollowTheirPathThroughRenamesReparentingReordersAndDestroys) {
  GameObject& figure = GameObject::Create("Figure");
  Transform& arm = GameObject::Create("Arm", &figure.transform()).transform();
  GameObject& hand = GameObject::Create("Hand", &arm);
  auto clip = std::make_shared<AnimationClip>("Raise", 1.0f, WrapMode::Loop);
  clip->CurveFor("Arm/Hand").localPosition = {{0.0f, {0, 5, 0}}};
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Raise", 1.0f, true).motion = clip;
  figure.AddComponent<Animator>().SetController(controller);
  const Vector3 raised{0, 5, 0}, rest{0, 0, 0};
  auto rested = [&](GameObject& go) -> GameObject& {
    go.transform().SetLocalPosition(rest);
    return go;
  };
  Step(1, kFrame);
  EXPECT_EQ(hand.transform().localPosition(), raised);

  // Renamed: the curve now names a new child, and leaves the old one alone.
  rested(hand).name = "Palm";
  GameObject& second = GameObject::Create("Hand", &arm);
  Step(1, kFrame);
  EXPECT_EQ(second.transform().localPosition(), raised);
  EXPECT_EQ(hand.transform().localPosition(), rest);

  // Destroyed: nothing to write until a child by that name is back.
  Destroy(second);
  Step(1, kFrame);
  EXPECT_EQ(hand.transform().localPosition(), rest);
  hand.name = "Hand";
  Step(1, kFrame);
  EXPECT_EQ(hand.transform().localPosition(), raised);

  // Reparented off the path and back onto it.
  rested(hand).transform().SetParent(&figure.transform(), false);
  Step(1, kFrame);
  EXPECT_EQ(hand.transform().localPosition(), rest);
  hand.transform().SetParent(&arm, false);
  Step(1, kFrame);
  EXPECT_EQ(hand.transform().localPosition(), raised);

  // Two children by the name: the first in order is the one; reordering changes it.
  GameObject& twin = GameObject::Create("Hand", &arm);
  rested(hand);
  twin.transform().SetAsFirstSibling();
  Step(1, kFrame);
  EXPECT_EQ(twin.transform().localPosition(), raised);
  EXPECT_EQ(hand.transform().localPosition(), rest);
}

TEST_F(AnimationBindingTest, AHeldPoseIsWrittenAgainOverAnOutsideWrite) {
  auto clip = std::make_shared<AnimationClip>("Open", 0.5f);
  clip->CurveFor("").localPosition = {{0.0f, {0, 0, 0}}, {0.5f, {0, 2, 0}}};
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Open", 0.5f, false).motion = clip;
  Animator& anim = GameObject::Create("Lid").AddComponent<Animator>();
  anim.SetController(controller);
  Step(12, kFrame);  // well past the end: the same clip time frame after frame
  Transform& lid = anim.transform();
  EXPECT_EQ(lid.localPosition(), Vector3(0, 2, 0));
  lid.SetLocalPosition({7, 7, 7});
  Step(1, kFrame);
  EXPECT_EQ(lid.localPosition(), Vector3(0, 2, 0));
}

TEST_F(AnimationBindingTest, AFadeBlendsSharedPathsAndGivesEachClipItsOwnCurves) {
  GameObject& box = GameObject::Create("Box");
  Transform& a = GameObject::Create("A", &box.transform()).transform();
  Transform& b = GameObject::Create("B", &box.transform()).transform();
  auto left = std::make_shared<AnimationClip>("Left", 1.0f, WrapMode::Loop);
  left->CurveFor("").localPosition = {{0.0f, {-4, 0, 0}}};
  left->CurveFor("A").localScale = {{0.0f, {2, 2, 2}}};
  auto right = std::make_shared<AnimationClip>("Right", 1.0f, WrapMode::Loop);
  right->CurveFor("B").localScale = {{0.0f, {3, 3, 3}}};
  right->CurveFor("").localPosition = {{0.0f, {4, 0, 0}}};
  right->CurveFor("").localRotation = {{0.0f, Euler(0, 90, 0)}};
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Left", 1.0f, true).motion = left;
  controller->AddState("Right", 1.0f, true).motion = right;
  Animator& anim = box.AddComponent<Animator>();
  anim.SetController(controller);
  Step(1, kFrame);
  anim.CrossFade("Right", 0.5f);
  Step(2, kFrame);  // a quarter of the way
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, -2.0f);
  EXPECT_NEAR(box.transform().localEulerAngles().y, 90.0f, 1e-3f);  // only the right has it
  EXPECT_EQ(a.localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(b.localScale(), Vector3(3, 3, 3));
  Step(6, kFrame);
  EXPECT_FALSE(anim.IsInTransition(0));
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 4.0f);
}

TEST_F(AnimationBindingTest, AClipReplacedUnderItsNameWritesItsOwnCurves) {
  GameObject& panel = GameObject::Create("Panel");
  Transform& box = GameObject::Create("Box", &panel.transform()).transform();
  Transform& lid = GameObject::Create("Lid", &panel.transform()).transform();
  auto first = std::make_shared<AnimationClip>("Show", 1.0f, WrapMode::Loop);
  first->CurveFor("Box").localPosition = {{0.0f, {1, 0, 0}}};
  auto second = std::make_shared<AnimationClip>("Show", 1.0f, WrapMode::Loop);
  second->CurveFor("Lid").localPosition = {{0.0f, {2, 0, 0}}};
  Animation& anim = panel.AddComponent<Animation>();
  anim.AddClip(first);
  anim.Play("Show");
  Step(1, kFrame);
  EXPECT_EQ(box.localPosition(), Vector3(1, 0, 0));
  anim.AddClip(second);
  anim.Play("Show");
  Step(1, kFrame);
  EXPECT_EQ(lid.localPosition(), Vector3(2, 0, 0));
}

TEST_F(AnimationBindingTest, CurvesAddedToOrTakenFromAPlayingClipAreBoundAnew) {
  GameObject& panel = GameObject::Create("Panel");
  Transform& box = GameObject::Create("Box", &panel.transform()).transform();
  auto clip = std::make_shared<AnimationClip>("Show", 1.0f, WrapMode::Loop);
  clip->CurveFor("Box").localPosition = {{0.0f, {1, 0, 0}}};
  Animation& anim = panel.AddComponent<Animation>();
  anim.clip = clip;
  anim.Play();
  Step(1, kFrame);
  EXPECT_EQ(box.localPosition(), Vector3(1, 0, 0));
  clip->CurveFor("Lid").localPosition = {{0.0f, {2, 0, 0}}};
  Transform& lid = GameObject::Create("Lid", &panel.transform()).transform();
  Step(1, kFrame);
  EXPECT_EQ(lid.localPosition(), Vector3(2, 0, 0));
  clip->curves.erase(clip->curves.begin());
  box.SetLocalPosition({0, 0, 0});
  GameObject::Create("Other", &panel.transform());  // the hierarchy moves as well
  Step(1, kFrame);
  EXPECT_EQ(box.localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(lid.localPosition(), Vector3(2, 0, 0));
}

class CullingTest : public testing::TestWorld {
protected:
  CullingTest() {
    auto clip = std::make_shared<AnimationClip>("Slide", 1.0f, WrapMode::Loop);
    clip->CurveFor("").localPosition = {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}};
    clip->valueCurves.push_back({{{0.0f, 0.0f}, {1.0f, 1.0f}}, [this](GameObject& go, float v) {
                                   if (&go == &culled.gameObject()) culledValue = v;
                                 }});
    controller->AddState("Slide", 1.0f, true).motion = clip;
    always.SetController(controller);
    culled.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    culled.SetController(controller);
  }
  // As the window does when it puts a renderer on the frame's draw list.
  void DrawnThisFrame(GameObject& go) { go.MarkDrawn(Time::frameCount()); }
  float x(const Animator& a) const { return a.transform().localPosition().x; }

  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
  Animator& always = GameObject::Create("Always").AddComponent<Animator>();
  Animator& culled = GameObject::Create("Culled").AddComponent<Animator>();
  GameObject& child = GameObject::Create("Mesh", &culled.transform());
  float culledValue = -1.0f;
};

TEST_F(CullingTest, APoseNobodyDrawsIsLeftUnwrittenWhileItsTimingGoesOn) {
  Step(1, kFrame);  // the first frame after enabling is always written
  EXPECT_FLOAT_EQ(x(culled), 0.25f);
  Step(3, kFrame);
  EXPECT_FLOAT_EQ(x(always), 1.0f);
  EXPECT_FLOAT_EQ(x(culled), 0.25f);
  EXPECT_FLOAT_EQ(culled.GetCurrentAnimatorStateInfo(0).normalizedTime,
                  always.GetCurrentAnimatorStateInfo(0).normalizedTime);
  EXPECT_FLOAT_EQ(culledValue, 0.25f);  // value curves still apply

  // A renderer below it drawn in a frame: the next frame writes the pose it has reached.
  DrawnThisFrame(child);
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(x(culled), x(always));
  DrawnThisFrame(culled.gameObject());
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(x(culled), x(always));
  // Not drawn in the last frame: left where it was.
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(x(culled), 1.5f);
  EXPECT_FLOAT_EQ(x(always), 1.75f);

  // Switched off and on: its first frame back is written.
  culled.SetEnabled(false);
  Step(1, kFrame);
  culled.SetEnabled(true);
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(x(culled), 2.0f);
}

}  // namespace
}  // namespace engine
