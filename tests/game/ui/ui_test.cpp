// The page switcher and the page protocol: the panel fade, the order in which the old page is
// asked, destroyed and replaced, and how the new page is placed.
#include <memory>

#include "game/ui/loader_service.h"
#include "tests/game/ui/shell_world.h"

namespace {

// A page component that takes part in the protocol; it can hold back its report.
class PageProbe final : public engine::Behaviour, public PageListener {
public:
  bool holdReport = false;
  int enables = 0;
  int disablings = 0;
  Finished pending;

  void OnUIEnable() override { ++enables; }
  void OnUIDisabling(const Finished& isFinished) override {
    ++disablings;
    if (holdReport)
      pending = isFinished;
    else
      isFinished(true);
  }
};

// A stretched page whose template sits inset from the canvas edges.
void BuildPage(engine::GameObject& root, int probes) {
  engine::RectTransform& rt = engine::RectTransform::Of(root);
  rt.Stretch();
  rt.SetOffsetMin({40, 30});
  rt.SetOffsetMax({-40, -30});
  for (int i = 0; i < probes; ++i) root.AddComponent<PageProbe>();
}

class UISwitcherTest : public ShellWorld {
protected:
  const engine::Prefab menu{"MenuPage", [](engine::GameObject& g) { BuildPage(g, 1); }};
  const engine::Prefab shop{"ShopPage", [](engine::GameObject& g) { BuildPage(g, 1); }};
  const engine::Prefab twoPart{"TwoPartPage", [](engine::GameObject& g) { BuildPage(g, 2); }};
  const engine::Prefab bare{"BarePage", [](engine::GameObject& g) { BuildPage(g, 0); }};
  engine::Ref<engine::GameObject> menuPage;

  UISwitcherTest() {
    extraGame = [this] {
      menuPage = &engine::Instantiate(menu, &pageCanvas->transform());
      switcher->currentActivePage = menuPage;
      switcher->menuTemplate = &menu;
      switcher->purchaseTemplate = &shop;
      switcher->pages = {&menu, &shop, &twoPart, &bare};
    };
    OpenGame();
    Step();  // the starting page's first frame
  }

  PageProbe& probe(const engine::Ref<engine::GameObject>& page, int i = 0) {
    return *page->GetComponents<PageProbe>()[static_cast<std::size_t>(i)];
  }
  engine::GameObject& current() { return *ui().currentActivePage; }
  int pagesUnderCanvas() {
    int n = 0;
    for (const auto& child : pageCanvas->children())
      if (child->IsAlive() && child->GetComponent<UIPage>()) ++n;
    return n;
  }
};

TEST_F(UISwitcherTest, TheStartingPageTakesPartInTheProtocol) {
  ASSERT_NE(menuPage->GetComponent<UIPage>(), nullptr);
  EXPECT_EQ(probe(menuPage).enables, 1);
  EXPECT_TRUE(ui().IsCurrentPage(&menu));
  EXPECT_FALSE(ui().IsCurrentPage(&shop));
}

TEST_F(UISwitcherTest, ShowCoversTheSwitchThenPlacesTheNewPageAndClearsThePanel) {
  ui().Show(&shop, true, true);
  EXPECT_TRUE(ui().isLoading);
  EXPECT_TRUE(pagePanel->gameObject().activeSelf());
  EXPECT_GT(pagePanel->color.a, 0.0f);

  // The old page is asked only once the panel covers the screen (0.2 s).
  RunFor(0.15);
  EXPECT_EQ(probe(menuPage).disablings, 0);
  EXPECT_LT(pagePanel->color.a, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return !ui().isLoading; }, 0.2));
  EXPECT_GT(pagePanel->color.a, 0.9f);  // covered; clearing has just begun
  EXPECT_FALSE(menuPage);               // destroyed when it reported

  engine::GameObject& page = current();
  EXPECT_EQ(page.name, "ShopPage");
  EXPECT_EQ(page.transform().parent(), &pageCanvas->transform());
  EXPECT_NE(page.GetComponent<UIPage>(), nullptr);
  EXPECT_EQ(page.transform().localPosition(), engine::Vector3(0, 0, 0));
  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect canvasRect = engine::RectTransform::Of(*pageCanvas).ScreenRect();
  EXPECT_EQ(engine::RectTransform::Of(page).ScreenRect(), canvasRect);
  EXPECT_EQ(ui().previousActivePage, &menu);
  EXPECT_EQ(pagesUnderCanvas(), 1);

  // The panel fades back out over 0.2 s and goes off; the new page has had its first frame.
  EXPECT_TRUE(pagePanel->gameObject().activeSelf());
  RunFor(0.25);
  EXPECT_EQ(pagePanel->color.a, 0.0f);
  EXPECT_FALSE(pagePanel->gameObject().activeSelf());
  EXPECT_EQ(probe(ui().currentActivePage).enables, 1);
}

