// Scene loads behind the loading screen and the back button, driven frame by frame.
#include "game/flow/global_data.h"
#include "game/ui/dialog_outlets.h"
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

// The back button, with the two dialogs stood in for by recording outlets.
class BackTest : public ShellWorld {
protected:
  struct Opened {
    std::string title, details, submit, cancel;
    bool cancelAnimation = true;
    DialogOutlets::Callback onSubmit, onCancel;
  };

  bool popUpOpen = false;
  bool incentiveOpen = false;
  int popUpCloses = 0;
  int incentiveCloses = 0;
  std::vector<Opened> opened;
  const engine::Prefab shop{"ShopPage", [](engine::GameObject&) {}};

  BackTest() {
    extraGame = [this] { switcher->purchaseTemplate = &shop; };
    DialogOutlets::isPopUpOpen = [this] { return popUpOpen; };
    DialogOutlets::closePopUp = [this] { ++popUpCloses; };
    DialogOutlets::isIncentivePopUpOpen = [this] { return incentiveOpen; };
    DialogOutlets::closeIncentivePopUp = [this] { ++incentiveCloses; };
    DialogOutlets::openPopUp = [this](const std::string& t, const std::string& d,
                                      const std::string& s, const std::string& c, bool anim,
                                      DialogOutlets::Callback ok, DialogOutlets::Callback no) {
      opened.push_back({t, d, s, c, anim, std::move(ok), std::move(no)});
    };
    OpenGame();
    RunFor(1.0);
  }

  void ShowShopPage() { ui().currentActivePage = &engine::Instantiate(shop); }
};

TEST_F(BackTest, OutsideAPlayItAsksWhetherToExit) {
  nav().Back();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].title, "");
  EXPECT_EQ(opened[0].details, "ARE YOU SURE YOU WANT TO EXIT??");
  EXPECT_EQ(opened[0].submit, "YES");
  EXPECT_EQ(opened[0].cancel, "NO");
  EXPECT_FALSE(opened[0].cancelAnimation);

  opened[0].onCancel(true);  // "NO" only closes the dialog
  EXPECT_FALSE(engine::Application::quitRequested());
  opened[0].onSubmit(true);  // "YES" quits
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(BackTest, AnOpenDialogIsClosedInsteadOfAskingAgain) {
  popUpOpen = true;
  incentiveOpen = true;  // the general pop-up comes first
  nav().Back();
  EXPECT_EQ(popUpCloses, 1);
  EXPECT_EQ(incentiveCloses, 0);

  popUpOpen = false;
  nav().Back();
  EXPECT_EQ(incentiveCloses, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(nav().isLoading);
}

TEST_F(BackTest, OnTheShopPageItReloadsTheGameSceneEvenDuringAPlay) {
  ShowShopPage();
  GlobalData::isInGamePlay = true;
  nav().Back();
  EXPECT_TRUE(nav().isLoading);
  EXPECT_TRUE(opened.empty());
  RunFor(0.7);
  EXPECT_EQ(gameBuilds, 2);
}

TEST_F(BackTest, DuringAPlayNothingHappens) {
  GlobalData::isInGamePlay = true;
  nav().Back();
  RunFor(1.0);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(popUpCloses + incentiveCloses, 0);
  EXPECT_EQ(gameBuilds, 1);
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(BackTest, WithoutAPopUpTheQuestionIsLoggedNotAsked) {
  DialogOutlets::openPopUp = nullptr;
  nav().Back();
  EXPECT_TRUE(log().Contains("Navigation: no pop-up to ask whether to exit"));
  EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
