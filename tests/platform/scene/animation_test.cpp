// The Animation component as the menus, bubbles and point labels use it: named clips, a default
// clip played when enabled, transform curves, and events that fire exactly once per pass, also
// when one frame jumps over several of them.
#include "platform/scene/animation.h"

#include <memory>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

// Runs Animation frame by frame, or by one direct Advance, and checks the events fired, the values
// written, the clip times and the log. The fixture supplies a clip whose events append their own
// times to a shared list, and an object that starts playing as it is switched on. Other tests
// build their own clips, some with events that switch off the very object being animated. A frame
// of 1/16 s is exact in binary, so four of them land exactly on an event at 0.25.
constexpr double kFrame = 1.0 / 16.0;

class AnimationTest : public testing::TestWorld {
protected:
  // A 1 s clip with events at 0, 0.25, 0.5 and at its very end.
  std::shared_ptr<AnimationClip> EventClip(const std::string& name, WrapMode mode) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, mode);
    // Each callback records its own time, so the list shows order, gaps and repeats together. The
    // callbacks hold the fixture's pointer, so the clip must not play after the fixture is gone.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
      clip->AddEvent(
          t, [this, t] { fired.push_back(t); }, "Mark");
    return clip;
  }

  // The object is created inactive because enabling is what starts the default clip, and the clip
  // has to be set by then. The returned reference lasts only as long as its game object.
  Animation& MakeAnimation(std::shared_ptr<AnimationClip> clip, const std::string& name = "Menu") {
    GameObject& go = GameObject::Create(name, nullptr, /*active=*/false);
    Animation& anim = go.AddComponent<Animation>();
    anim.clip = std::move(clip);
    go.SetActive(true);  // plays the default clip automatically
    return anim;
  }

  // Times in firing order. It keeps growing across clips, so a test that plays several must clear
  // it in between.
  std::vector<float> fired;
};

TEST_F(AnimationTest, EventsFireOnceAtTheirTimeWhateverTheFrameLength) {
  const std::vector<float> all{0.0f, 0.25f, 0.5f, 1.0f};
  // The lengths run from frames that meet at most one event to frames that meet two: the first 0.3
  // s frame passes both 0 and 0.25, and the fourth steps over the end, from 0.9 to 1.2.
  for (double dt : {1.0 / 64.0, kFrame, 0.3, 1.0 / 3.0}) {
    SCOPED_TRACE(dt);
    fired.clear();
    Animation& anim = MakeAnimation(EventClip("Hide", WrapMode::Once));
    // Twice the clip's length, so an event repeated after the end would show as well.
    RunFor(2.0, dt);
    EXPECT_EQ(fired, all);
    EXPECT_FALSE(anim.isPlaying());
    Destroy(anim.gameObject());
  }
}

TEST_F(AnimationTest, EventsFireAtTheFrameThatPassesThem) {
  Animation& anim = MakeAnimation(EventClip("Hide", WrapMode::Once));
  Step(1, kFrame);
  EXPECT_EQ(fired, (std::vector<float>{0.0f}));
  // A frame covers the time it starts from but not the one it reaches. Four frames end on 0.25,
  // and the fifth, from 0.25 to 0.3125, fires the event.
  Step(3, kFrame);  // at 0.25 exactly: not passed yet
  EXPECT_EQ(fired.size(), 1u);
  Step(1, kFrame);
  EXPECT_EQ(fired, (std::vector<float>{0.0f, 0.25f}));
  // Frame 16 reaches 1.0 exactly. No later frame of this clip would pass the end event, so it
  // fires on arrival.
  Step(11, kFrame);  // reaches the end: the end event fires and the clip stops
  EXPECT_EQ(fired, (std::vector<float>{0.0f, 0.25f, 0.5f, 1.0f}));
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, ALoopingClipFiresItsEventsOnEveryPassEvenInOneLongStep) {
  Animation& anim = MakeAnimation(EventClip("Spin", WrapMode::Loop));
  // Two passes of four events, then 0 and 0.25 of the third. That pass stops at 0.5, so the event
  // there is still to come.
  anim.Advance(2.5f);  // two whole passes and half of a third
  EXPECT_EQ(fired,
            (std::vector<float>{0.0f, 0.25f, 0.5f, 1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 0.0f, 0.25f}));
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_FLOAT_EQ(anim["Spin"]->time, 0.5f);
}

TEST_F(AnimationTest, AnEventThatSwitchesTheMenuOffEndsPlaybackSafely) {
  GameObject& menu = GameObject::Create("Menu", nullptr, false);
  Animation& anim = menu.AddComponent<Animation>();
  auto hide = std::make_shared<AnimationClip>("Hide", 0.5f);
  int hidden = 0;
  hide->AddEvent(
      0.25f,
      [&] {
        ++hidden;
        menu.SetActive(false);  // what OnHideMenu does to the menu panel
      },
      "OnHideMenu");
  hide->AddEvent(0.3f, [] { ADD_FAILURE() << "an event after the menu was hidden fired"; });
  anim.AddClip(hide);
  menu.SetActive(true);
  // AddClip sets no default clip, so switching the menu on started nothing and the clip is played
  // by name.
  ASSERT_TRUE(anim.Play("Hide"));

  Step(1, 0.3);  // one frame passes both events; the first switches the menu off
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_FALSE(anim.isPlaying());
  Step(10, kFrame);
  EXPECT_EQ(hidden, 1);
}

