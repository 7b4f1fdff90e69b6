// Particle systems as the effects use them: one-shot systems that end by themselves, looping ones
// stopped by the game, bursts, the start settings carried by each particle, children playing with
// their parent, and pooled effects that restart cleanly when switched on again.
#include <functional>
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

// Deaths are taken out by moving the last particle into the gap; the survivors' order is what a
// renderer draws, so it must stay the one that ageing them one by one gives.
TEST_F(ParticleTest, DeadParticlesAreReplacedByTheLastInOrder) {
  ParticleSystem& ps = MakeSystem();
  ps.emission.rateOverTime = 0.0f;
  ps.main.startLifetime = MinMax<float>(0.05f, 0.6f);
  ps.main.startSize = MinMax<float>(0.1f, 1.0f);
  ps.Emit(40);
  // Distinct sizes tell the particles apart.
  std::vector<float> ids;
  for (const Particle& p : ps.particles()) ids.push_back(p.startSize);
  std::vector<std::pair<float, float>> model;  // (remaining lifetime, id)
  for (std::size_t i = 0; i < ids.size(); ++i)
    model.emplace_back(ps.particles()[i].remainingLifetime, ids[i]);
  constexpr float dt = 1.0f / 30.0f;
  for (int frame = 0; frame < 24; ++frame) {
    for (std::size_t i = 0; i < model.size();) {
      model[i].first -= dt;
      if (model[i].first <= 0.0f) {
        model[i] = model.back();
        model.pop_back();
        continue;
      }
      ++i;
    }
    ps.Simulate(dt);
    const auto live = ps.particles();
    ASSERT_EQ(live.size(), model.size()) << "frame " << frame;
    for (std::size_t i = 0; i < model.size(); ++i) {
      EXPECT_EQ(live[i].startSize, model[i].second) << "frame " << frame << " slot " << i;
      EXPECT_EQ(live[i].remainingLifetime, model[i].first) << "frame " << frame << " slot " << i;
    }
  }
  EXPECT_TRUE(model.empty());
}

// Motion and looks are applied when read: a system read only now and then shows, at each read,
// exactly what a twin read every frame (as the window's renderer does) shows, whatever happened
// in between.
TEST_F(ParticleTest, ASystemReadNowAndThenShowsWhatOneReadEveryFrameShows) {
  using Change = std::function<void(ParticleSystem&, int frame)>;
  struct Case {
    const char* name;
    std::function<void(ParticleSystem&)> setUp;
    Change change;  // every frame, to both twins
    int frames = 240;
  };
  const Case cases[] = {
      {"a burst falling in world space",
       [](ParticleSystem& ps) {
         ps.main.simulationSpace = ParticleSimulationSpace::World;
         ps.main.gravityModifier = 0.7f;
         ps.emission.bursts = {{0.0f, 30}};
       },
       nullptr},
      {"local space under a turning, moving parent",
       [](ParticleSystem& ps) {
         ps.main.gravityModifier = 1.0f;
         ps.main.startLifetime = MinMax<float>(0.3f, 1.2f);
       },
       [](ParticleSystem& ps, int frame) {
         Transform& parent = *ps.transform().parent();
         parent.SetRotation(Euler(0.0f, 3.0f * frame, 1.5f * frame));
         parent.SetPosition({0.01f * frame, 0, 0});
       }},
      {"colour and size over lifetime",
       [](ParticleSystem& ps) {
         ps.colorOverLifetime.enabled = true;
         ps.colorOverLifetime.end = {0.2f, 0.4f, 1.0f, 0.0f};
         ps.sizeOverLifetime.enabled = true;
         ps.sizeOverLifetime.end = 0.3f;
       },
       nullptr},
      {"looks switched off, changed and on again while flying",
       [](ParticleSystem& ps) { ps.main.startLifetime = 2.0f; },
       [](ParticleSystem& ps, int frame) {
         ps.colorOverLifetime.enabled = frame < 20 || frame >= 45;
         ps.sizeOverLifetime.enabled = frame >= 30 && frame < 70;
         if (frame == 50) ps.colorOverLifetime.end = {1, 0, 0, 0.5f};
       }},
      {"paused, stopped, emitted by hand and slowed down",
       [](ParticleSystem& ps) {
         ps.main.gravityModifier = 0.4f;
         ps.main.startLifetime = 1.5f;
       },
       [](ParticleSystem& ps, int frame) {
         if (frame == 15) ps.Pause();
         if (frame == 25) ps.Play();
         if (frame == 33) ps.Emit(7);
         if (frame == 40) ps.main.simulationSpeed = 0.5f;
         if (frame == 48) ps.Stop();
       }},
      {"a long-lived looping system over more frames than the kept steps",
       [](ParticleSystem& ps) {
         ps.main.loop = true;
         ps.main.startLifetime = 30.0f;
         ps.main.gravityModifier = 0.1f;
         ps.emission.rateOverTime = 3.0f;
       },
       nullptr, 1300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = GameObject::Create("Parent");
    ParticleSystem& everyFrame = MakeSystem("Read every frame", &parent.transform());
    ParticleSystem& nowAndThen = MakeSystem("Read now and then", &parent.transform());
    for (ParticleSystem* ps : {&everyFrame, &nowAndThen}) {
      c.setUp(*ps);
      ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
      ps->Play(false);
    }
    for (int frame = 0; frame < c.frames; ++frame) {
      if (c.change) {
        c.change(everyFrame, frame);
        c.change(nowAndThen, frame);
      }
      Step(1, kFrame);
      (void)everyFrame.particles();
      ASSERT_EQ(nowAndThen.particleCount(), everyFrame.particleCount()) << "frame " << frame;
      ASSERT_EQ(nowAndThen.isStopped(), everyFrame.isStopped()) << "frame " << frame;
      if (frame % 37 != 36 && frame != c.frames - 1) continue;
      const auto a = everyFrame.particles();
      const auto b = nowAndThen.particles();
      for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(b[i].position, a[i].position) << "frame " << frame << ", particle " << i;
        ASSERT_EQ(b[i].velocity, a[i].velocity) << "frame " << frame << ", particle " << i;
        ASSERT_EQ(b[i].color, a[i].color) << "frame " << frame << ", particle " << i;
        ASSERT_EQ(b[i].size, a[i].size) << "frame " << frame << ", particle " << i;
        ASSERT_EQ(b[i].remainingLifetime, a[i].remainingLifetime) << "frame " << frame;
      }
    }
    Destroy(parent);
    Step();
  }
}

}  // namespace
}  // namespace engine
