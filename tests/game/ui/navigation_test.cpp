// Scene loads behind the loading screen and the back button, driven frame by frame.
#include "game/economy/incentive_pop_up.h"
#include "game/flow/global_data.h"
#include "game/scenes/dialogs.h"
#include "game/ui/pop_up.h"
#include "game/ui/ui_button.h"
#include "platform/ui/text.h"
#include "tests/game/ui/shell_world.h"

namespace {

// The loading screen works the same whether the navigation survives the load or comes afresh
// with the new scene.
class NavigationLoadTest : public ShellWorld, public ::testing::WithParamInterface<bool> {
protected:
  NavigationLoadTest() { keepNavigation = GetParam(); }
};

TEST_P(NavigationLoadTest, ReloadFadesThePanelInLoadsThenFadesItOut) {
  OpenGame();
  RunFor(1.0);  // the first scene's own close has run
  ASSERT_FALSE(nav().isLoading);
  ASSERT_FALSE(loadingCanvas->activeSelf());

  nav().LoadScene(0, true, 0);
  EXPECT_TRUE(nav().isLoading);
  EXPECT_TRUE(loadingCanvas->activeSelf());
  EXPECT_GT(panelAlpha(), 0.0f);
  EXPECT_LT(panelAlpha(), 0.1f);

  // Fade-in over loadingTime (0.6 s): the panel only darkens, and the scene is not reloaded
  // before it is fully covered.
  float last = panelAlpha();
  for (int frame = 0; frame < 34; ++frame) {
    Step();
    EXPECT_GE(panelAlpha(), last);
    last = panelAlpha();
  }
  EXPECT_EQ(gameBuilds, 1);
  EXPECT_GT(panelAlpha(), 0.9f);
  EXPECT_EQ(loadingPanel->color.r, kPanelColor.r);  // only the alpha fades
  EXPECT_EQ(loadingPanel->color.b, kPanelColor.b);

  ASSERT_TRUE(RunUntil([&] { return gameBuilds == 2; }, 0.2));
  EXPECT_TRUE(nav().isLoading);
  EXPECT_TRUE(loadingCanvas->activeSelf());
  EXPECT_GT(panelAlpha(), 0.9f);

  // Fade-out over another 0.6 s, then the loading screen closes.
  RunFor(0.3);
  EXPECT_GT(panelAlpha(), 0.3f);
  EXPECT_LT(panelAlpha(), 0.7f);
  EXPECT_TRUE(nav().isLoading);
  RunFor(0.35);
  EXPECT_EQ(panelAlpha(), 0.0f);
  EXPECT_FALSE(loadingCanvas->activeSelf());
  EXPECT_FALSE(nav().isLoading);
  EXPECT_EQ(gameBuilds, 2);
}

TEST_P(NavigationLoadTest, RequestsDuringTheFadesAreDropped) {
  OpenGame();
  RunFor(1.0);
  nav().LoadScene(0, true, 0);
  RunFor(0.2);
  nav().LoadScene(0, true, 0);  // a second press of home during the fade-in
  nav().LoadScene(2, true, 0);
  ASSERT_TRUE(RunUntil([&] { return gameBuilds == 2; }, 1.0));
  RunFor(0.2);
  nav().LoadScene(2, true, 0);  // during the fade-out of the new scene
  RunFor(2.0);
  EXPECT_EQ(gameBuilds, 2);
  EXPECT_EQ(standBuilds, 0);
  EXPECT_FALSE(nav().isLoading);

  nav().LoadScene(2, true, 0);  // idle again: taken
  RunFor(1.0);
  EXPECT_EQ(standBuilds, 1);
}

INSTANTIATE_TEST_SUITE_P(LoadingScreen, NavigationLoadTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Kept" : "Fresh"; });

class NavigationTest : public ShellWorld {};

TEST_F(NavigationTest, TheDelayWaitsInGameTimeAfterTheFadeIn) {
  OpenGame();
  RunFor(1.0);
  nav().LoadScene(2, true, 0.5f);
  RunFor(0.62 + 0.4);
  EXPECT_EQ(standBuilds, 0);
  RunFor(0.2);
  EXPECT_EQ(standBuilds, 1);
}

TEST_F(NavigationTest, WithoutAnimationTheLoadIsImmediateAndTheCloseClearsTheFlag) {
  OpenGame();
  RunFor(1.0);
  nav().LoadScene(2, false, 0);
  EXPECT_TRUE(nav().isLoading);
  EXPECT_FALSE(loadingCanvas->activeSelf());
  Step();
  EXPECT_EQ(standBuilds, 1);
  RunFor(0.7);
  EXPECT_FALSE(nav().isLoading);
  EXPECT_EQ(nav().GetCurrentSceneIndex(), 2);
}

TEST_F(NavigationTest, WithoutAutoHideThePanelStaysUntilEndLoad) {
  OpenGame();
  RunFor(1.0);
  nav().autoHideLoadingPanel = false;
  nav().LoadScene(0, true, 0);
  RunFor(2.0);
  EXPECT_EQ(gameBuilds, 2);
  EXPECT_EQ(panelAlpha(), 1.0f);
  EXPECT_TRUE(nav().isLoading);

  nav().EndLoad();
  RunFor(0.65);
  EXPECT_EQ(panelAlpha(), 0.0f);
  EXPECT_FALSE(loadingCanvas->activeSelf());
  EXPECT_FALSE(nav().isLoading);
}

TEST_F(NavigationTest, ALevelOpenedOnTopDoesNotCloseTheLoadingScreen) {
  engine::SceneManager::Register("Level 0", [](engine::Scene&) {});
  OpenGame();
  RunFor(1.0);
  engine::SceneManager::LoadSceneAdditive("Level 0");
  Step();
  ASSERT_NE(engine::SceneManager::GetSceneByName("Level 0"), nullptr);
  EXPECT_FALSE(nav().isLoading);
  nav().LoadScene(2, true, 0);  // taken at once: no close of the screen runs
  RunFor(1.0);
  EXPECT_EQ(standBuilds, 1);
}

TEST_F(NavigationTest, TheFirstLiveInstanceIsPublishedAndADestroyedOneCountsAsNone) {
  OpenGame();
  Navigation* first = &nav();
  engine::GameObject& second = engine::GameObject::Create("Navigation2");
  second.AddComponent<Navigation>();
  EXPECT_EQ(Navigation::Instance->get(), first);

  engine::Destroy(first->gameObject());
  Step();
  engine::GameObject::Create("Navigation3").AddComponent<Navigation>();
  ASSERT_NE(Navigation::Instance->get(), nullptr);
  EXPECT_EQ(Navigation::Instance->get()->gameObject().name, "Navigation3");
}

// The back button, with the game scene's real dialogs.
class BackTest : public ShellWorld {
protected:
  const engine::Prefab shop{"ShopPage", [](engine::GameObject&) {}};

  BackTest() {
    extraGame = [this] {
      switcher->purchaseTemplate = &shop;
      BuildDialogs(engine::GameObject::Create("Commands").AddComponent<UIButton>());
    };
    OpenGame();
    RunFor(1.0);
  }

  static PopUp& popUp() { return *PopUp::Instance->get(); }
  static IncentivePopUp& reward() { return *IncentivePopUp::Instance->get(); }
  static bool Shows(const engine::Ref<engine::Canvas>& layer) {
    return layer->gameObject().activeSelf();
  }
  bool AsksToExit() const {
    return popUp().isOpen && popUp().detailsTextValue->text == "ARE YOU SURE YOU WANT TO EXIT??";
  }
  void ShowShopPage() { ui().currentActivePage = &engine::Instantiate(shop); }
};

// The five cases, first match wins: an open dialog, an open reward dialog, the shop page, a
// running play, and otherwise the exit question.
TEST_F(BackTest, TheFiveCasesInOrder) {
  // 5: the exit question, animated, "YES" and "NO".
  nav().Back();
  EXPECT_TRUE(Shows(popUp().canvas));
  EXPECT_FALSE(popUp().cancelAnimation);
  RunFor(0.25);
  ASSERT_TRUE(AsksToExit());
  EXPECT_EQ(popUp().titleTextValue->text, "");
  EXPECT_EQ(popUp().submitTextValue->text, "YES");
  EXPECT_EQ(popUp().cancelTextValue->text, "NO");

  // 1: with the question open, back closes it instead of asking again; the reward dialog open
  // beneath it is left for the next press.
  reward().Open("", "50 COINS!", "OK", false, nullptr);
  RunFor(0.25);
  nav().Back();
  RunFor(0.45);
  EXPECT_FALSE(popUp().isOpen);
  EXPECT_FALSE(Shows(popUp().canvas));
  EXPECT_TRUE(reward().isOpen);

  // 2: the reward dialog is closed with its animated close.
  nav().Back();
  EXPECT_TRUE(reward().isOpen);  // still closing
  RunFor(0.45);
  EXPECT_FALSE(reward().isOpen);
  EXPECT_FALSE(Shows(reward().canvas));
  EXPECT_FALSE(popUp().isOpen);

  // 4: during a play nothing happens.
  GlobalData::isInGamePlay = true;
  nav().Back();
  RunFor(1.0);
  EXPECT_FALSE(Shows(popUp().canvas));
  EXPECT_FALSE(nav().isLoading);
  EXPECT_EQ(gameBuilds, 1);

  // 3: on the shop page it reloads the game scene, even during a play.
  ShowShopPage();
  nav().Back();
  EXPECT_TRUE(nav().isLoading);
  EXPECT_FALSE(Shows(popUp().canvas));
  RunFor(0.7);
  EXPECT_EQ(gameBuilds, 2);
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(BackTest, NoInTheExitQuestionOnlyClosesItAndYesQuits) {
  nav().Back();
  RunFor(0.25);
  ASSERT_TRUE(AsksToExit());
  Tap(*popUp().cancel);  // "NO"
  RunFor(0.45);
  EXPECT_FALSE(popUp().isOpen);
  EXPECT_FALSE(Shows(popUp().canvas));
  EXPECT_FALSE(engine::Application::quitRequested());

  nav().Back();
  RunFor(0.25);
  ASSERT_TRUE(AsksToExit());
  Tap(*popUp().submit);  // "YES": the game quits once the dialog has gone
  EXPECT_FALSE(engine::Application::quitRequested());
  RunFor(0.45);
  EXPECT_FALSE(Shows(popUp().canvas));
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(BackTest, WithoutAPopUpTheQuestionIsLoggedNotAsked) {
  engine::Destroy(popUp().gameObject());
  Step();
  nav().Back();
  EXPECT_TRUE(log().Contains("Navigation: no pop-up to ask whether to exit"));
  EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