TEST_F(UISwitcherTest, ASwitchRequestedDuringASwitchIsIgnored) {
  ui().Show(&shop, true, true);
  RunFor(0.1);
  ui().Show(&twoPart, true, true);
  RunFor(1.0);
  EXPECT_EQ(current().name, "ShopPage");
  EXPECT_EQ(pagesUnderCanvas(), 1);

  ui().Show(&twoPart, true, false);  // idle again: taken
  RunFor(0.5);
  EXPECT_EQ(current().name, "TwoPartPage");
  EXPECT_EQ(ui().previousActivePage, &shop);
}

TEST_F(UISwitcherTest, TheNewPageWaitsForEveryListenerOfTheOldOne) {
  ui().Show(&twoPart, true, false);
  RunFor(0.5);
  engine::Ref<engine::GameObject> twoPage = ui().currentActivePage;
  ASSERT_EQ(twoPage->name, "TwoPartPage");
  probe(twoPage, 0).holdReport = true;
  probe(twoPage, 1).holdReport = true;

  ui().Show(&shop, false, false);
  RunFor(0.5);
  EXPECT_TRUE(ui().isLoading);
  EXPECT_EQ(current().name, "TwoPartPage");

  probe(twoPage, 0).pending(true);
  probe(twoPage, 0).pending(true);  // a listener reporting twice still counts once
  EXPECT_EQ(current().name, "TwoPartPage");
  probe(twoPage, 1).pending(true);
  EXPECT_EQ(current().name, "ShopPage");
  EXPECT_FALSE(ui().isLoading);
  Step();
  EXPECT_TRUE(twoPage);  // left without isToDestroy: kept
  EXPECT_EQ(pagesUnderCanvas(), 2);
}

TEST_F(UISwitcherTest, APageWithoutListenersCanStillBeLeft) {
  ui().Show(&bare, true, false);
  RunFor(0.5);
  ASSERT_EQ(current().name, "BarePage");
  ui().Show(&shop, true, false);
  RunFor(0.5);
  EXPECT_EQ(current().name, "ShopPage");
  EXPECT_FALSE(ui().isLoading);
}

TEST_F(UISwitcherTest, WithoutThePanelTheSwitchIsImmediateAndThePanelStaysOff) {
  ui().Show(&shop, true, false);
  EXPECT_EQ(current().name, "ShopPage");  // the old page reported at once
  EXPECT_FALSE(ui().isLoading);
  RunFor(0.3);
  EXPECT_FALSE(pagePanel->gameObject().activeSelf());
  EXPECT_EQ(pagePanel->color.a, 0.0f);
}

TEST_F(UISwitcherTest, AMissingTemplateIsLoggedAndChangesNothing) {
  ui().Show(nullptr, true, true);
  EXPECT_FALSE(ui().isLoading);
  EXPECT_TRUE(log().Contains("UI: no page template to show"));
  EXPECT_EQ(current().name, "MenuPage");
}

class LoaderServiceTest : public engine::testing::TestWorld {};

TEST_F(LoaderServiceTest, ShowsAndHidesItsIndicatorAndKeepsTheFirstInstance) {
  engine::GameObject& indicator = engine::GameObject::Create("Spinner", nullptr, false);
  LoaderService& first = engine::GameObject::Create("Loader").AddComponent<LoaderService>();
  first.loader = &indicator;
  engine::GameObject::Create("Loader2").AddComponent<LoaderService>();
  ASSERT_EQ(LoaderService::Instance->get(), &first);

  LoaderService::Instance->get()->Show();
  EXPECT_TRUE(indicator.activeSelf());
  LoaderService::Instance->get()->Hide();
  EXPECT_FALSE(indicator.activeSelf());
}

}  // namespace
