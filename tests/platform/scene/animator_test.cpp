// The Animator as the game drives it: cross-fades between hanger states, triggers that open a
// gift box, playing at a normalized time, and the state info the character's completion callback
// polls. Frames of 1/16 s keep every time exact in binary.
#include "platform/scene/animator.h"

#include <memory>

#include "platform/scene/animation_clip.h"
#include "support/test_world.h"

namespace engine {
namespace {

// At this step a 0.25 s fade takes 4 frames, and a 0.5 s state takes 8 frames to play through.
constexpr double kFrame = 1.0 / 16.0;

// The constructor builds a new state graph for each test, so a test may add states, parameters or
// motions to the controller without affecting the others. Such additions are made before
// MakeAnimator, which hands the finished graph to an Animator.
class AnimatorTest : public testing::TestWorld {
protected:
  AnimatorTest() {
    // The order of these calls matters. The first state added is the one an Animator starts in,
    // and the motion test reaches the first two states by index through controller->states.
    controller->AddState("IdleHanging", 1.0f, /*loop=*/true);
    controller->AddState("HangerSelected", 0.5f);
    controller->AddState("Open", 0.5f);
    controller->AddState("Opened", 1.0f, /*loop=*/true);
    controller->AddTrigger("triggerToOpen");
    controller->AddBool("selected");
    // A duration of 0 switches states within one frame, so the tests see the new state at once and
    // not a fade.
    controller->AddTransition("IdleHanging", "Open", 0.0f).If("triggerToOpen");
    // The exit time is a share of the state's length, not seconds: 1.0 lets Open play its whole
    // 0.5 s before moving on. No parameter is involved.
    controller->AddTransition("Open", "Opened", 0.0f).ExitTime(1.0f);
  }

  // The object's name matters to the tests that check the log, because messages begin with
  // "Animator on <name>". Faults in the graph are logged by the time this returns.
  Animator& MakeAnimator(const std::string& name = "Hanger") {
    Animator& a = GameObject::Create(name).AddComponent<Animator>();
    a.SetController(controller);
    return a;
  }

  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
};

TEST_F(AnimatorTest, CrossFadeReportsATransitionForItsDurationAndLandsInTheNewState) {
  Animator& anim = MakeAnimator();
  ASSERT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));

  anim.CrossFade("HangerSelected", 0.25f);
  // Each frame adds 0.0625 s to a fade of 0.25 s, so progress reads 0.25, 0.5 and 0.75. Until the
  // fade is complete the source stays the current state, and the destination is visible only as
  // the next one.
  for (int frame = 1; frame <= 3; ++frame) {
    Step(1, kFrame);
    SCOPED_TRACE(frame);
    EXPECT_TRUE(anim.IsInTransition(0));
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));
    EXPECT_TRUE(anim.GetNextAnimatorStateInfo(0).IsName("HangerSelected"));
    EXPECT_FLOAT_EQ(anim.GetAnimatorTransitionInfo(0).normalizedTime, frame * 0.25f);
  }
  // Asking again for the state already faded to does not start the fade over.
  anim.CrossFade("HangerSelected", 0.25f);
  // This fourth frame completes the 0.25 s. Had the repeated CrossFade begun the fade anew, the
  // animator would still be in transition here.
  Step(1, kFrame);
  EXPECT_FALSE(anim.IsInTransition(0));
  const AnimatorStateInfo info = anim.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("HangerSelected"));
  // A state answers both to its bare name and to its name prefixed with the layer's.
  EXPECT_TRUE(info.IsName("Base Layer.HangerSelected"));
  EXPECT_FALSE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  // Four frames are 0.25 s, which is half of the state's 0.5 s length.
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);  // the destination played during the fade
  EXPECT_TRUE(anim.GetNextAnimatorStateInfo(0).name.empty());
}

