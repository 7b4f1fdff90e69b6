// Pooled effects: placed in the world or at the screen point of a world position on the canvas,
// shown or kept hidden, and their particle system started.
#include "game/flow/effect_controller.h"

#include "game/util/object_pool.h"
#include "platform/media/particle_system.h"
#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"
#include "support/test_world.h"

namespace {

// Builds a camera, a canvas and a small pool, then asks the controller for effects and inspects
// the objects it returns. The controller takes an instance from the pool and either leaves it
// under the pool at the world position or moves it under the canvas at the projected point. The
// tests cover both placements and the case where the pool reference is gone.
class EffectTest : public engine::testing::TestWorld {
protected:
  EffectTest() {
    // Stays in scope to the end of the constructor, so it covers every object created and every
    // reference set here.
    engine::DeferredWake wake;
    auto& camGo = engine::GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 5, -10});
    camera = &camGo.AddComponent<engine::Camera>();
    canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    pool = &engine::GameObject::Create("Effects").AddComponent<ObjectPool>();
    // The pool holds a single prefab, which is why every call to Show below passes index 0.
    pool->prefabs = {&sparkle};
    pool->noOfPreloadObjects = 2;
    effects = &engine::GameObject::Create("EffectController").AddComponent<EffectController>();
    effects->pool = pool;
    effects->mainCamera = camera;
    effects->uiCanvas = canvas;
  }

  // Looping and play on awake are both off, so a playing system in the gate test shows that Show
  // started it. As a member with an initialiser, the prefab is already built when the constructor
  // body takes its address.
  engine::Prefab sparkle{"Sparkle", [](engine::GameObject& go) {
                           auto& ps = go.AddComponent<engine::ParticleSystem>();
                           ps.main.loop = false;
                           ps.main.playOnAwake = false;
                         }};
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
  ObjectPool* pool = nullptr;
  EffectController* effects = nullptr;
};

TEST_F(EffectTest, GateEffectShowsAtTheRaisedWorldPositionAndPlays) {
  const engine::Vector3 gate{2, 0, 30};
  // The caller adds the height: the gate at y 0 plus 3 gives the expected y of 3. The last two
  // arguments ask for a visible effect placed in the world, not on the canvas.
  engine::GameObject* fx = effects->Show(gate + engine::Vector3(0, 3, 0), 0, true, false);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name, "Sparkle");
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(fx->transform().position(), engine::Vector3(2, 3, 30));
  EXPECT_EQ(fx->transform().parent(), &pool->transform());
  EXPECT_TRUE(fx->GetComponent<engine::ParticleSystem>()->isPlaying());
  // The next one is another instance while the first is still showing.
  EXPECT_NE(effects->Show(gate, 0, true, false), fx);
}

TEST_F(EffectTest, UIEffectGoesOnTheCanvasAtTheScreenPoint) {
  const engine::Vector3 world{1, 2, 5};
  // The expected point comes from the same camera the controller was given, so the test holds for
  // any screen size. Only x and y are compared.
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  engine::GameObject* fx = effects->Show(world, 0, false, true);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), &canvas->transform());
  EXPECT_NEAR(fx->transform().position().x, screen.x, 1e-3f);
  EXPECT_NEAR(fx->transform().position().y, screen.y, 1e-3f);
  // A hidden effect is still returned, already parented and positioned, so the caller can show it
  // later.
  EXPECT_FALSE(fx->activeSelf());  // defaultShow false
}

TEST_F(EffectTest, WithoutAPoolShowReturnsNothingAndSaysWhy) {
  // Emptying the reference leaves the pool object itself in the scene, so the controller must not
  // go looking for another one. Callers have to expect a null result.
  effects->pool.reset();
  EXPECT_EQ(effects->Show({0, 0, 0}, 0, true, false), nullptr);
  EXPECT_TRUE(log().Contains("EffectController: no effect pool"));
}

}  // namespace
