// The button commands, pressed the way the scene's buttons press them.
#include "game/ui/ui_button.h"

#include <functional>
#include <map>

#include "game/economy/incentive_service.h"
#include "game/economy/ui_purchase.h"
#include "game/flow/constants.h"
#include "game/flow/player_controller.h"
#include "game/runner/player_view.h"
#include "game/services/analytics_service.h"
#include "game/ui/pop_up.h"
#include "game/ui/ui_sound.h"
#include "platform/media/sprite.h"
#include "tests/game/ui/game_shell_world.h"

namespace {

// Calls the commands of UIButton directly and checks what each sets off: a click, a panel change,
// an analytics report, coins, an ad request, an opened address or a scene load. The constructor
// fills extraScene, which adds the button and the start page while the scene is built, then
// subscribes to the reports, opens the scene and silences the click source. The names of reports
// collect in one list, and clicked() reads one shared source, so loops that expect a click from
// each command stop that source first.
class UIButtonTest : public GameShellWorld {
protected:
  UIButton* button = nullptr;
  StoreManager* store = nullptr;
  std::vector<std::string> reports;
  // UIPurchase is what makes this page count as the shop: menuPage has no such component, and Play
  // is held back only while a page made from this prefab exists.
  const engine::Prefab shop{"ShopPage", [](engine::GameObject& g) {
                              engine::RectTransform::Of(g).Stretch();
                              g.AddComponent<UIPurchase>();
                            }};
  const engine::Prefab menuPage{"MenuPage", [](engine::GameObject&) {}};

  UIButtonTest() {
    // Has to be set before OpenAndSettle, which builds the scene. It writes to the members, so
    // button and store point into the build that ran it last.
    extraScene = [this] {
      button = &engine::GameObject::Create("Buttons").AddComponent<UIButton>();
      store = engine::FindObjectOfType<StoreManager>(true);
      // The switcher is given the address of this member, and IsCurrentPage(&shop) later asks
      // about the same prefab.
      switcher->purchaseTemplate = &shop;
      switcher->currentActivePage = &engine::Instantiate(menuPage, &pageCanvas->transform());
    };
    AnalyticsService::onReport->Add(
        [this](const std::string& name, const AnalyticsPayload&) { reports.push_back(name); });
    OpenAndSettle();
    // Clears a click that opening the scene may have left playing, so that clicked() answers for
    // the test's own press.
    buttonSound->Stop();
  }