TEST_F(AnimatorTest, CrossFadeWithoutDurationSwitchesAtOnceAndUnknownStatesAreIgnored) {
  Animator& anim = MakeAnimator();
  // No Step follows: with a duration of 0 the switch has to be done when the call returns.
  anim.CrossFade("HangerSelected", 0.0f);
  EXPECT_FALSE(anim.IsInTransition(0));
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("HangerSelected"));

  // An unknown name must leave the current state as it is. The log tells the two calls apart by
  // the method named in the message.
  anim.CrossFade("Dance", 0.2f);
  anim.Play("Dance");
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("HangerSelected"));
  EXPECT_TRUE(log().Contains("Animator on Hanger: CrossFade: state 'Dance' does not exist"));
  EXPECT_TRUE(log().Contains("Animator on Hanger: Play: state 'Dance' does not exist"));
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndExitTimeMovesOnAtTheEnd) {
  Animator& anim = MakeAnimator();
  Step(2, kFrame);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));

  anim.SetTrigger("triggerToOpen");
  // A pending trigger can be read like a bool, which shows whether it has been used up yet.
  EXPECT_TRUE(anim.GetBool("triggerToOpen"));
  Step(1, kFrame);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Open"));
  EXPECT_FALSE(anim.GetBool("triggerToOpen"));  // used up by the transition

  // Open lasts 0.5 s = 8 frames, then its exit-time transition leads on.
  Step(7, kFrame);
  // The frame that took the trigger left Open at time 0. Seven more frames make 0.4375 s, or 0.875
  // of its length, still short of the exit time; the eighth reaches 1.0 and moves on in that same
  // frame.
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Open"));
  Step(1, kFrame);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Opened"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  Animator& anim = MakeAnimator();
  anim.SetTrigger("triggerToOpen");
  anim.ResetTrigger("triggerToOpen");
  // A trigger that was still pending would be taken on the first of these frames.
  Step(4, kFrame);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));
}

TEST_F(AnimatorTest, TriggerSetDuringAFadeWaitsForTheFadeToEnd) {
  Animator& anim = MakeAnimator();
  // Starting elsewhere makes the fade run towards IdleHanging, the state whose outgoing transition
  // waits for the trigger. The fade lasts 0.125 s, or two frames, and the trigger has to stay
  // pending through both.
  anim.Play("HangerSelected");
  anim.CrossFade("IdleHanging", 0.125f);
  anim.SetTrigger("triggerToOpen");
  Step(1, kFrame);
  EXPECT_TRUE(anim.IsInTransition(0));
  Step(1, kFrame);  // the fade ends; transitions are looked at from the next frame
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));
  Step(1, kFrame);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Open"));
}

TEST_F(AnimatorTest, AnyStateTransitionOnABoolAndIntegerConditions) {
  controller->AddInteger("level");
  // Both chained conditions must hold. With selected set and level at 0 nothing happens; setting
  // level to 2 completes the pair.
  controller->AddAnyStateTransition("HangerSelected", 0.0f).If("selected").Greater("level", 1);
  Animator& anim = MakeAnimator();
  anim.SetBool("selected", true);
  Step(1, kFrame);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));  // level is 0
  anim.SetInteger("level", 2);
  Step(1, kFrame);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("HangerSelected"));
  // It does not restart the state it leads to while the condition keeps holding.
  Step(4, kFrame);
  // Four frames are 0.25 s of a 0.5 s state. If the still valid transition fired again on every
  // frame, the time would stay at 0.
  EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, PlayStartsAtTheNormalizedTimeAndCancelsAFade) {
  Animator& anim = MakeAnimator();
  anim.CrossFade("HangerSelected", 0.5f);
  // The arguments are state, layer and normalized start time. The fade is dropped inside the call,
  // before another frame runs.
  anim.Play("IdleHanging", 0, 0.5f);
  EXPECT_FALSE(anim.IsInTransition(0));
  EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // This adds 0.25 s to a state one second long, taking it from 0.5 to 0.75.
  Step(4, kFrame);
  EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

  // Restarting the state that plays goes back to its beginning.
  anim.Play("IdleHanging", -1, 0.0f);
  EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  // Layer -1 was accepted above, but layer 1 is refused and logged, and the state that plays is
  // left alone.
  anim.Play("HangerSelected", 1);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));
  EXPECT_TRUE(log().Contains("Animator on Hanger: Play: layer 1 does not exist"));
}

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAndCountsLoops) {
  Animator& anim = MakeAnimator();
  anim.Play("HangerSelected");  // 0.5 s, not looping
  // 12 frames are 0.75 s, or 1.5 lengths: the time isn't clamped at 1 even for a state that does
  // not loop. A caller polling for completion can therefore test for 1 or more.
  Step(12, kFrame);
  EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
  anim.Play("IdleHanging");  // 1 s, looping
  // 40 frames are 2.5 s: the whole part counts two finished loops and the fraction is the position
  // in the third.
  Step(40, kFrame);
  EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
}

