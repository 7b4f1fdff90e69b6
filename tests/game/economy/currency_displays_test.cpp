// What the balance labels show: the stored balance after every change, the short format on the
// play screen, the plain number elsewhere, a shake when coins are lacking, and the current value
// again after a label was switched off during a change.
#include "game/economy/currency_displays.h"

#include "economy_world.h"
#include "game/scenes/balance_label.h"
#include "platform/scene/animator_controller.h"

namespace {

class CurrencyDisplaysTest : public EconomyWorld {
protected:
  CurrencyDisplaysTest() {
    MakeStore({{"hero2", CurrencyType::VIRTUAL, 500, ""}});
    MakeManager();
  }
};

TEST_F(CurrencyDisplaysTest, WithNoCoinsEveryDisplayShowsZero) {
  auto [play, playText] = MakeLabel<UIGamePlayCurrency>("PlayCoins");
  auto [balance, balanceText] = MakeLabel<UIGameCurrencyBalance>("ShopCoins");
  Step();  // the catalogue grants the default item, which refreshes every label
  EXPECT_EQ(playText->text, "0");
  EXPECT_EQ(balanceText->text, "0");
}

TEST_F(CurrencyDisplaysTest, AGiftOfFiftyOnFifteenHundredShowsEverywhere) {
  SetCoins(1500);
  auto [play, playText] = MakeLabel<UIGamePlayCurrency>("PlayCoins");
  auto [a, aText] = MakeLabel<UIGameCurrencyBalance>("ShopCoins");
  auto [b, bText] = MakeLabel<UIGameCurrencyBalance>("GiftCoins");
  Step();
  StoreManager::GiveProduct("VIRTUAL_CURRENCY", 50);
  EXPECT_EQ(Coins(), 1550);
  EXPECT_EQ(playText->text, "1.55K");
  EXPECT_EQ(aText->text, "1550");
  EXPECT_EQ(bText->text, "1550");
}

TEST_F(CurrencyDisplaysTest, ALabelSwitchedOffDuringAChangeCatchesUpWhenBackOn) {
  auto [label, text] = MakeLabel<UIGameCurrencyBalance>("ShopCoins");
  Step();
  label->gameObject().SetActive(false);
  StoreManager::GiveProduct("VIRTUAL_CURRENCY", 300);
  EXPECT_EQ(text->text, "0");
  label->gameObject().SetActive(true);
  EXPECT_EQ(text->text, "300");
}

TEST_F(CurrencyDisplaysTest, AnUnaffordableCardShakesTheEnabledBalanceLabels) {
  // The game's own balance label, with its shaking animator.
  engine::Text* text = nullptr;
  {
    engine::DeferredWake wake;
    text = &engine::GameObject::Create("ShopCoins").AddComponent<engine::Text>();
    AddBalanceLabel(*text);
  }
  auto* animator = text->gameObject().GetComponent<engine::Animator>();
  ItemInfo& card = MakeCard("hero2");
  Step();
  SetCoins(10);
  card.BuyCharacter(card);
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shake"));
  RunFor(1.0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The shake ends where it started.
  EXPECT_NEAR(text->transform().localScale().x, 1.0f, 1e-4f);

  text->gameObject().SetActive(false);
  card.BuyCharacter(card);
  text->gameObject().SetActive(true);
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(CurrencyDisplaysTest, PublishedLabelsFollowTheirOwnRules) {
  // The play-screen and gems labels: the newest takes over. A play-screen label shows the stored
  // balance when it comes on; after that only the published one follows updates.
  SetCoins(5);
  auto [play1, play1Text] = MakeLabel<UIGamePlayCurrency>("Play1");
  auto [play2, play2Text] = MakeLabel<UIGamePlayCurrency>("Play2");
  EXPECT_EQ(play1Text->text, "5");
  UIGamePlayCurrency::UpdateCurrency(2147483647);
  EXPECT_EQ(play1Text->text, "5");
  EXPECT_EQ(play2Text->text, "2.15B");
  auto [gems, gemsText] = MakeLabel<UIGameplayGemsCurrency>("Gems");
  UIGameplayGemsCurrency::UpdateCurrency(1500);
  EXPECT_EQ(gemsText->text, "1500");

  // The shop-page label: the first live one stays, until it is destroyed.
  auto [page1, page1Text] = MakeLabel<UIPurchasePageCurrency>("Page1");
  auto [page2, page2Text] = MakeLabel<UIPurchasePageCurrency>("Page2");
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", 1.0f, true);
  controller->AddState("Shake", 0.3f);
  controller->AddTrigger("triggerNotEnoughRuby");
  controller->AddAnyStateTransition("Shake", 0.0f).If("triggerNotEnoughRuby");
  auto& anim = page1->gameObject().AddComponent<engine::Animator>();
  anim.SetController(controller);
  page1->anim = &anim;
  UIPurchasePageCurrency::UpdateCurrency(1500);
  UIPurchasePageCurrency::NotEnoughCurrency();
  EXPECT_EQ(page1Text->text, "1500");
  EXPECT_EQ(page2Text->text, "scene text");
  Step();
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Shake"));

  engine::Destroy(page1->gameObject());
  engine::Destroy(play2->gameObject());
  Step();
  // A destroyed instance counts as none: updates do nothing and nothing breaks.
  UIPurchasePageCurrency::UpdateCurrency(7);
  UIGamePlayCurrency::UpdateCurrency(7);
  EXPECT_EQ(page2Text->text, "scene text");
  EXPECT_EQ(play1Text->text, "5");
}

}  // namespace
