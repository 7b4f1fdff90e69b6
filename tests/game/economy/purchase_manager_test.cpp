// The catalogue as the shop's player meets it: tapping a card buys it when the coins reach, shakes
// when they do not, only selects what is owned; the default item is granted once; selections are
// remembered per category.
#include "game/economy/purchase_manager.h"

#include "economy_world.h"
#include "platform/core/prefab.h"
#include "platform/media/texture_2d.h"

namespace {

using engine::Prefs;
using Strings = std::vector<std::string>;

// Runs purchases and selections through the cards and the catalogue, and compares the resulting
// events with one ordered list. EconomyWorld already records the busy indicator and completed
// purchases there; this class adds selections and balance events, so the tests can check the order
// across all of them.
class PurchaseManagerTest : public EconomyWorld {
protected:
  PurchaseManagerTest() {
    // Prices 0, 500 and 1000 give a free item and two that the tests can make just affordable or
    // not.
    MakeStore({{"hero1", CurrencyType::VIRTUAL, 0, ""},
               {"hero2", CurrencyType::VIRTUAL, 500, ""},
               {"hero3", CurrencyType::VIRTUAL, 1000, ""}});
    manager = &MakeManager();
    PurchaseManager::OnSelectItem->Add([this](ItemInfo& info, bool notEnough) {
      calls.push_back("select " + info.itemName + (notEnough ? " not enough" : " ok"));
    });
    PurchaseManager::OnCurrencyBalanceChanged->Add([this] { calls.push_back("balance changed"); });
    PurchaseManager::OnNotEnoughCurrencyBalance->Add([this] { calls.push_back("not enough"); });
  }
  // The first frame grants Weapon1, which records events and log lines of its own; clearing them
  // lets a test compare complete lists. Cards must be made before this call if their start is to
  // be over as well.
  void StartAndClear() {
    Step();
    calls.clear();
    log().Clear();
  }
  PurchaseManager* manager = nullptr;
};

TEST_F(PurchaseManagerTest, TheDefaultItemIsGrantedOnceAtTheFirstStart) {
  Step();
  EXPECT_EQ(Prefs::GetInt("Weapon1"), 1);
  EXPECT_EQ(calls, (Strings{"complete Weapon1 true", "balance changed"}));

  // The store's initialisation asks again; already owned, nothing changes.
  calls.clear();
  // A second grant would add a "complete Weapon1" entry, so the empty list shows that ownership is
  // checked first.
  StoreManager::OnStoreInitialized->Raise();
  EXPECT_TRUE(log().Contains("OnStoreInitialized"));
  EXPECT_TRUE(calls.empty());

  // Nor on a later start of the game.
  Restart();
  // The restarted world needs its services and purchase recorder again; without the recorder, an
  // empty list would prove nothing about completed purchases.
  ConnectServices();
  MakeManager();
  Step();
  EXPECT_EQ(Prefs::GetInt("Weapon1"), 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(PurchaseManagerTest, ExactlyEnoughCoinsBuysTheCardAndSelectsIt) {
  ItemInfo& card = MakeCard("Hero2");
  StartAndClear();
  EXPECT_EQ(card.itemName, "hero2");  // the id is the lower-cased object name
  EXPECT_EQ(card.itemPrice, 500);
  // Exactly the price, so the comparison must accept equality and leave 0 coins.
  SetCoins(500);

  card.BuyCharacter(card);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(StoreManager::IsPurchased("hero2"));
  EXPECT_EQ(Prefs::GetString("SELECTED_PLAYER"), "hero2");
  // The selection comes last, once the purchase is complete and the balance has changed, so its
  // listeners already see the item as owned.
  EXPECT_EQ(calls, (Strings{"busy on", "busy off", "complete hero2 true", "balance changed",
                            "select hero2 ok"}));
  EXPECT_TRUE(celebrateSound->isPlaying());
  // A row of 36 plus signs is the log's mark for an owned item; minus signs mark one not owned.
  EXPECT_TRUE(log().Contains(std::string(36, '+')));
  EXPECT_TRUE(log().Contains("SELECTED_PLAYER item name hero2"));
}

TEST_F(PurchaseManagerTest, OneCoinShortRaisesBothEventsAndStoresNothing) {
  ItemInfo& card = MakeCard("hero2");
  StartAndClear();
  SetCoins(499);

  card.BuyCharacter(card);
  // The selection event carries the refused card first, then the general event follows; no busy or
  // complete entry appears, so the purchase never started.
  EXPECT_EQ(calls, (Strings{"select hero2 not enough", "not enough"}));
  EXPECT_EQ(Coins(), 499);
  // HasKey is stricter than reading a 0: a refused purchase must not even write the key.
  EXPECT_FALSE(Prefs::HasKey("hero2"));
  EXPECT_FALSE(Prefs::HasKey("SELECTED_PLAYER"));
}

TEST_F(PurchaseManagerTest, SelectingAnOwnedCardOnlyChangesTheSelection) {
  ItemInfo& card = MakeCard("hero3");
  StartAndClear();
  // Ownership is written straight into Prefs, so no purchase events are recorded and any change in
  // coins would come from Select.
  Prefs::SetInt("hero3", 1);
  SetCoins(5000);

  manager->Select(card, true);
  EXPECT_EQ(Coins(), 5000);
  EXPECT_EQ(Prefs::GetString("SELECTED_PLAYER"), "hero3");
  EXPECT_EQ(calls, Strings{"select hero3 ok"});

  // Its buy button only says so.
  calls.clear();
  log().Clear();
  card.BuyCharacter(card);
  EXPECT_EQ(log().lines(), Strings{"_________ Already Purchesed! _________"});
  EXPECT_TRUE(calls.empty());
}

TEST_F(PurchaseManagerTest, ANotOwnedCardThatIgnoresBuyingDoesNothing) {
  ItemInfo& card = MakeCard("hero2", "SELECTED_PLAYER", /*buyable=*/false);
  StartAndClear();
  // Far more than the price of 500, so only the buyable flag can be what stops the purchase.
  SetCoins(5000);
  card.BuyCharacter(card);
  manager->Select(card, true);  // the shop list's selection
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Coins(), 5000);
  EXPECT_FALSE(Prefs::HasKey("SELECTED_PLAYER"));
}

TEST_F(PurchaseManagerTest, ACardWithoutARecordLooksOwnedButIsNotRecorded) {
  ItemInfo& card = MakeCard("hero7");
  StartAndClear();
  EXPECT_EQ(card.itemPrice, 0);
  // Price 0 passes the balance check and the store then logs a failure, but the selection is still
  // stored and raised. The selected id is therefore no proof of ownership.
  card.BuyCharacter(card);
  EXPECT_TRUE(log().Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_EQ(Prefs::GetString("SELECTED_PLAYER"), "hero7");
  EXPECT_FALSE(StoreManager::IsPurchased("hero7"));
  EXPECT_EQ(calls.back(), "select hero7 ok");
}

TEST_F(PurchaseManagerTest, PriceCopyTakesTheLastOfDuplicateRecordsAndLogsOnRead) {
  // Added before the card starts, because the card copies its price then; of 500 and the later
  // 750, the last one wins.
  StoreManager::instance->get()->nonConsumableProducts.push_back(
      {"hero2", CurrencyType::VIRTUAL, 750, ""});
  ItemInfo& card = MakeCard("hero2");
  StartAndClear();
  EXPECT_EQ(card.GetItemPrice(), 750);
  EXPECT_EQ(log().lines(), Strings{"itemPrice:             750"});
}

TEST_F(PurchaseManagerTest, RemembersTheSelectionOfEachCategory) {
  ItemInfo& a = MakeCard("hero1");
  ItemInfo& b = MakeCard("hero2");
  Step();
  // With nothing stored yet, the list version falls back to its first card and the id version to
  // the given default.
  EXPECT_EQ(manager->GetLastSelectedItem(std::vector<ItemInfo*>{&a, &b}, "SELECTED_PLAYER"), &a);
  EXPECT_EQ(manager->GetLastSelectedItem("SELECTED_PLAYER", "hero1"), "hero1");

  Prefs::SetString("SELECTED_PLAYER", "hero2");
  EXPECT_EQ(manager->GetLastSelectedItem(std::vector<ItemInfo*>{&a, &b}, "SELECTED_PLAYER"), &b);
  EXPECT_EQ(manager->GetLastSelectedItem("SELECTED_PLAYER", "hero1"), "hero2");

  log().Clear();
  // The first call stores its fallback, so the later "stick9" has no effect. The log shows the id
  // as it was read, before the fallback was stored, hence no id in the first line.
  EXPECT_EQ(manager->GetCurrentItemId("SELECTED_STICK", "stick1"), "stick1");
  EXPECT_EQ(Prefs::GetString("SELECTED_STICK"), "stick1");
  EXPECT_EQ(manager->GetCurrentItemId("SELECTED_STICK", "stick9"), "stick1");
  EXPECT_EQ(log().lines(), (Strings{"ITEM ID ", "ITEM ID stick1"}));
}

TEST_F(PurchaseManagerTest, RandomUnlockBuysAnItemNotOwnedAndReturnsItsCard) {
  engine::Prefab heroTemplate("hero3", [](engine::GameObject& root) {
    root.AddComponent<ItemInfo>().key = "SELECTED_PLAYER";
  });
  // The deleter does nothing because the prefab is a local variable; it must stay alive for as
  // long as the resource is looked up.
  engine::Resources::Add<engine::Prefab>(
      "Cards/hero3", std::shared_ptr<engine::Prefab>(&heroTemplate, [](engine::Prefab*) {}));
  StartAndClear();
  // With hero1 and hero2 owned, hero3 is the only candidate, which makes the random choice
  // predictable; 1000 coins are exactly its price.
  Prefs::SetInt("hero1", 1);
  Prefs::SetInt("hero2", 1);
  SetCoins(1000);
  EXPECT_TRUE(manager->IsCharacterAvailable());

  ItemInfo* card = manager->UnlockRandomCharacter("Cards/", "SELECTED_PLAYER");
  EXPECT_EQ(manager->notPurchasedItemList, Strings{"hero3"});
  EXPECT_TRUE(StoreManager::IsPurchased("hero3"));
  EXPECT_EQ(Coins(), 0);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->key, "SELECTED_PLAYER");
  EXPECT_FALSE(manager->IsCharacterAvailable());

  log().Clear();
  // With nothing left to unlock the result is null, so callers must check it before using the
  // card.
  EXPECT_EQ(manager->UnlockRandomCharacter("Cards/", "SELECTED_PLAYER"), nullptr);
  EXPECT_EQ(log().lines(), Strings{"PurchaseManager - every item is owned; nothing to unlock"});
}

TEST_F(PurchaseManagerTest, ResourceLoadersLookUpPathPlusIdAndGiveNullWhenMissing) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  engine::Resources::Add<engine::Texture2D>("Icons/stick2", texture);
  StartAndClear();
  EXPECT_EQ(manager->GetTextureFromResource("Icons/", "SELECTED_STICK", "stick2"), texture.get());
  // The third argument is the id itself and not a fallback for a stored selection: a missing
  // "Icons/stick3" gives null.
  EXPECT_EQ(manager->GetTextureFromResource("Icons/", "SELECTED_STICK", "stick3"), nullptr);
  EXPECT_EQ(manager->GetItemInfo("Icons/", "stick2", "SELECTED_STICK"), nullptr);  // not a template

  Prefs::SetString("SELECTED_STICK", "stick2");
  // Here the last argument is only a fallback, so the stored stick2 wins over stick1.
  EXPECT_EQ(manager->GetCurrentItemInfo<engine::Texture2D>("Icons/", "SELECTED_STICK", "stick1"),
            texture.get());
  // Only these two lines appear, so the direct lookups above log nothing.
  EXPECT_EQ(log().lines(), (Strings{"ITEM ID stick2", "stick2"}));
}

TEST_F(PurchaseManagerTest, CheckLockUnlockShowsEachCardsOwnership) {
  ItemInfo& owned = MakeCard("hero1");
  ItemInfo& locked = MakeCard("hero2");
  StartAndClear();
  Prefs::SetInt("hero1", 1);
  manager->CheckLockUnlock({&owned.gameObject(), &locked.gameObject()});
  // One line for each card, in the order of the list: owned first, then locked.
  EXPECT_EQ(log().lines(), (Strings{std::string(36, '+'), std::string(36, '-')}));
}

}  // namespace