  bool clicked() const { return buttonSound->isPlaying(); }
};

TEST_F(UIButtonTest, PlayDoesNothingDuringAPlayAfterGameOverOrWithAShopPage) {
  struct Case {
    const char* name;
    bool inPlay, gameOver, shopPage;
  };
  const Case cases[] = {
      {"during a play", true, false, false},
      {"after game over", false, true, false},
      {"with the shop page open", false, false, true},
  };
  for (const Case& c : cases) {
    GlobalData::isInGamePlay = c.inPlay;
    GlobalData::isGameOver = c.gameOver;
    // The page is only instantiated and never handed to the switcher: its existence alone has to
    // block Play.
    engine::GameObject* page = c.shopPage ? &engine::Instantiate(shop) : nullptr;
    button->Play();
    // No click shows that Play gave up before doing anything, not merely that the panels stayed as
    // they were.
    EXPECT_FALSE(clicked()) << c.name;
    EXPECT_FALSE(gamePlayPanel->activeSelf()) << c.name;
    EXPECT_TRUE(menuPanel->activeSelf()) << c.name;
    if (page) engine::Destroy(page);
    // Lets the destroyed page go before the next case, which would otherwise be blocked by it as
    // well.
    Step();
  }
}

TEST_F(UIButtonTest, PlayStartsThePlayWithAClickOnceTheShopPageHasGone) {
  // The level has registered its player, without which Play waits.
  auto& players = hub().gameObject().AddComponent<PlayerController>();
  players.playerView = &engine::GameObject::Create("Player").AddComponent<PlayerView>();
  hub().playerController = &players;
  engine::GameObject& page = engine::Instantiate(shop);
  // The player is registered by now, so the shop page is the only thing left that holds Play back.
  button->Play();
  EXPECT_FALSE(gamePlayPanel->activeSelf());
  engine::Destroy(page);
  Step();
  button->Play();
  EXPECT_TRUE(clicked());
  EXPECT_FALSE(menuPanel->activeSelf());
  EXPECT_TRUE(gamePlayPanel->activeSelf());
}

TEST_F(UIButtonTest, PurchaseOpensTheShopPageAfterWhichPlayIsBlocked) {
  button->Purchase();
  // Gives the switcher time to finish the page change; the shop's instance is looked up only after
  // it.
  RunFor(0.5);
  EXPECT_TRUE(switcher->IsCurrentPage(&shop));
  ASSERT_NE(UIPurchase::Instance->get(), nullptr);
  button->Play();
  EXPECT_FALSE(gamePlayPanel->activeSelf());
}

TEST_F(UIButtonTest, SceneButtonsLoadTheirScenesBehindTheLoadingScreen) {
  using Command = std::function<void(UIButton&)>;
  // The number is the build index the command should load: 0 is the game scene and 2 the stand
  // scene. GoToGameplayScene leads to 2 as well, despite its name.
  const std::vector<std::pair<Command, int>> cases = {
      {[](UIButton& b) { b.Home(); }, 0},           {[](UIButton& b) { b.NextLevel(); }, 0},
      {[](UIButton& b) { b.Replay(); }, 0},         {[](UIButton& b) { b.Revive(); }, 0},
      {[](UIButton& b) { b.GoToStandScene(); }, 2}, {[](UIButton& b) { b.GoToGameplayScene(); }, 2},
  };
  for (const auto& [command, index] : cases) {
    // The counters run on through the loop, so each case compares against its own starting values.
    const int games = gameBuilds, stands = standBuilds;
    command(*button);
    // The load waits behind the loading screen, so both signs can be read straight after the
    // command, before a frame has passed.
    EXPECT_TRUE(nav().isLoading) << index;
    EXPECT_TRUE(loadingCanvas->activeSelf()) << index;
    RunFor(2.0);
    EXPECT_EQ(gameBuilds - games, index == 0 ? 1 : 0);
    EXPECT_EQ(standBuilds - stands, index == 2 ? 1 : 0);
    if (index == 2) {  // back to the game scene for the next case
      engine::SceneManager::LoadScene(0);
      RunFor(1.0);
    }
    // The load replaced the scene's objects, and with them the button. The check after the lookup
    // ends the test before the next round would use a null pointer.
    button = engine::FindObjectOfType<UIButton>();
    ASSERT_NE(button, nullptr);
  }
  EXPECT_FALSE(clicked());
}

TEST_F(UIButtonTest, CoinPacksAreBoughtByTheirSizeAndOtherSizesDoNothing) {
  const std::map<int, std::string> cases = {
      {1000, "com.brindlow.gate.rush.coin_pack_1000"},
      {5000, "com.brindlow.gate.rush.coin_pack_5000"},
      {10000, "com.brindlow.gate.rush.coin_pack_10000"},
      {2000, ""},
      {0, ""},
  };
  // As before the purchasing service has answered: a pack waits for the store to initialise.
  StoreManager::m_StoreController = engine::Ref<engine::StoreController>();
  for (const auto& [coinsAsked, product] : cases) {
    // The map runs in ascending order, so 2000 follows 1000. Without this the product left by 1000
    // would still be there after a call that does nothing.
    store->waitProductIdToBuy.clear();
    button->PurchaseCoin(coinsAsked);
    EXPECT_EQ(store->waitProductIdToBuy, product) << coinsAsked;
  }
  EXPECT_FALSE(clicked());
}

TEST_F(UIButtonTest, WatchAdReportsAtTheRequestAndAWatchedVideoPaysFiftyCoins) {
  button->WatchAd();
  EXPECT_TRUE(clicked());
  ASSERT_EQ(adRequests(), std::vector<std::string>{"show_video"});
  EXPECT_EQ(reports, std::vector<std::string>{"coin_video_offered_from_purchase_page"});
  // Read after the request and before the next frame, so the 50 coins can only come from the
  // finished video and not from the press.
  const int before = coins();
  EXPECT_FALSE(reward().canvas->gameObject().activeSelf());

  Step();  // the network reports the video watched
  EXPECT_EQ(coins(), before + 50);
  EXPECT_TRUE(ShowsReward("50 COINS!"));
  EXPECT_EQ(reward().titleText->text, "");
  EXPECT_EQ(reward().buttonTextValue->text, "OK");
  EXPECT_FALSE(reward().characterHolder->activeSelf());

  ShowResult(false);  // from the result screen the event names it
  button->WatchAd();
  // The list still holds the name from the first request, so only its last entry is compared.
  EXPECT_EQ(reports.back(), "coin_video_taken_from_gameover");
}

TEST_F(UIButtonTest, FreeGiftReportsCreditsTwentyFiveAndStampsTheDailyOffer) {
  // A fixed time makes the stamp predictable: its parts are joined by underscores without leading
  // zeros, so 09:05:00 ends in 9_5_0.
  now = {2026, 12, 23, 9, 5, 0};
  const int before = coins();
  button->FreeGift();
  EXPECT_EQ(reports, std::vector<std::string>{"free_gift_taken"});
  EXPECT_EQ(coins(), before + 25);
  EXPECT_TRUE(ShowsReward("25 COINS!"));
  EXPECT_EQ(reward().buttonTextValue->text, "OK");
  EXPECT_FALSE(reward().characterHolder->activeSelf());
  EXPECT_EQ(engine::Prefs::GetString("DAILY_OFFER_TIME"), "2026_12_23_9_5_0");
  EXPECT_EQ(engine::Prefs::GetInt("FIRST_TIME_OFFER"), 1);
  EXPECT_FALSE(clicked());
}

TEST_F(UIButtonTest, GiveCoinCreditsFiftyWithItsMessageAndReportsNothing) {
  const int before = coins();
  button->GiveCoin();
  EXPECT_EQ(coins(), before + 50);
  EXPECT_TRUE(ShowsReward("50 COINS!"));
  // The payment and message match those of a watched video, but no event goes with them.
  EXPECT_TRUE(reports.empty());
}

TEST_F(UIButtonTest, RateMarksTheGameRatedAndOpensItsStorePage) {
  button->Rate();
  EXPECT_EQ(reports, std::vector<std::string>{"rate_clicked"});
  EXPECT_TRUE(clicked());
  EXPECT_EQ(engine::Prefs::GetInt("ALREADY_RATED"), 1);
  // Ends the test when nothing was opened, since back() on an empty list is undefined.
  ASSERT_FALSE(engine::Application::openedURLs().empty());
  EXPECT_EQ(engine::Application::openedURLs().back(),
            "market://details?id=" + engine::Application::identifier());
}

TEST_F(UIButtonTest, SocialButtonsWithoutTheSocialServiceClickReportAndSaySo) {
  const std::vector<std::pair<std::function<void(UIButton&)>, std::string>> cases = {
      {[](UIButton& b) { b.Share(); }, "Share"},
      {[](UIButton& b) { b.Leaderboard(); }, "Leaderboard"},
      {[](UIButton& b) { b.Achievements(); }, "Achievements"},
  };
  for (const auto& [command, name] : cases) {
    // Without this, the click of the command before would still be playing and pass for this
    // one's.
    buttonSound->Stop();
    command(*button);
    EXPECT_TRUE(clicked()) << name;
    EXPECT_TRUE(log().Contains("UIButton: no social service; " + name + " does nothing")) << name;
  }
  // Only Share sends an event. The other two click and write their line to the log.
  EXPECT_EQ(reports, std::vector<std::string>{"share_button_clicked"});
}

TEST_F(UIButtonTest, ToggleSoundIsSilentGoingOffAndClicksComingOn) {
  engine::GameObject& icon = engine::GameObject::Create("SoundIcon");
  UISound& uiSound = icon.AddComponent<UISound>();
  uiSound.soundOnSprite = engine::Sprite::CreateShape(engine::SpriteShape::Circle, {1, 1, 1, 1});
  uiSound.soundOffSprite = engine::Sprite::CreateShape(engine::SpriteShape::Cross, {1, 1, 1, 1});
  uiSound.soundImage = &icon.AddComponent<engine::Image>();
  ASSERT_TRUE(SoundManager::isSound);

  // The click depends on the state after the switch: the same call is silent when it turns sound
  // off and is heard when it turns sound on.
  button->ToggleSound();
  EXPECT_FALSE(SoundManager::isSound);
  EXPECT_FALSE(clicked());
  EXPECT_EQ(uiSound.soundImage->sprite, uiSound.soundOffSprite);

  button->ToggleSound();
  EXPECT_TRUE(SoundManager::isSound);
  EXPECT_TRUE(clicked());
  EXPECT_EQ(uiSound.soundImage->sprite, uiSound.soundOnSprite);
}

TEST_F(UIButtonTest, LikeReportsClicksAndOpensTheStudioPage) {
  button->Like();
  EXPECT_EQ(reports, std::vector<std::string>{"fb_like_clicked"});
  EXPECT_TRUE(clicked());
  ASSERT_FALSE(engine::Application::openedURLs().empty());
  EXPECT_EQ(engine::Application::openedURLs().back(), CONSTANT::FB_PAGE);
}

TEST_F(UIButtonTest, TheTestButtonCreditsAThousandCoinsAndUnlockingOnlyReports) {
  const int before = coins();
  button->GiveTestCurrency();
  EXPECT_EQ(coins(), before + 1000);
  button->UnlockItem(true);
  // Still a thousand above the start: unlocking reports the event but moves no coins.
  EXPECT_EQ(coins(), before + 1000);
  EXPECT_EQ(reports, std::vector<std::string>{"character_unlocked"});
  EXPECT_FALSE(clicked());
}

TEST_F(UIButtonTest, SoundOnlyButtonsClickAndObjectButtonsSwitchTheirObjectOff) {
  const std::vector<std::function<void(UIButton&)>> soundOnly = {
      [](UIButton& b) { b.OpenShop(); },
      [](UIButton& b) { b.CloseShop(); },
      [](UIButton& b) { b.Settings(); },
      [](UIButton& b) { b.More(); },
      [](UIButton& b) { b.Rank(); },
      [](UIButton& b) { b.OpenFreeGiftPanel(); },
      [](UIButton& b) { b.OpenCharacterGiftPanel(); },
      [](UIButton& b) { b.PlayButtonSound(); },
  };
  for (const auto& command : soundOnly) {
    buttonSound->Stop();
    command(*button);
    EXPECT_TRUE(clicked());
  }
  engine::GameObject& a = engine::GameObject::Create("A");
  engine::GameObject& b = engine::GameObject::Create("B");
  button->DeactiveButton(&a);
  button->DisableButton(&b);
  // A null object is accepted and ignored.
  button->DeactiveButton(nullptr);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  // Covers both groups: neither the sound-only buttons nor the two object buttons send an event.
  EXPECT_TRUE(reports.empty());
}

TEST_F(UIButtonTest, BackAsksTheNavigation) {
  button->Back();
  // Nothing but the scene's start page is open, and Back then ends in the question whether to
  // leave the game.
  EXPECT_TRUE(PopUp::Instance->get()->canvas->gameObject().activeSelf());
  EXPECT_EQ(PopUp::Instance->get()->detailsTextValue->text, "ARE YOU SURE YOU WANT TO EXIT??");
}

TEST_F(UIButtonTest, PurchasePopUpOpensTheCoinOffers) {
  button->PurchasePopUp();
  EXPECT_TRUE(reward().canvas->gameObject().activeSelf());
  // The reward screen holds two boxes on one canvas, and the coin offers must replace the ordinary
  // message box, not join it.
  EXPECT_TRUE(reward().coinPopUpBox->activeSelf());
  EXPECT_FALSE(reward().popUpBox->activeSelf());
}

}  // namespace
