// Slow motion and the way back, in real time: the pause, the ramp, a restart during the ramp,
// and a recovery cut short by switching the manager off.
#include "game/util/time_manager.h"

#include "platform/core/core.h"
#include "support/test_world.h"

namespace {

using engine::Time;

constexpr double kFrame = 1.0 / 60.0;

class TimeManagerTest : public engine::testing::TestWorld {
protected:
  TimeManager& manager = engine::GameObject::Create("Time").AddComponent<TimeManager>();
};

TEST_F(TimeManagerTest, SlowPhaseThenALinearRampInRealTimeBackToNormal) {
  manager.DoSlowmotion(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);

  // The pause is 0.2 s of real time, although game time crawls at a twentieth.
  Step(11, kFrame);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);

  // Past the pause: the first ramp step restores the physics step at once, the scale climbs.
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  float previous = Time::timeScale();
  EXPECT_GT(previous, 0.05f);
  EXPECT_LT(previous, 0.15f);
  int rampFrames = 1;
  while (Time::timeScale() < 1.0f && rampFrames < 100) {
    Step(1, kFrame);
    ++rampFrames;
    // Each frame adds the same share: 0.95 x (1/60) / 0.4.
    const float rise = Time::timeScale() - previous;
    if (Time::timeScale() < 1.0f) {
      EXPECT_NEAR(rise, 0.95f / 24.0f, 1e-4f);
    }
    previous = Time::timeScale();
  }
  EXPECT_EQ(Time::timeScale(), 1.0f);  // exactly, on the last step
  EXPECT_NEAR(rampFrames, 24, 1);      // 0.4 s at 60 frames a second
  Step(30, kFrame);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeManagerTest, SlowMotionAgainDuringTheRampStartsOverWithTheFullPause) {
  manager.DoSlowmotion(true);
  RunFor(0.4, kFrame);  // halfway up the ramp
  ASSERT_GT(Time::timeScale(), 0.3f);
  ASSERT_LT(Time::timeScale(), 0.8f);

  manager.DoSlowmotion(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  Step(11, kFrame);  // the cancelled ramp must not go on raising it
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
  RunFor(0.7, kFrame);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeManagerTest, WithoutAutoOffItStaysSlowUntilStopped) {
  manager.slowdownFactor = 0.25f;
  manager.DoSlowmotion(false);
  RunFor(3.0, kFrame);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.005f);

  manager.StopSlowmotion();
  RunFor(0.15, kFrame);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  RunFor(0.5, kFrame);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // At normal speed a stop keeps normal speed.
  manager.StopSlowmotion();
  RunFor(0.7, kFrame);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeManagerTest, SwitchedOffMidRampTheGameStaysAtTheScaleReached) {
  manager.DoSlowmotion(true);
  RunFor(0.4, kFrame);
  const float reached = Time::timeScale();
  ASSERT_GT(reached, 0.05f);
  ASSERT_LT(reached, 1.0f);
  manager.gameObject().SetActive(false);
  RunFor(1.0, kFrame);
  EXPECT_FLOAT_EQ(Time::timeScale(), reached);
}

TEST_F(TimeManagerTest, TheFirstManagerIsPublishedAndALaterOneIsNot) {
  auto& second = engine::GameObject::Create("Time 2").AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::Instance->get(), &manager);
  EXPECT_TRUE(second.IsAlive());
}

}  // namespace