TEST_F(AnimationTest, CurvesInterpolateAndAOnceClipHoldsItsLastPose) {
  auto show = std::make_shared<AnimationClip>("Show", 0.5f);
  // The empty path is the animated object itself; "Box" is its child of that name.
  show->CurveFor("").localScale = {{0.0f, {0, 0, 0}}, {0.5f, {1, 1, 1}}};
  show->CurveFor("Box").localPosition = {{0.0f, {0, -100, 0}}, {0.25f, {0, 0, 0}}};
  show->CurveFor("Box").localRotation = {{0.0f, Euler(0, 0, 0)}, {0.5f, Euler(0, 0, 90)}};
  // Starts outside the curve's range of 0 to 1, so a callback that never ran would be noticed.
  float alpha = -1.0f;
  show->valueCurves.push_back(
      {{{0.0f, 0.0f}, {0.5f, 1.0f}}, [&](GameObject&, float v) { alpha = v; }});

  GameObject& panel = GameObject::Create("Panel", nullptr, false);
  Transform& box = GameObject::Create("Box", &panel.transform()).transform();
  Animation& anim = panel.AddComponent<Animation>();
  anim.clip = show;
  panel.SetActive(true);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);  // the start pose at once

  // 0.125 s is a quarter of the 0.5 s curves, giving 0.25 and 22.5 degrees, but half of Box's 0.25
  // s position curve, giving -50.
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(panel.transform().localScale().y, 0.25f);
  EXPECT_FLOAT_EQ(box.localPosition().y, -50.0f);
  EXPECT_NEAR(box.localEulerAngles().z, 22.5f, 1e-3f);
  EXPECT_FLOAT_EQ(alpha, 0.25f);

  Step(20, kFrame);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_FLOAT_EQ(panel.transform().localScale().z, 1.0f);
  EXPECT_FLOAT_EQ(box.localPosition().y, 0.0f);
  EXPECT_NEAR(box.localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(alpha, 1.0f);
}

TEST_F(AnimationTest, PlayByNameStopsTheOtherClipAndCarriesOnAClipAlreadyPlaying) {
  GameObject& go = GameObject::Create("UpgradeMenu");
  Animation& anim = go.AddComponent<Animation>();
  anim.AddClip(std::make_shared<AnimationClip>("Show", 1.0f));
  anim.AddClip(std::make_shared<AnimationClip>("Hide", 1.0f));
  EXPECT_EQ(anim.GetClipCount(), 2);

  ASSERT_TRUE(anim.Play("Show"));
  Step(4, kFrame);
  // Playing a clip that is already running does not rewind it: the time stays at the 0.25 s
  // reached in four frames.
  ASSERT_TRUE(anim.Play("Show"));
  EXPECT_FLOAT_EQ(anim["Show"]->time, 0.25f);

  ASSERT_TRUE(anim.Play("Hide"));
  EXPECT_TRUE(anim.IsPlaying("Hide"));
  EXPECT_FALSE(anim.IsPlaying("Show"));
  EXPECT_FLOAT_EQ(anim["Show"]->time, 0.0f);

  // At double speed, eight frames of 1/16 s cover the whole 1 s clip.
  anim["Hide"]->speed = 2.0f;
  Step(8, kFrame);
  EXPECT_FALSE(anim.isPlaying());

  EXPECT_FALSE(anim.Play("Spin"));
  EXPECT_FALSE(anim.Play());
  EXPECT_TRUE(log().Contains("Animation on UpgradeMenu: no clip named 'Spin'"));
  EXPECT_TRUE(log().Contains("Animation on UpgradeMenu: no default clip to play"));

  // The wrap mode is set on the component's entry for the clip. Forty frames are 2.5 s, so without
  // looping the clip would have ended.
  anim["Show"]->wrapMode = WrapMode::Loop;
  anim.Play("Show");
  Step(40, kFrame);
  EXPECT_TRUE(anim.IsPlaying("Show"));
  anim.Stop();
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, APooledLabelReplaysItsClipEachTimeItIsSwitchedOn) {
  auto pop = std::make_shared<AnimationClip>("Pop", 0.5f);
  GameObject* label = nullptr;
  int ends = 0;
  pop->AddEvent(
      0.5f,
      [&] {
        ++ends;
        label->SetActive(false);  // the label hides itself when its clip ends
      },
      "Disable");
  Animation& anim = MakeAnimation(pop, "PointPopUp");
  // The callback captures the pointer by reference and so sees this assignment, which must come
  // before the frame that reaches 0.5 s.
  label = &anim.gameObject();

  Step(8, kFrame);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(label->activeSelf());
  // Switching the object on again plays the default clip from 0, not from where it ended.
  label->SetActive(true);
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_FLOAT_EQ(anim["Pop"]->time, 0.0f);
  Step(8, kFrame);
  EXPECT_EQ(ends, 2);
}

TEST_F(AnimationTest, EventsOutsideTheClipAreMovedToItsEndsAndEmptyOnesAreLogged) {
  AnimationClip clip("Bubble", 1.0f);
  clip.AddEvent(
      1.5f, [] {}, "Late");
  // Added second but expected first, since events are kept in time order: -1 moves to 0 and 1.5
  // moves to 1.
  clip.AddEvent(-1.0f, {}, "Early");
  ASSERT_EQ(clip.events().size(), 2u);
  EXPECT_FLOAT_EQ(clip.events()[0].time, 0.0f);
  EXPECT_FLOAT_EQ(clip.events()[1].time, 1.0f);
  EXPECT_TRUE(log().ContainsSubstring("Animation event 'Late' at 1.500000 s lies outside clip"));

  // An event with an empty callback is reported in the log, with the clip name passed here,
  // instead of being called.
  InvokeAnimationEvent(clip.events()[0], clip.name);
  EXPECT_TRUE(log().Contains("Animation event 'Early' of clip 'Bubble' has no receiver"));
}

}  // namespace
}  // namespace engine
