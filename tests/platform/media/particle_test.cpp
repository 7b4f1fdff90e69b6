// Particle systems as the effects use them: one-shot systems that end by themselves, looping ones
// stopped by the game, bursts, the start settings carried by each particle, children playing with
// their parent, and pooled effects that restart cleanly when switched on again.
#include <memory>

#include "platform/media/particle_system.h"
#include "support/test_world.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 64.0;

class ParticleTest : public testing::TestWorld {
protected:
  // Built inactive and switched on, as a scene builder sets fields before the system wakes.
  ParticleSystem& MakeSystem(const std::string& name = "Confetti", Transform* parent = nullptr,
                             bool loop = false) {
    GameObject& go = GameObject::Create(name, parent, false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.main.duration = 1.0f;
    ps.main.loop = loop;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 20.0f;
    ps.randomSeed = 42;
    go.SetActive(true);
    return ps;
  }
};

TEST_F(ParticleTest, ANonLoopingSystemStopsAfterItsDurationAndTheLastLifetime) {
  ParticleSystem& ps = MakeSystem();
  ASSERT_TRUE(ps.isPlaying());
  RunFor(0.5, kFrame);
  EXPECT_TRUE(ps.isEmitting());
  EXPECT_NEAR(ps.particleCount(), 10, 1);  // 20 per second, each living 0.5 s

  RunFor(0.75, kFrame);  // past the duration: no more emission, the last ones still fly
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_GT(ps.particleCount(), 0);

  RunFor(0.3, kFrame);  // 1.55 s: the last particle, born at 1.0 s, is gone
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, StartSettingsAreGivenToEveryEmittedParticle) {
  ParticleSystem& ps = MakeSystem();
  const Color gold{1.0f, 0.8f, 0.1f, 0.9f};
  ps.main.startColor = gold;
  ps.main.startSize = 0.25f;
  ps.main.startSpeed = 3.0f;
  ps.Emit(5);
  ASSERT_EQ(ps.particleCount(), 5);
  for (const Particle& p : ps.particles()) {
    EXPECT_EQ(p.color, gold);
    EXPECT_FLOAT_EQ(p.size, 0.25f);
    EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
  }

  // A colour between two bounds stays between them.
  const Color a{0.0f, 0.2f, 0.4f, 1.0f};
  const Color b{1.0f, 0.6f, 0.4f, 0.5f};
  ps.Clear();
  ps.main.startColor = MinMax<Color>(a, b);
  ps.Emit(50);
  for (const Particle& p : ps.particles())
    for (int c = 0; c < 4; ++c) {
      EXPECT_GE(p.color[c], std::min(a[c], b[c]) - 1e-6f);
      EXPECT_LE(p.color[c], std::max(a[c], b[c]) + 1e-6f);
    }
}

TEST_F(ParticleTest, StopEndsEmissionAndTheSystemCountsAsStoppedOnceItsParticlesHaveDied) {
  ParticleSystem& ps = MakeSystem("Trail", nullptr, /*loop=*/true);
  RunFor(3.0, kFrame);
  EXPECT_TRUE(ps.isPlaying());  // a loop goes on past its duration
  EXPECT_GT(ps.particleCount(), 0);

  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isStopped());  // its particles fade out first
  RunFor(0.5, kFrame);
  EXPECT_TRUE(ps.isStopped());

  ps.Play();
  RunFor(0.25, kFrame);
  ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps.isStopped());
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, BurstsEmitAtTheirTimeUpToTheParticleLimit) {
  ParticleSystem& ps = MakeSystem("Coins");
  ps.emission.rateOverTime = 0.0f;
  ps.emission.bursts = {ParticleBurst{0.0f, 30}, ParticleBurst{0.5f, 10}};
  ps.main.maxParticles = 35;
  Step(1, kFrame);
  EXPECT_EQ(ps.particleCount(), 30);
  RunFor(0.5, kFrame);  // the first lot died at 0.5 s just as the second burst came
  EXPECT_EQ(ps.particleCount(), 10);

  ps.Emit(100);
  EXPECT_EQ(ps.particleCount(), 35);
}

TEST_F(ParticleTest, ParticlesFlyAndFallUnderTheGravityModifier) {
  ParticleSystem& ps = MakeSystem("Spark");
  ps.emission.rateOverTime = 0.0f;
  ps.shape.shapeType = ParticleShapeType::Point;
  ps.main.startSpeed = 2.0f;  // along +Z
  ps.main.gravityModifier = 1.0f;
  ps.main.startLifetime = 5.0f;
  ps.Emit(1);
  RunFor(0.5, kFrame);
  const Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  EXPECT_LT(p.position.y, -1.0f);

  const Vector3 held = p.position;
  ps.Pause();
  RunFor(0.5, kFrame);
  EXPECT_EQ(ps.particles()[0].position, held);
  ps.Play();  // resumes
  Step(1, kFrame);
  EXPECT_NE(ps.particles()[0].position, held);
}

TEST_F(ParticleTest, ChildrenPlayStopAndClearWithTheirParent) {
  ParticleSystem& parent = MakeSystem("Celebration");
  ParticleSystem& child = MakeSystem("Sparks", &parent.transform());
  parent.main.playOnAwake = child.main.playOnAwake = false;
  parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  ASSERT_TRUE(child.isStopped());

  parent.Play(/*withChildren=*/false);
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(child.isPlaying());
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  RunFor(0.25, kFrame);
  EXPECT_GT(child.particleCount(), 0);
  EXPECT_TRUE(parent.IsAlive());

  parent.Clear();
  EXPECT_EQ(child.particleCount(), 0);
  parent.Stop();
  EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleTest, APooledEffectRestartsCleanWhenSwitchedOnAgain) {
  ParticleSystem& ps = MakeSystem("GateEffect");
  RunFor(0.5, kFrame);
  ASSERT_GT(ps.particleCount(), 0);
  ps.gameObject().SetActive(false);
  EXPECT_TRUE(ps.isStopped());
  EXPECT_EQ(ps.particleCount(), 0);

  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FLOAT_EQ(ps.time(), 0.0f);

  // With a stop action the effect switches itself off once it has ended.
  ps.main.stopAction = ParticleStopAction::Disable;
  RunFor(2.0, kFrame);
  EXPECT_FALSE(ps.gameObject().activeSelf());
}

TEST_F(ParticleTest, LocalParticlesFollowTheSystemAndWorldOnesStayBehind) {
  for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
    ParticleSystem& ps = MakeSystem("Smoke");
    ps.main.simulationSpace = space;
    ps.main.startSpeed = 0.0f;
    ps.shape.enabled = false;
    ps.Clear();
    ps.Emit(1);
    ps.transform().SetPosition({5, 0, 0});
    const Vector3 at = ps.WorldPosition(ps.particles()[0]);
    EXPECT_FLOAT_EQ(at.x, space == ParticleSimulationSpace::Local ? 5.0f : 0.0f);
    Destroy(ps.gameObject());
  }
}

}  // namespace
}  // namespace engine
