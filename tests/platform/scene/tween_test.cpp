// Tweens: they end exactly on their end values at the right time, call completion once, kill
// without completing, run sequences in order, survive destroyed targets and follow game time.
#include "platform/scene/tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/scene/ease.h"
#include "platform/scene/transform_tweens.h"
#include "platform/scene/tween_sequence.h"
#include "platform/scene/tween_system.h"
#include "platform/scene/tweens.h"
#include "support/test_world.h"

namespace engine {
namespace {

// A frame length that is exact in binary, so 0.25 s is exactly 16 frames.
constexpr double kDt = 1.0 / 64.0;

// Fixture for the tests that need a running engine. Making a tween does not move its target: the
// tests set everything up first, then call Frames to let time pass, so each expected value follows
// from a frame count.
class TweenTest : public testing::TestWorld {
protected:
  // Hands back the transform by reference, since that is what the tween makers take. The default
  // name may repeat: the loop test makes several objects called "box".
  Transform& Make(const std::string& name = "box", Transform* parent = nullptr) {
    return GameObject::Create(name, parent).transform();
  }
  // Sixteen frames are 0.25 s, so a tween of duration d takes d * 64 frames when the time scale is
  // 1 and there is no delay.
  void Frames(int n) { Step(n, kDt); }
};

// Compares axis by axis with a tolerance, for world positions that pass through a rotated parent
// and pick up rounding. Values written straight to the transform are compared with EXPECT_EQ
// instead.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The loop casts every integer from 0 to InOutBounce, so it depends on the enum being contiguous
// with InOutBounce last; a curve added after that one would go untested. Ends are compared
// exactly, and times outside 0..1 must clamp: -0.5 gives 0 and 2 gives 1.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f) << EaseName(e);
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f) << EaseName(e);
    EXPECT_EQ(EvaluateEase(e, 2.0f), 1.0f) << EaseName(e);
  }
}

// The expected numbers can be worked out by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
// InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and OutSine at 1/3 is sin(30 degrees) = 0.5. InBounce
// mirrors OutBounce: 1 - 0.765625 = 0.234375.
TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  } const cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3, 0.5f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;

  // Back overshoots past the end going out and dips below the start going in.
  float maxOut = 0, minIn = 0;
  // Repeated adding of 0.01 may miss 1 by rounding, which does no harm here because both extremes
  // lie inside the range, not at its ends.
  for (float t = 0; t <= 1; t += 0.01f) {
    maxOut = std::max(maxOut, EvaluateEase(Ease::OutBack, t));
    minIn = std::min(minIn, EvaluateEase(Ease::InBack, t));
  }
  EXPECT_GT(maxOut, 1.05f);
  EXPECT_LT(minIn, -0.05f);
}

