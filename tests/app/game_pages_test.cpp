// Pages of the real game scene: the shop opened from the menu's shop button (its two carousels of
// the catalogue's cards, selection by scrolling, buying with coins, the unaffordable buy's coin
// pop-up and shake, what a restart keeps), the result screen's coin fly, the rating prompt over
// the menu, and the game-service pages.
#include <memory>
#include <string>

#include "app/session.h"
#include "game/economy/incentive_pop_up.h"
#include "game/economy/item_info.h"
#include "game/economy/rate_service.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_purchase.h"
#include "game/flow/controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/ui_controller.h"
#include "game/services/analytics_service.h"
#include "game/services/social_service.h"
#include "game/ui/game_service_page.h"
#include "game/ui/scroll_snap_layout_group.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_game_over.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/media/audio_source.h"
#include "platform/scene/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/session_world.h"

namespace {

using engine::GameObject;

// Drives the game's pages as a player would, by pointer presses and frames, and then checks both
// what the page shows and what the store or preferences hold. Each test calls Start first; a
// second Start in the same test plays the part of a restart on the same stored data. The helpers
// advance frames themselves, so a page has had time to react when they return. Objects found
// before a restart belong to the old session and are looked up again after it.
class GamePages : public game_testing::SessionWorld {
protected:
  void Start() {
    StartSession(3);
    ASSERT_TRUE(session->ok());
    // Counted per run: the restart test expects 1 again after its second opening.
    shopReports = 0;
    AnalyticsService::onReport->Add([this](const std::string& name, const AnalyticsPayload&) {
      if (name == "purchase_scene") ++shopReports;
    });
    Frames(30);
  }
  // Press and release fall in separate frames, so the game sees the button go down before it comes
  // up. The object's position is used directly as the screen point.
  void Tap(GameObject& target) {
    const engine::Vector3 p = target.transform().position();
    engine::Scripted().Press({p.x, p.y});
    Frames(1);
    engine::Scripted().Release({p.x, p.y});
    Frames(1);
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    engine::Scripted().Press(from);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
      // Eight equal steps, one a frame, so the scroll list sees a drag and not a jump: 210 pixels
      // move 26.25 a frame. The float divisor matters, as i / 8 in integers would stay 0 until the
      // last step.
      engine::Scripted().MovePointer(from + (to - from) * (i / 8.0f));
      Frames(1);
    }
    engine::Scripted().Release(to);
    Frames(1);
  }
  UIPurchase& OpenShop() {
    GameObject* button = Find("Shop Button");
    // EXPECT and not ASSERT, because ASSERT can only leave a function that returns void.
    EXPECT_NE(button, nullptr);
    Tap(*button);
    Frames(60);
    UIPurchase* shop = UIPurchase::Instance->get();
    EXPECT_NE(shop, nullptr);
    return *shop;
  }
  static int Coins() { return StoreManager::GetBalance(StoreManager::DEFAULT_VIRTUAL_CURENCY); }
  static std::string Selected(const char* key) { return engine::Prefs::GetString(key, ""); }
  static ItemInfo& Card(ScrollSnapLayoutGroup& list, int i) {
    return *list.items[static_cast<std::size_t>(i)]->GetComponent<ItemInfo>();
  }
  // Judged by the sprite on the card and not by the store, so it tells what the player sees.
  static bool Owned(ItemInfo& card) {
    return card.purchaseImage->sprite == card.alreadyPurchasedSprite;
  }
  static bool CelebrateHeard() {
    SoundManager* sound = SoundManager::Instance->get();
    return sound && sound->celebrate && sound->celebrate->isPlaying();
  }

  int shopReports = 0;
};

