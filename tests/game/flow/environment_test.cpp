// The environment: the stored theme and its wrap, the template built for this opening of the
// game scene with its sky and fog, and the progress widget's two pictures.
#include <memory>

#include "game/flow/environment_controller.h"
#include "game/flow/environment_view.h"
#include "game/flow/level_info_view.h"
#include "platform/media/material.h"
#include "platform/media/render_settings.h"
#include "platform/media/sprite.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace {

// Registers three environment templates that can be told apart by sky, fog and name, then checks
// which one the controller builds from the stored index. The controller picks an index, creates
// the template's view and sets the two pictures; the view applies its own sky and fog on the
// following frame. Tests that change the stored index do so before initialising, since that is
// when it is read. The remaining tests cover wrapping, rebuilding, an index out of range and a
// template that cannot be found.
class EnvironmentTest : public engine::testing::TestWorld {
protected:
  EnvironmentTest() {
    for (int i = 0; i < 3; ++i) {
      auto sky = std::make_shared<engine::Material>();
      skies.push_back(sky);
      // Red rises by 0.1 per environment, so index 2 gives 0.2 and the fog alone shows which view
      // was applied.
      const engine::Color fog{0.1f * i, 0.2f, 0.3f, 1};
      engine::Resources::Add(
          "Prefabs/Environments/Environment" + std::to_string(i),
          std::make_shared<engine::Prefab>("Environment" + std::to_string(i),
                                           [sky, fog](engine::GameObject& go) {
                                             // The sky and the fog are captured by value because
                                             // this runs when the template is built, long after
                                             // the loop variables are gone.
                                             auto& view = go.AddComponent<EnvironmentView>();
                                             view.skybox = sky;
                                             view.fogColor = fog;
                                           }));
      pictures.push_back(engine::Sprite::CreateShape(engine::SpriteShape::Circle, {1, 1, 1, 1}));
    }
  }

  EnvironmentController& MakeController() {
    // Lives until the function returns, so the widget's images and the controller's fields are all
    // set within its scope.
    engine::DeferredWake wake;
    auto& info = engine::GameObject::Create("LevelInfo");
    auto& view = info.AddComponent<LevelInfoView>();
    view.currentLevelImage =
        &engine::GameObject::Create("Current", &info.transform()).AddComponent<engine::Image>();
    view.nextLevelImage =
        &engine::GameObject::Create("Next", &info.transform()).AddComponent<engine::Image>();
    auto& ec = engine::GameObject::Create("Environment").AddComponent<EnvironmentController>();
    ec.environmentImages = pictures;
    ec.levelInfoView = &view;
    // Turned off so that a test can adjust the controller and then call Initialise itself. The
    // test of the automatic start turns it back on before the first frame.
    ec.initialiseOnStart = false;
    return ec;
  }

  std::vector<std::shared_ptr<engine::Material>> skies;
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
};

TEST_F(EnvironmentTest, IncreaseWrapsAtMax) {
  auto& ec = MakeController();
  EXPECT_EQ(EnvironmentController::GetCurrentIndex(), 0);
  // With three environments the step after 2 returns to 0, and the fourth value shows that
  // counting goes on normally after the wrap.
  const int expected[] = {1, 2, 0, 1};
  for (int e : expected) {
    ec.Increase();
    EXPECT_EQ(EnvironmentController::GetCurrentIndex(), e);
  }
}

TEST_F(EnvironmentTest, InitialiseBuildsTheStoredEnvironmentAndShowsThisAndTheNextPicture) {
  struct Case {
    int stored, debugEnv, shown, next;
  };
  // A debugEnv of -1 leaves the stored index in charge, while 2 overrides the stored 0 in the last
  // case. The next picture follows the environment shown, not the stored one: 2 is followed by 0.
  const Case cases[] = {{0, -1, 0, 1}, {1, -1, 1, 2}, {2, -1, 2, 0}, {0, 2, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + " debug " + std::to_string(c.debugEnv));
    engine::Prefs::SetInt("Environment", c.stored);
    // Controllers from earlier cases stay in the scene; they build nothing more by themselves
    // because MakeController turned their automatic start off.
    auto& ec = MakeController();
    ec.debugEnv = c.debugEnv;
    ec.Initialise();
    ASSERT_TRUE(ec.current);
    EXPECT_EQ(ec.current->gameObject().name, "Environment" + std::to_string(c.shown));
    EXPECT_TRUE(ec.current->gameObject().activeInHierarchy());
    EXPECT_EQ(ec.levelInfoView->currentLevelImage->sprite, pictures[c.shown]);
    EXPECT_EQ(ec.levelInfoView->nextLevelImage->sprite, pictures[c.next]);
    Step();  // the environment's own start sets sky and fog
    EXPECT_EQ(engine::RenderSettings::skybox(), skies[c.shown]);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogColor().r, 0.1f * c.shown);
    // Removed, with a frame to take effect, so that the next case starts without an old
    // environment that could still set sky and fog.
    engine::Destroy(ec.current->gameObject());
    Step();
  }
}

TEST_F(EnvironmentTest, TheControllerBuildsItsEnvironmentBeforeTheFirstFrameAndOnlyOnce) {
  engine::Prefs::SetInt("Environment", 1);
  auto& ec = MakeController();
  ec.initialiseOnStart = true;
  Step();
  ASSERT_TRUE(ec.current);
  EXPECT_EQ(ec.current->gameObject().name, "Environment1");
  // This reference turns false once its object is destroyed, which is how the test sees that the
  // first environment was replaced. The count then rules out a leftover second one.
  engine::Ref<EnvironmentView> first = ec.current;
  ec.Initialise();  // wired a second time: replaces, never doubles
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(engine::FindObjectsOfType<EnvironmentView>().size(), 1u);
}

TEST_F(EnvironmentTest, AStoredIndexBeyondTheEnvironmentsFallsBackToTheFirst) {
  // An index out of range is not wrapped: 7 modulo 3 would give Environment1, but the first
  // environment is expected.
  engine::Prefs::SetInt("Environment", 7);
  auto& ec = MakeController();
  ec.Initialise();
  ASSERT_TRUE(ec.current);
  EXPECT_EQ(ec.current->gameObject().name, "Environment0");
  EXPECT_TRUE(log().ContainsSubstring("environment 7 is outside 0..2"));
}

TEST_F(EnvironmentTest, AMissingTemplateIsLoggedAndLeavesNoEnvironment) {
  // Drops the templates the fixture registered, so the lookup for index 0 finds nothing.
  engine::Engine::Current().resources().Clear();
  auto& ec = MakeController();
  ec.Initialise();
  EXPECT_FALSE(ec.current);
  EXPECT_TRUE(log().Contains(
      "EnvironmentController: no environment template at Prefabs/Environments/Environment0"));
  // The progress pictures do not depend on the template, so they are set even when no environment
  // could be built.
  EXPECT_EQ(ec.levelInfoView->currentLevelImage->sprite, pictures[0]);
}

}  // namespace