TEST_F(TweenTest, EachMakerEndsExactlyOnItsEndValueAndCompletesOnce) {
  Transform& parent = Make("parent");
  // The parent is both moved and turned so that local and world values differ. A world maker that
  // wrote its end value as a local one would then fail its check.
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Euler(0, 30, 0));
  struct Case {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture. That is why each check
    // repeats the end value given to its maker.
    Tween (*make)(Transform&);
    void (*check)(Transform&);
  } const cases[] = {
      {"DOLocalMove",
       [](Transform& t) {
         return DOLocalMove(t, {1.3f, -2.7f, 0.1f}, 0.25f);
       },
       [](Transform& t) { EXPECT_EQ(t.localPosition(), Vector3(1.3f, -2.7f, 0.1f)); }},
      {"DOLocalMoveY", [](Transform& t) { return DOLocalMoveY(t, 4.4f, 0.25f); },
       [](Transform& t) { EXPECT_EQ(t.localPosition(), Vector3(0, 4.4f, 0)); }},
      {"DOMove",
       [](Transform& t) {
         return DOMove(t, {1, 2, 3}, 0.25f);
       },
       [](Transform& t) {
         ExpectVec(t.position(), {1, 2, 3});
       }},
      {"DOMoveZ", [](Transform& t) { return DOMoveZ(t, -5.0f, 0.25f); },
       [](Transform& t) { EXPECT_NEAR(t.position().z, -5.0f, 1e-5f); }},
      {"DOScale", [](Transform& t) { return DOScale(t, 1.1f, 0.25f); },
       [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(1.1f)); }},
      {"DOScaleX", [](Transform& t) { return DOScaleX(t, 0.2f, 0.25f); },
       [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(0.2f, 1, 1)); }},
      {"DOLocalRotate",
       [](Transform& t) {
         return DOLocalRotate(t, {0, 0, 95}, 0.25f);
       },
       [](Transform& t) { EXPECT_EQ(t.localRotation(), Euler(0, 0, 95)); }},
      {"DORotate",
       [](Transform& t) {
         return DORotate(t, {0, 200, 0}, 0.25f);
       },
       [](Transform& t) { EXPECT_LT(Angle(t.rotation(), Euler(0, 200, 0)), 0.01f); }},
      {"DOLocalRotateQuaternion",
       [](Transform& t) {
         return DOLocalRotateQuaternion(t, AngleAxis(40, {1, 1, 0}), 0.25f);
       },
       [](Transform& t) {
         EXPECT_EQ(t.localRotation(), AngleAxis(40, {1, 1, 0}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh child for each case keeps one maker's result from becoming the next one's start. The
    // one-axis checks need this: DOScaleX expects y and z still at 1.
    Transform& t = Make(c.name, &parent);
    int completions = 0;
    // The callback holds a reference to a counter local to this pass of the loop, so the tween has
    // to be over before the pass ends. The 46 frames below see to that.
    Tween tween = c.make(t).OnComplete([&] { ++completions; });
    Frames(15);  // 0.234 s of 0.25 s
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(completions, 1);
    c.check(t);
    // Running well past the end would reveal a second completion or a value that still drifts.
    Frames(30);
    EXPECT_EQ(completions, 1);
    c.check(t);
    EXPECT_FALSE(tween.IsActive());
    // A finished tween is inactive but complete, whereas a killed one is neither; the kill test
    // checks the other half.
    EXPECT_TRUE(tween.IsComplete());
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  Transform& c = Make("c");
  DOLocalMoveX(a, 1.0f, 0.5f);
  DOLocalMoveX(b, 1.0f, 0.5f).SetEase(Ease::Linear);
  DOLocalMoveX(c, 1.0f, 0.5f).SetEase(Ease::InQuad);
  // Sixteen of 32 frames give t = 0.5: OutQuad is 1 - 0.25 = 0.75, Linear 0.5 and InQuad 0.25.
  // Only the tween without SetEase shows the default.
  Frames(16);  // half way
  EXPECT_NEAR(a.localPosition().x, 0.75f, 1e-6f);
  EXPECT_NEAR(b.localPosition().x, 0.5f, 1e-6f);
  EXPECT_NEAR(c.localPosition().x, 0.25f, 1e-6f);
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCompleting) {
  Transform& t = Make();
  int completions = 0;
  Tween tween = DOLocalMove(t, {8, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
  Frames(16);
  const Vector3 midway = t.localPosition();
  EXPECT_GT(midway.x, 0.0f);
  tween.Kill();
  // Only 16 frames of the tween were left, so 64 would have finished it had the kill merely paused
  // it.
  Frames(64);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(t.localPosition(), midway);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsComplete());

  // A dead handle takes every operation quietly.
  tween.Complete();
  tween.Kill(true);
  // Restart on a dead handle must still return something that can be chained, yet neither revive
  // the tween nor attach the new callback.
  tween.Restart().OnComplete([&] { ++completions; }).SetLoops(3);
  Frames(64);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(t.localPosition(), midway);

  // A default-made handle has no tween behind it at all, unlike the killed one above, and must
  // take the same calls.
  Tween empty;
  empty.Kill();
  empty.Complete();
  EXPECT_FALSE(empty.SetEase(Ease::Linear).IsActive());
  EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(TweenTest, CompleteAndKillWithCompleteJumpToTheEndAndCallOnce) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  int aDone = 0, bDone = 0;
  Tween ta = DOScale(a, 3.0f, 1.0f).OnComplete([&] { ++aDone; });
  // After the four frames below, 0.0625 s have passed: this tween is still waiting, while the
  // scale tween is a sixteenth of the way through.
  Tween tb = DOLocalMoveZ(b, 5.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++bDone; });
  Frames(4);
  ta.Complete();
  tb.Kill(true);  // still in its delay: it starts and ends at once
  EXPECT_EQ(a.localScale(), Vector3(3.0f));
  EXPECT_EQ(b.localPosition().z, 5.0f);
  ta.Complete();
  tb.Complete();
  // 200 frames are 3.125 s, past the 3 s at which the delayed tween would have ended by itself, so
  // a late second completion would be counted.
  Frames(200);
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, CompletionCallbackCanChainTheNextTween) {
  // Putting an item on: pop to 1.2, then settle at 1.1.
  Transform& item = Make("item");
  item.SetLocalScale(Vec3::zero);
  float peak = 0;
  // Declared outside the callback so that the handle can be checked after the callback has
  // returned.
  Tween second;
  DOScale(item, 1.2f, 0.25f).OnComplete([&] { second = DOScale(item, 1.1f, 0.25f); });
  for (int i = 0; i < 64; ++i) {
    Frames(1);
    peak = std::max(peak, item.localScale().x);
  }
  // Exact equality holds because frame 16 lands on 0.25 s, where the first tween writes its end
  // value, and the second moves down from there.
  EXPECT_EQ(peak, 1.2f);
  EXPECT_EQ(item.localScale(), Vector3(1.1f));
  EXPECT_TRUE(second.IsComplete());
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenStartsAfterItsDelay) {
  Transform& t = Make();
  DOLocalMoveX(t, 10.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
  Frames(8);
  EXPECT_EQ(t.localPosition().x, 0.0f);  // waiting
  t.SetLocalPosition({6, 0, 0});         // moved by someone else during the delay
  Frames(8 + 16);                        // delay over, half of the tween played
  // Linear from 6 to 10, half done: 6 + 4 * 0.5 = 8. Had the start been read when the tween was
  // made, the result would be 0 + 10 * 0.5 = 5.
  EXPECT_NEAR(t.localPosition().x, 8.0f, 1e-5f);
  Frames(16);
  EXPECT_EQ(t.localPosition().x, 10.0f);
}

TEST_F(TweenTest, OneAxisTweenLeavesTheOtherAxesToOthers) {
  Transform& t = Make();
  DOLocalMoveX(t, 4.0f, 0.5f);
  Frames(8);
  Vector3 p = t.localPosition();
  p.y = 7.0f;  // another mover changes y mid-tween
  t.SetLocalPosition(p);
  // The remaining 24 frames and some more. Had the tween written a whole vector taken at its
  // start, y would be back at 0.
  Frames(40);
  EXPECT_EQ(t.localPosition(), Vector3(4, 7, 0));
}

TEST_F(TweenTest, RotationTakesTheShortestWayUnlessAskedOtherwise) {
  Transform& fast = Make("fast");
  Transform& beyond = Make("beyond");
  DOLocalRotate(fast, {0, 350, 0}, 0.5f).SetEase(Ease::Linear);
  DOLocalRotate(beyond, {0, 350, 0}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  // Half of 0.5 s. The fast one goes from 0 to -10 degrees, so it stands at -5, read back as 355.
  // The other covers the full 350 and stands at 175.
  Frames(16);
  EXPECT_NEAR(fast.localEulerAngles().y, 355.0f, 0.01f);  // 10 degrees back, half of it done
  EXPECT_NEAR(beyond.localEulerAngles().y, 175.0f, 0.01f);
  Frames(16);
  // Measured as an angle between rotations, so it does not matter which Euler angles the result is
  // read back as.
  EXPECT_LT(Angle(fast.localRotation(), Euler(0, 350, 0)), 0.01f);
  EXPECT_NEAR(beyond.localEulerAngles().y, 350.0f, 0.01f);
}

TEST_F(TweenTest, LoopsPlayAsTheirTypeSays) {
  // Each loop runs 0 to 2. Restart ends at 2 whatever the count; Yoyo ends back at 0 after an even
  // count and at 2 after an odd one; Incremental starts each loop where the last ended, giving 2,
  // 4, 6.
  struct Case {
    LoopType type;
    int loops;
    float end;
  } const cases[] = {
      {LoopType::Restart, 3, 2.0f},
      {LoopType::Yoyo, 2, 0.0f},
      {LoopType::Yoyo, 3, 2.0f},
      {LoopType::Incremental, 3, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    Transform& t = Make();
    int steps = 0, completions = 0;
    // Both start outside the reachable range of 0 to 6, so the first update replaces them.
    float lowest = 100, highest = -100;
    Tween tween = DOLocalMoveX(t, 2.0f, 0.25f)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completions; })
                      .OnUpdate([&] {
                        lowest = std::min(lowest, t.localPosition().x);
                        highest = std::max(highest, t.localPosition().x);
                      });
    // Duration counts all loops, not a single one: three loops of 0.25 s report 0.75.
    EXPECT_EQ(tween.Duration(), 0.25f * c.loops);
    Frames(16 * c.loops - 1);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(t.localPosition().x, c.end);
    EXPECT_GE(lowest, 0.0f);
    // Incremental is the one type here that may pass 2, so the upper limit is the larger of 2 and
    // the case's end value.
    EXPECT_LE(highest, std::max(2.0f, c.end));
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
  Transform& t = Make();
  int completions = 0;
  Tween tween = DOLocalMoveX(t, 1.0f, 0.25f).SetLoops(-1).OnComplete([&] { ++completions; });
  // 164 frames are ten whole loops of 16 and four frames of the eleventh.
  Frames(16 * 10 + 4);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(tween.CompletedLoops(), 10);
  // Endless loops have no last end to jump to, so completing goes to the end of the loop in
  // progress, and the completion callback still runs.
  tween.Complete();
  EXPECT_EQ(t.localPosition().x, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Transform& t = Make();
  Tween tween = DOLocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear);
  Frames(4);
  tween.Pause();
  const float held = t.localPosition().x;
  Frames(32);
  EXPECT_EQ(t.localPosition().x, held);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  // Four frames before the pause plus these twelve make the full 16, so the 32 paused frames must
  // not have counted.
  Frames(12);
  EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroAndIndependentOnesDoNot) {
  Transform& game = Make("game");
  Transform& real = Make("real");
  DOLocalMoveX(game, 1.0f, 0.25f);
  DOLocalMoveX(real, 1.0f, 0.25f).SetUpdate(true);
  // Set after both tweens were made: the scale applies to tweens already under way, except the one
  // with SetUpdate(true).
  Time::SetTimeScale(0.0f);
  Frames(32);
  EXPECT_EQ(game.localPosition().x, 0.0f);
  EXPECT_EQ(real.localPosition().x, 1.0f);
  Time::SetTimeScale(0.5f);  // slow motion: twice as many frames
  // At half speed a frame adds 1/128 s of game time, so 0.25 s takes 32 frames and these 16 bring
  // the tween only half way.
  Frames(16);
  EXPECT_LT(game.localPosition().x, 1.0f);
  Frames(16);
  EXPECT_EQ(game.localPosition().x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  GameObject& doomed = GameObject::Create("doomed");
  GameObject& other = GameObject::Create("other");
  int completions = 0, accessorCalls = 0;
  float value = 0;
  Tween move = DOMove(doomed.transform(), {5, 5, 5}, 0.5f).OnComplete([&] { ++completions; });
  // The accessors are plain lambdas and do not show what they belong to, so the object is passed
  // first to tie the tween to its life.
  Tween generic = Tweens::To(
                      doomed, [&] { return ++accessorCalls, value; },
                      [&](float v) { ++accessorCalls, value = v; }, 1.0f, 0.5f)
                      .OnComplete([&] { ++completions; });
  // Mixes a living and a doomed target. After eight frames the first step is still playing and the
  // doomed one has not begun, yet losing its target ends the whole sequence.
  Sequence seq = Tweens::Sequence();
  seq.Append(DOScale(other.transform(), 2.0f, 0.25f))
      .Append(DOLocalMoveX(doomed.transform(), 3.0f, 0.25f))
      .OnComplete([&] { ++completions; });
  Frames(8);
  Destroy(doomed);
  const int callsBefore = accessorCalls;
  Frames(64);  // the frame loop also frees the destroyed object
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(accessorCalls, callsBefore);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(generic.IsActive());
  EXPECT_FALSE(seq.IsActive());
  move.Complete();  // handles to tweens of a destroyed object stay safe
  seq.Kill(true);
  EXPECT_EQ(completions, 0);
  // No tween may stay behind in the system, including the sequence's step on the object that is
  // still alive.
  EXPECT_EQ(engine().Get<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  int completions = 0;
  DOLocalMoveX(a, 1.0f, 0.5f).OnComplete([&] { ++completions; });
  DOScale(a, 2.0f, 0.5f).OnComplete([&] { ++completions; });
  Sequence holding = Tweens::Sequence().Append(DOLocalMoveY(a, 1.0f, 0.5f));
  Tween onB = DOLocalMoveX(b, 1.0f, 0.5f);
  Frames(8);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // Two free tweens and one held by a sequence make three. The held one cannot be taken out alone,
  // so its sequence ends with it.
  EXPECT_EQ(Tweens::Kill(a), 3);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_FALSE(holding.IsActive());
  const Vector3 held = a.localPosition();
  Frames(40);
  EXPECT_EQ(a.localPosition(), held);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(b.localPosition().x, 1.0f);

  DOLocalMoveZ(a, 4.0f, 0.5f).OnComplete([&] { ++completions; });
  // Returns 1 because the three killed earlier are gone and no longer count. Passing true
  // completes the tween: it jumps to its end and calls back.
  EXPECT_EQ(DOKill(a, true), 1);
  EXPECT_EQ(a.localPosition().z, 4.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequenceRunsAppendedTweensInOrderEachFromWhereTheLastEnded) {
  // The coin counter shake: left, right, back to the middle.
  Transform& coins = Make("coins");
  int completions = 0;
  Sequence shake = Tweens::Sequence();
  shake.Append(DOLocalMoveX(coins, -9, 0.125f))
      .Append(DOLocalMoveX(coins, 9, 0.125f))
      .Append(DOLocalMoveX(coins, 0, 0.125f))
      .OnComplete([&] { ++completions; });
  EXPECT_EQ(shake.Duration(), 0.375f);
  std::vector<float> xs;
  // One sample per frame, eight frames per move, so indices 7, 15 and 23 are the last frames of
  // the three moves and must hold the exact end values.
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    xs.push_back(coins.localPosition().x);
  }
  EXPECT_EQ(xs[7], -9.0f);
  EXPECT_EQ(xs[15], 9.0f);
  EXPECT_EQ(xs[23], 0.0f);
  for (int i = 0; i < 7; ++i) EXPECT_LT(xs[i + 1], xs[i]) << i;
  // Starts at 8, leaving out the pair 7 and 8 where the direction turns.
  for (int i = 8; i < 15; ++i) EXPECT_GT(xs[i + 1], xs[i]) << i;
  for (int i = 16; i < 23; ++i) EXPECT_LT(xs[i + 1], xs[i]) << i;
  EXPECT_EQ(completions, 1);
  Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenTest, KilledSequenceStopsAndANewOneStartsFromWhereItStood) {
  Transform& coins = Make("coins");
  int completions = 0;
  // Builds a new sequence on each call, since a killed one cannot be restarted through its handle.
  auto Shake = [&] {
    Sequence s = Tweens::Sequence();
    s.Append(DOLocalMoveX(coins, -9, 0.125f))
        .Append(DOLocalMoveX(coins, 9, 0.125f))
        .Append(DOLocalMoveX(coins, 0, 0.125f))
        .OnComplete([&] { ++completions; });
    return s;
  };
  Sequence first = Shake();
  // Eight frames finish the first move and four are half of the second: with out-quad, -9 + 18 *
  // 0.75 = 4.5.
  Frames(12);  // in the second move
  ASSERT_TRUE(first.IsPlaying());
  first.Kill();
  const float stood = coins.localPosition().x;
  EXPECT_GT(stood, -9.0f);
  EXPECT_LT(stood, 9.0f);
  Sequence second = Shake();
  // The first of eight frames gives 1 - (7/8)^2 = 0.234 of the way from 4.5 to -9, about 1.34,
  // between the two limits below.
  Frames(1);
  EXPECT_LT(coins.localPosition().x, stood);  // heading left from where it stood, no jump
  EXPECT_GT(coins.localPosition().x, stood - 9.0f);
  Frames(30);
  EXPECT_EQ(coins.localPosition().x, 0.0f);
  EXPECT_EQ(completions, 1);  // only the second one completed
}

TEST_F(TweenTest, JoinOverlapsAndIntervalsCallbacksAndInsertKeepTheirTimes) {
  Transform& t = Make();
  std::vector<std::string> events;
  Sequence s = Tweens::Sequence();
  // The timeline in seconds: moveX and scale 0 to 0.25, interval to 0.5, callback at 0.5, moveY
  // 0.5 to 0.75. InsertCallback takes a time from the start of the sequence, so it can land at
  // 0.125 though it is added last.
  s.Append(DOLocalMoveX(t, 1, 0.25f).OnComplete([&] { events.push_back("moveX"); }))
      .Join(DOScale(t, 2.0f, 0.25f).OnComplete([&] { events.push_back("scale"); }))
      .AppendInterval(0.25f)
      .AppendCallback([&] { events.push_back("callback"); })
      .Append(DOLocalMoveY(t, 1, 0.25f).OnComplete([&] { events.push_back("moveY"); }))
      .InsertCallback(0.125f, [&] { events.push_back("inserted"); })
      .OnComplete([&] { events.push_back("done"); });
  EXPECT_EQ(s.Duration(), 0.75f);

  Frames(8);  // 0.125 s: both joined tweens under way, nothing after them started
  EXPECT_GT(t.localPosition().x, 0.0f);
  EXPECT_GT(t.localScale().x, 1.0f);
  EXPECT_EQ(t.localPosition().y, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"inserted"}));
  Frames(8);
  // Two tweens ending on the same frame call back in the order they were added.
  EXPECT_EQ(events, (std::vector<std::string>{"inserted", "moveX", "scale"}));
  Frames(15);  // the interval holds everything still
  EXPECT_EQ(t.localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(events.size(), 3u);
  Frames(1);  // 0.5 s
  EXPECT_EQ(events.back(), "callback");
  Frames(16);
  EXPECT_EQ(t.localPosition(), Vector3(1, 1, 0));
  // The sequence's own completion comes after that of its last tween, although both fall on the
  // same frame.
  EXPECT_EQ(events,
            (std::vector<std::string>{"inserted", "moveX", "scale", "callback", "moveY", "done"}));
}

TEST_F(TweenTest, LongFrameRunsEveryStepOfASequenceInOrder) {
  Transform& t = Make();
  std::vector<int> order;
  Sequence s = Tweens::Sequence();
  // The callback copies i, which changes and is gone by the time it runs, but refers to order,
  // which outlives the loop.
  for (int i = 0; i < 3; ++i)
    s.Append(DOLocalMoveX(t, float(i + 1), 0.05f).OnComplete([&order, i] { order.push_back(i); }));
  // The three steps take 0.15 s and the frame 0.333 s, so all must start, end and call back within
  // one update.
  Step(1, 1.0 / 3.0);  // one stalled frame, longer than the whole sequence
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(t.localPosition().x, 3.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayFromTheStart) {
  Transform& t = Make();
  int callbacks = 0;
  Sequence s = Tweens::Sequence();
  s.Append(DOLocalMoveX(t, -9, 0.125f))
      .Append(DOLocalMoveX(t, 9, 0.125f))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(2);
  Frames(16);
  EXPECT_EQ(t.localPosition().x, 9.0f);
  // Half way through the first move: -9 * 0.75 = -6.75, inside the limits below.
  Frames(4);  // back in the first move of the second loop, going left from 0
  EXPECT_LT(t.localPosition().x, 0.0f);
  EXPECT_GT(t.localPosition().x, -9.0f);
  Frames(12);
  EXPECT_EQ(t.localPosition().x, 9.0f);
  // The callback sits at the very end of the loop, at 0.25 s, and must still run once for each
  // loop.
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceRefusesTweensItCannotTimeAndSaysSo) {
  Transform& t = Make();
  Tween playing = DOLocalMoveX(t, 1, 1.0f);
  Frames(2);
  Sequence s = Tweens::Sequence();
  s.Append(playing);
  EXPECT_TRUE(log().ContainsSubstring("refused for a tween that has started playing"));
  Tween inner = DOScale(t, 2.0f, 0.25f);
  s.Append(inner);
  s.Append(inner);
  EXPECT_TRUE(log().ContainsSubstring("refused for a tween that belongs to a sequence already"));
  // Neither refusal changed the timeline: the playing tween's 1 s and the second append of inner
  // add nothing.
  EXPECT_EQ(s.Duration(), 0.25f);
  // The call is logged and ignored, so the scale still reaches 2 below, when the sequence has
  // played out.
  inner.Kill();  // the sequence controls it
  EXPECT_TRUE(log().ContainsSubstring("acts on the sequence holding this tween"));
  Frames(16);
  EXPECT_EQ(t.localScale(), Vector3(2.0f));
  s.Append(DOScale(t, 1.0f, 0.25f));  // finished: stale handle, ignored
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensWhileTweensAdvance) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  Tween made;
  // Lasts 1 s, so it is still running when the callback kills it at 0.25 s.
  Tween victim = DOLocalMoveX(b, 1.0f, 1.0f);
  // The kill and the new tween both happen while the system is going through its tweens, so that
  // pass must tolerate removals and additions.
  DOLocalMoveX(a, 1.0f, 0.25f).OnComplete([&] {
    victim.Kill();
    made = DOLocalMoveY(a, 1.0f, 0.25f);
  });
  Frames(16);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(a.localPosition().y, 0.0f);  // made during the pass: starts next frame
  const float bHeld = b.localPosition().x;
  // Exactly the 16 frames the new tween needs, so starting on the next frame costs it no time.
  Frames(16);
  EXPECT_EQ(a.localPosition().y, 1.0f);
  EXPECT_EQ(b.localPosition().x, bHeld);
}

TEST_F(TweenTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  // Throws on every update, yet the tween itself must go on to its end value.
  DOLocalMoveX(a, 1.0f, 0.25f).OnUpdate([] { throw std::runtime_error("boom"); });
  Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f,
             0.1f);
  DOLocalMoveX(b, 1.0f, 0.25f);
  EXPECT_NO_THROW(Frames(16));
  EXPECT_TRUE(log().Contains("Exception in tween callback: boom"));
  // Errors from a getter or setter are logged with different words from those of callbacks, so the
  // two can be told apart.
  EXPECT_TRUE(log().Contains("Exception in tween: bad setter"));
  EXPECT_EQ(a.localPosition().x, 1.0f);
  EXPECT_EQ(b.localPosition().x, 1.0f);
}

TEST_F(TweenTest, GenericTweensDriveAnyValueAndAlphaAlone) {
  float pitch = 1.0f;
  Tween p = Tweens::To([&] { return pitch; }, [&](float v) { pitch = v; }, 0.0f, 0.5f);
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  // The setter receives a whole colour, so the tween has to read the current one at each step and
  // change just its alpha; otherwise the red set half way would be overwritten.
  Tweens::ToAlpha([&] { return color; }, [&](const Color& c) { color = c; }, 0.0f, 0.5f);
  Frames(16);
  EXPECT_NEAR(pitch, 0.25f, 1e-6f);  // out-quad, half way
  color.r = 0.9f;                    // someone else recolours it meanwhile
  Frames(16);
  EXPECT_EQ(pitch, 0.0f);
  EXPECT_EQ(color, Color(0.9f, 0.4f, 0.6f, 0.0f));
  EXPECT_FALSE(p.IsActive());

  int called = 0;
  Tweens::DelayedCall(0.25f, [&] { ++called; });
  Frames(15);
  EXPECT_EQ(called, 0);
  Frames(1);
  EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, RestartReturnsToTheStartValuesAndPlaysAgain) {
  Transform& t = Make();
  int completions = 0;
  Tween tween = DOLocalMoveX(t, 2.0f, 0.5f).OnComplete([&] { ++completions; });
  Frames(16);
  tween.Restart();
  EXPECT_EQ(t.localPosition().x, 0.0f);
  // A full 32 frames are needed again after the restart. Had the first 16 still counted, the tween
  // would have completed within these 31.
  Frames(31);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.localPosition().x, 2.0f);
}

TEST_F(TweenTest, HandlesOutliveTheEngine) {
  Transform& t = Make();
  Tween tween = DOLocalMoveX(t, 2.0f, 0.5f);
  Sequence seq = Tweens::Sequence().Append(DOScale(t, 2.0f, 0.5f));
  // A callback holding its own handle must not keep the tween alive forever (the leak check
  // of the sanitizer build sees it).
  seq.OnComplete([seq] { seq.IsActive(); });
  // With zero duration the tween ends in the first frame, not inside the maker, so the callback
  // attached on the next line is still in time.
  Tween finished = DOScale(t, 3.0f, 0.0f);
  finished.OnComplete([finished] { finished.IsActive(); });
  Frames(4);
  EXPECT_TRUE(finished.IsComplete());
  // This is the fixture's own Restart, not the one on a tween. The handles are kept on purpose,
  // and the calls below must do nothing even though their engine is gone.
  Restart();  // a new engine: the old tweens are gone
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(seq.IsActive());
  tween.Complete();
  seq.Kill(true);
  Frames(4);
}

}  // namespace
}  // namespace engine