TEST_F(GamePages, TheShopButtonOpensBothListsAtTheStoredSelection) {
  Start();
  // Both the ownership and the selection are stored before the shop opens, since the test is about
  // where the lists start.
  StoreManager::GiveProduct("hero3", 1);
  engine::Prefs::SetString("SELECTED_PLAYER", "hero3");
  UIPurchase& shop = OpenShop();
  EXPECT_EQ(shopReports, 1);
  ASSERT_EQ(shop.playerGroup->items.size(), 6u);
  ASSERT_EQ(shop.stickGroup->items.size(), 6u);
  // Indices count from 0, so hero3, the third card, is item 2.
  EXPECT_EQ(shop.playerGroup->minItemNum, 2);
  EXPECT_EQ(shop.playerGroup->selectedObject->name, "hero3");
  EXPECT_EQ(shop.stickGroup->minItemNum, 0);  // nothing stored: the list's own start
  EXPECT_EQ(Card(*shop.playerGroup, 2).itemNameText->text, "Zoe");
  EXPECT_EQ(Card(*shop.playerGroup, 2).itemPriceText->text, "1000");
  EXPECT_EQ(Selected("SELECTED_PLAYER"), "hero3");
}

TEST_F(GamePages, ScrollingToAnOwnedCardSelectsItQuietlyAndToAnotherChangesNothing) {
  Start();
  StoreManager::GiveProduct("hero2", 1);
  UIPurchase& shop = OpenShop();
  // The drags are measured from the list's centre: 210 pixels to the left move it one card, 420
  // move it two.
  const engine::Vector3 centre = shop.playerGroup->centerTransform->position();
  // One card to the left: hero2 comes to the centre.
  Drag({centre.x + 100, centre.y}, {centre.x - 110, centre.y});
  Frames(60);
  EXPECT_EQ(shop.playerGroup->selectedObject->name, "hero2");
  EXPECT_EQ(Selected("SELECTED_PLAYER"), "hero2");
  // Selecting an owned card is no purchase, so the sound of one must not play.
  EXPECT_FALSE(CelebrateHeard());
  EXPECT_EQ(Coins(), 0);
  // Two more: hero4 is not owned, so the selection stays.
  Drag({centre.x + 200, centre.y}, {centre.x - 220, centre.y});
  Frames(60);
  EXPECT_EQ(shop.playerGroup->selectedObject->name, "hero4");
  EXPECT_EQ(Selected("SELECTED_PLAYER"), "hero2");
}

TEST_F(GamePages, AnUnaffordableBuyOpensTheCoinPopUpAndRestartsTheShake) {
  Start();
  UIPurchase& shop = OpenShop();
  // Card 1 is hero2; the balance is 0, so its price cannot be met.
  GameObject& buy = Card(*shop.playerGroup, 1).transform().Find("Buy")->gameObject();  // 500
  Tap(buy);
  ASSERT_TRUE(IncentivePopUp::Instance->get());
  EXPECT_TRUE(IncentivePopUp::Instance->get()->canvas->gameObject().activeSelf());
  // A copy of the handle, kept because the second call puts a new sequence in the member; through
  // it the test can see that the old one was ended.
  const engine::Sequence first = shop.notEnoughCurrencySequence;
  EXPECT_TRUE(first.IsPlaying());
  Frames(2);
  // Read two frames in, when the shake has already moved the coin. Only an offset other than 0 can
  // tell a restart in place from a jump back to the start.
  const float x = shop.coinRoot->localPosition().x;
  EXPECT_LT(x, 0.0f);  // on its way to -9
  shop.NotEnoughVC();  // a second quick tap, as the coin pop-up now covers the card
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(shop.notEnoughCurrencySequence.IsPlaying());
  EXPECT_FLOAT_EQ(shop.coinRoot->localPosition().x, x);  // restarted from where it stood
  Frames(30);
  // The second shake began off centre and must still end at 0, or repeated taps would leave the
  // coin displaced.
  EXPECT_FLOAT_EQ(shop.coinRoot->localPosition().x, 0.0f);
  EXPECT_FALSE(StoreManager::IsPurchased("hero2"));
  EXPECT_EQ(Coins(), 0);
}