TEST_F(AnimatorTest, SpeedStopPlaybackDisablingAndTimeScaleHoldOrScalePlayback) {
  Animator& anim = MakeAnimator();
  auto normalized = [&] { return anim.GetCurrentAnimatorStateInfo(0).normalizedTime; };

  // The speed stays at 2 for the rest of the test, so each frame that plays adds 2 x 0.0625 =
  // 0.125 to the one-second state.
  anim.speed = 2.0f;
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(normalized(), 0.25f);

  anim.StopPlayback();
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(normalized(), 0.25f);
  anim.Play("IdleHanging", 0, 0.0f);  // the next Play resumes playback
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(normalized(), 0.125f);

  anim.SetEnabled(false);
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(normalized(), 0.125f);
  anim.SetEnabled(true);  // the state is kept across the pause
  EXPECT_FLOAT_EQ(normalized(), 0.125f);

  Time::SetTimeScale(0.0f);
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(normalized(), 0.125f);
  // The time scale is still 0, so only the unscaled clock can produce this frame's 0.125.
  anim.useUnscaledTime = true;
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(normalized(), 0.25f);

  // Asked not to keep its state, it starts over when enabled again.
  anim.keepStateOnDisable = false;
  // No frame runs before the object is deactivated, so the trigger is still pending then. Its
  // absence afterwards shows that the reset clears parameters as well as the playing time.
  anim.SetTrigger("triggerToOpen");
  anim.gameObject().SetActive(false);
  anim.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(normalized(), 0.0f);
  EXPECT_FALSE(anim.GetBool("triggerToOpen"));
}

TEST_F(AnimatorTest, ASharedControllerKeepsParametersAndStatesPerAnimator) {
  Animator& a = MakeAnimator("A");
  Animator& b = MakeAnimator("B");
  // Both animators hold the same controller object, so a trigger stored there would open B too.
  a.SetTrigger("triggerToOpen");
  Step(1, kFrame);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Open"));
  EXPECT_TRUE(b.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));
}

TEST_F(AnimatorTest, BadNamesAreLoggedAndLeaveTheAnimatorWorking) {
  // Both faulty transitions have to be in the graph before MakeAnimator, since the messages are
  // expected as soon as the controller is set.
  controller->AddTransition("Nowhere", "Open");
  controller->AddTransition("IdleHanging", "Open").If("missing");
  Animator& anim = MakeAnimator();
  EXPECT_TRUE(log().Contains(
      "Animator on Hanger: transition Nowhere -> Open names a state that does not exist; it is "
      "ignored"));
  EXPECT_TRUE(log().ContainsSubstring("tests parameter 'missing' that does not exist"));

  anim.SetTrigger("nope");
  anim.SetFloat("selected", 1.0f);
  EXPECT_TRUE(log().Contains("Animator on Hanger: SetTrigger: parameter 'nope' does not exist"));
  EXPECT_TRUE(
      log().Contains("Animator on Hanger: SetFloat: parameter 'selected' is a bool, not a float"));
  // A condition on a missing parameter must count as not met. If it were passed over, the extra
  // transition would lead to Open on the first frame.
  Step(4, kFrame);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("IdleHanging"));

  // An Animator without a controller has no states: calls are logged, frames run, and the state
  // info comes back with an empty name.
  Animator& bare = GameObject::Create("Bare").AddComponent<Animator>();
  bare.SetTrigger("triggerToOpen");
  Step(1, kFrame);
  EXPECT_TRUE(bare.GetCurrentAnimatorStateInfo(0).name.empty());
  EXPECT_TRUE(log().ContainsSubstring("Animator on Bare: SetTrigger(\"triggerToOpen\"): no"));
}

TEST_F(AnimatorTest, MotionCurvesMoveTheObjectAndBlendDuringAFade) {
  auto up = std::make_shared<AnimationClip>("Up", 1.0f);
  // Keys are pairs of time and position. The height climbs from 0 to 2 in one second, so after 4
  // frames (0.25 s) it is 0.5.
  up->CurveFor("").localPosition = {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}};
  auto side = std::make_shared<AnimationClip>("Side", 1.0f);
  // A constant curve keeps the destination at x = 4, so any change in x during the fade comes from
  // the blend weight alone.
  side->CurveFor("").localPosition = {{0.0f, {4, 0, 0}}, {1.0f, {4, 0, 0}}};
  controller->states[0].motion = up;    // IdleHanging
  controller->states[1].motion = side;  // HangerSelected
  Animator& anim = MakeAnimator();
  Transform& t = anim.transform();

  Step(4, kFrame);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.5f);
  anim.CrossFade("HangerSelected", 0.5f);
  // The source keeps playing while it fades: after 8 frames in all, Up has reached y = 1. Equal
  // weights then give x = 2 and y = 0.5; a frozen source would give y = 0.25.
  Step(4, kFrame);  // halfway through the fade: between (0, 1, 0) and (4, 0, 0)
  EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.5f);
  Step(4, kFrame);
  EXPECT_FLOAT_EQ(t.localPosition().x, 4.0f);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.0f);
}

}  // namespace
}  // namespace engine
