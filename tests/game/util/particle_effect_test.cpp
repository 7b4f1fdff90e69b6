// Particle helpers that return their object to the pool once their systems have stopped, and the
// celebration's timed bursts.
#include "game/util/particle_effect.h"

#include "game/util/celebration_particle_system.h"
#include "platform/media/particle_system.h"
#include "support/test_world.h"

namespace {

class ParticleHelpersTest : public engine::testing::TestWorld {};

// A short one-off effect whose particles die almost at once, so it stops right after duration.
void Quick(engine::ParticleSystem& ps, float duration) {
  ps.main.duration = duration;
  ps.main.loop = false;
  ps.main.playOnAwake = false;
  ps.main.startLifetime = 0.02f;
}

TEST_F(ParticleHelpersTest, ParticleEffectPlaysAtStartAndSwitchesOffWhenDone) {
  auto& go = engine::GameObject::Create("Hit");
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  Quick(ps, 0.5f);
  go.AddComponent<ParticleEffect>();
  Step();
  EXPECT_TRUE(ps.isPlaying());
  RunFor(0.3);
  EXPECT_TRUE(go.activeSelf());
  RunFor(0.4);
  EXPECT_FALSE(go.activeSelf());
}

TEST_F(ParticleHelpersTest, ParticleEffectsWaitForEverySystem) {
  engine::GameObject* go = nullptr;
  std::vector<engine::ParticleSystem*> systems;
  {
    engine::DeferredWake wake;
    go = &engine::GameObject::Create("Burst", nullptr, false);
    auto& fx = go->AddComponent<ParticleEffects>();
    for (float d : {0.2f, 0.6f}) {
      auto& ps =
          engine::GameObject::Create("ps", &go->transform()).AddComponent<engine::ParticleSystem>();
      Quick(ps, d);
      systems.push_back(&ps);
      fx.ps.push_back(&ps);
    }
  }
  go->SetActive(true);  // plays both
  EXPECT_TRUE(systems[0]->isPlaying());
  EXPECT_TRUE(systems[1]->isPlaying());
  RunFor(0.4);
  EXPECT_TRUE(go->activeSelf());  // one is still playing
  RunFor(0.4);
  EXPECT_FALSE(go->activeSelf());
  go->SetActive(true);  // reused: plays again
  EXPECT_TRUE(systems[1]->isPlaying());
}

TEST_F(ParticleHelpersTest, CelebrationFiresABurstEveryIntervalThenStopsAfterDisable) {
  CelebrationParticleSystem* cel = nullptr;
  std::vector<engine::ParticleSystem*> bursts;
  {
    engine::DeferredWake wake;
    auto& go = engine::GameObject::Create("Celebration");
    cel = &go.AddComponent<CelebrationParticleSystem>();
    cel->maxWaitForNextParticle = 0.5f;
    for (int i = 0; i < 3; ++i) {
      auto& child = engine::GameObject::Create("Burst" + std::to_string(i), &go.transform(), false);
      auto& ps = child.AddComponent<engine::ParticleSystem>();
      Quick(ps, 0.8f);
      bursts.push_back(&ps);
      cel->particleSystems.push_back(&ps);
    }
  }
  auto active = [&] {
    int n = 0;
    for (auto* b : bursts) n += b->gameObject().activeSelf();
    return n;
  };
  RunFor(0.45);
  EXPECT_EQ(active(), 0);
  RunFor(0.15);  // about half a second in: the first burst
  EXPECT_EQ(active(), 1);
  const engine::Vector3 p = bursts[0]->transform().localPosition();
  EXPECT_GE(p.x, -1.0f);
  EXPECT_LE(p.x, 1.0f);
  EXPECT_GE(p.y, 0.0f);
  EXPECT_LE(p.y, 2.0f);
  EXPECT_EQ(p.z, 0.0f);
  RunFor(0.5);
  EXPECT_EQ(active(), 2);
  RunFor(0.5);  // the first has ended (0.8 s) and its object took the third burst
  EXPECT_EQ(active(), 2);

  cel->Disable();
  RunFor(0.7);
  EXPECT_LE(active(), 1);
  RunFor(0.6);
  EXPECT_EQ(active(), 0);
  EXPECT_FALSE(cel->gameObject().activeSelf());
}

}  // namespace