TEST_F(GamePages, ABoughtCardStaysBoughtAfterARestart) {
  Start();
  // Enough for one card at 500 with 500 left over, so a buy charged twice would show in the
  // balance.
  StoreManager::GiveProduct(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY), 1000);
  UIPurchase& shop = OpenShop();
  ItemInfo& hero2 = Card(*shop.playerGroup, 1);
  EXPECT_FALSE(Owned(hero2));
  Tap(hero2.transform().Find("Buy")->gameObject());
  EXPECT_TRUE(Owned(hero2));
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Selected("SELECTED_PLAYER"), "hero2");

  // The shop and its cards are fetched anew from here on; what they show can only come from what
  // was stored.
  Start();
  UIPurchase& again = OpenShop();
  EXPECT_TRUE(Owned(Card(*again.playerGroup, 1)));
  // The neighbour was never bought, which shows that the restart does not simply mark every card
  // as owned.
  EXPECT_FALSE(Owned(Card(*again.playerGroup, 2)));
  EXPECT_EQ(again.playerGroup->selectedObject->name, "hero2");  // opened at the bought card
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(shopReports, 1);  // this run's one opening
}

TEST_F(GamePages, TheResultScreensCoinsFlyIntoItsBalanceBeforeTheyAreCredited) {
  Start();
  Controller::self->get()->gameController->DoGameOver(true, false);
  Frames(5);
  UIGameOver* result = UIGameOver::Instance->get();
  ASSERT_NE(result, nullptr);
  Tap(*Find("Collect Button"));
  GameObject* effect = result->coinGetEffect.get();
  ASSERT_TRUE(effect && effect->activeSelf());
  EXPECT_EQ(Coins(), 0);  // credited once the coins have arrived
  GameObject* balance = Find("Balance");
  ASSERT_NE(balance, nullptr);
  // Stops at the first frame with a balance other than 0, for at most 240 frames. The check after
  // it therefore also proves that the 100 coins arrive in one step: a first credit of 10 would end
  // the loop and fail there.
  for (int i = 0; i < 240 && Coins() == 0; ++i) Frames(1);
  EXPECT_EQ(Coins(), 100);
  // Time for a second credit to show, if the end of the flight paid again.
  Frames(120);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(GamePages, TheRatingPromptComesUpOverTheMenuOnTheTriggerLevelAndLaterClosesIt) {
  Start();
  // On the first level the prompt must stay away, so its showing after the restart is due to the
  // stored level.
  EXPECT_FALSE(RateService::Instance->get()->canvas->gameObject().activeSelf());
  // Written in the running session but met by the next one, whose start brings the prompt up.
  engine::Prefs::SetInt("Level", 4);  // the fifth level: after the fourth was finished
  session.reset();
  Start();
  RateService& rate = *RateService::Instance->get();
  EXPECT_TRUE(rate.isOpen);
  Tap(*Find("Later Button"));
  Frames(40);
  EXPECT_FALSE(rate.canvas->gameObject().activeSelf());
  // Putting the prompt off must not be recorded as having rated.
  EXPECT_FALSE(RateService::IsAlreadyRated());
}

TEST_F(GamePages, TheLeaderboardButtonShowsTheKeptBestScoreOnItsPage) {
  Start();
  Frames(5);  // signed in at start
  // The score is set before the page opens, so the row has to be filled from the kept value.
  SocialService::SetScore(42);
  Tap(*Find("Leaderboard Button"));
  GameObject* page = Find("Leaderboard");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetComponent<GameServicePage>()->rows[0]->text, "BEST  42");
  // Looked up beneath the page, so that a button of the same name elsewhere cannot be tapped
  // instead.
  Tap(page->transform().Find("Back")->gameObject());
  EXPECT_FALSE(page->activeSelf());
}

}  // namespace

namespace {

// Needs no frames or pointer, so it builds a bare session without the fixture and resets the
// process-wide state itself. The folder is declared before the session and so outlives it, as
// locals are destroyed in reverse order.
TEST(GameStoreLink, IsTheMarketLinkOfTheGamesOwnIdentifier) {
  engine::ResetProcessStatics();
  engine::testing::TempFolder data;
  SessionConfig config;
  config.dataFolder = data.path();
  Session session(std::move(config));
  ASSERT_TRUE(session.ok());
  EXPECT_EQ(RateService::GetURL(), "market://details?id=com.brindlow.gate.rush");
  engine::ResetProcessStatics();
}

}  // namespace
