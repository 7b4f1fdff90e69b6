// The store as the player's wallet sees it: coin purchases take exactly the price and record
// ownership together, a short balance changes nothing, balance operations notify, coin packs
// wait for the purchasing service, then credit what the service reports, and a credit the disk
// refused is left for the service to deliver again.
#include "game/economy/store_manager.h"

#include <climits>
#include <map>

#include "economy_world.h"
#include "platform/core/prefs_sqlite.h"
#include "support/refusing_prefs_backend.h"

namespace {

using engine::Prefs;
using Strings = std::vector<std::string>;

const NonConsumableProduct kHero2{"hero2", CurrencyType::VIRTUAL, 500, ""};
const NonConsumableProduct kRealHero{"hero9", CurrencyType::REAL, 100, ""};
const ConsumableProduct kPack1000{"com.brindlow.gate.rush.coin_pack_1000", 1000, ""};

class StoreManagerTest : public EconomyWorld {};

TEST_F(StoreManagerTest, ExactlyEnoughCoinsBuysTheItemAndLeavesZero) {
  MakeStore({kHero2});
  Step();
  SetCoins(500);
  StoreManager::Buy("hero2");
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(StoreManager::IsPurchased("hero2"));
  EXPECT_EQ(Prefs::GetInt("hero2"), 1);
  EXPECT_EQ(calls, (Strings{"busy on", "busy off", "complete hero2 true"}));

  // Both writes are kept: a second run of the game sees the item owned and the coins gone.
  Restart();
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(StoreManager::IsPurchased("hero2"));
}

TEST_F(StoreManagerTest, OneCoinShortChangesNothingAndReportsFailure) {
  MakeStore({kHero2});
  Step();
  SetCoins(499);
  StoreManager::Buy("hero2");
  EXPECT_EQ(Coins(), 499);
  EXPECT_FALSE(Prefs::HasKey("hero2"));
  EXPECT_EQ(calls, (Strings{"busy on", "busy off", "complete hero2 false"}));
  EXPECT_FALSE(busyShown);
}

TEST_F(StoreManagerTest, RecordsMatchIdsExactlyAndPayWithTheirOwnCurrency) {
  MakeStore({{"hero3", CurrencyType::VIRTUAL, 30, "GEMS"}, kHero2});
  Step();
  SetCoins(1000);
  Prefs::SetInt("GEMS", 40);
  StoreManager::Buy("hero3");
  EXPECT_EQ(Prefs::GetInt("GEMS"), 10);
  EXPECT_EQ(Coins(), 1000);

  // Ids are compared case-sensitively: "Hero2" is no item record, so it goes to real money.
  StoreManager::Buy("Hero2");
  EXPECT_FALSE(StoreManager::IsPurchased("hero2"));
  EXPECT_TRUE(log().Contains("BuyProductID FAIL. Not initialized."));
}

TEST_F(StoreManagerTest, ItemsMarkedRealAndUnknownIdsGoToTheRealMoneyPath) {
  StoreManager& store = MakeStore({kRealHero});
  Step();
  SetCoins(1000);
  for (const std::string id : {"hero9", "com.brindlow.gate.rush.coin_pack_5000"}) {
    SCOPED_TRACE(id);
    calls.clear();
    log().Clear();
    StoreManager::Buy(id);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(StoreManager::IsPurchased(id));
    EXPECT_EQ(log().lines(), Strings{"BuyProductID FAIL. Not initialized."});
    // The busy indicator stays on until the service answers; a later request replaces the id.
    EXPECT_EQ(calls, Strings{"busy on"});
    EXPECT_EQ(store.waitProductIdToBuy, id);
  }
}

TEST_F(StoreManagerTest, BalanceOperationsStoreTheSumAndNotify) {
  SetCoins(1500);
  StoreManager::GiveProduct("VIRTUAL_CURRENCY", 50);
  EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 1550);
  StoreManager::TakeProduct("VIRTUAL_CURRENCY", 2000);
  EXPECT_EQ(Coins(), -450);  // not checked: no flow of the game takes more than it has
  StoreManager::TakeBalance(50, "VIRTUAL_CURRENCY");
  EXPECT_EQ(Coins(), -500);
  StoreManager::GiveProduct("stick4", 2);
  EXPECT_TRUE(StoreManager::IsPurchased("stick4"));
  EXPECT_EQ(calls, (Strings{"complete VIRTUAL_CURRENCY true", "complete VIRTUAL_CURRENCY true",
                            "complete VIRTUAL_CURRENCY true", "complete stick4 true"}));
}

TEST_F(StoreManagerTest, SumsAreHeldAtTheIntegerLimitInsteadOfWrapping) {
  SetCoins(INT_MAX - 10);
  StoreManager::GiveProduct("VIRTUAL_CURRENCY", 100);
  EXPECT_EQ(Coins(), INT_MAX);
  EXPECT_TRUE(
      log().Contains("StoreManager - VIRTUAL_CURRENCY would pass the integer limit; kept "
                     "at 2147483647"));
  SetCoins(INT_MIN + 1);
  StoreManager::TakeBalance(5, "VIRTUAL_CURRENCY");
  EXPECT_EQ(Coins(), INT_MIN);
}

TEST_F(StoreManagerTest, BuyWithoutAStoreInTheSceneIsLoggedAndHarmless) {
  SetCoins(500);
  StoreManager::Buy("hero2");
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(
      log().Contains("StoreManager - Buy(\"hero2\") with no store in the scene; nothing bought"));
}

// The purchasing service as the store meets it: products it knows, purchases it was asked for.
class FakeService final : public PurchasingService, public StoreController {
public:
  void Initialize(PurchaseConfiguration configuration) override {
    registered = configuration.consumableIds;
  }
  const StoreProduct* WithID(std::string_view id) const override {
    const auto it = products.find(std::string(id));
    return it != products.end() ? &it->second : nullptr;
  }
  void InitiatePurchase(const StoreProduct& product) override { initiated.push_back(product.id); }

  std::map<std::string, StoreProduct> products;
  Strings registered;
  Strings initiated;
};

class StoreRealMoneyTest : public StoreManagerTest {
protected:
  StoreRealMoneyTest() {
    service->products[kPack1000.id] = {kPack1000.id, "store." + kPack1000.id, true};
    service->products["sold_out"] = {"sold_out", "store.sold_out", false};
    StoreManager::purchasingService = service;
  }
  void Initialise(StoreManager& store) {
    store.OnInitialized(service, std::make_shared<StoreExtensionProvider>());
  }
  std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
};

TEST_F(StoreRealMoneyTest, StartRegistersTheCoinPacksAndFillsEmptyCurrencyIds) {
  StoreManager& store = MakeStore({kHero2}, {kPack1000, {"pack_gems", 10, "GEMS"}});
  Step();
  EXPECT_EQ(service->registered, (Strings{kPack1000.id, "pack_gems"}));
  EXPECT_EQ(store.consumableProducts[0].virtualCurrencyID, "VIRTUAL_CURRENCY");
  EXPECT_EQ(store.consumableProducts[1].virtualCurrencyID, "GEMS");
  EXPECT_EQ(store.nonConsumableProducts[0].virtualCurrencyID, "VIRTUAL_CURRENCY");
  EXPECT_FALSE(StoreManager::IsInitialized());
}

TEST_F(StoreRealMoneyTest, APackAskedForBeforeTheServiceIsReadyIsBoughtOnceItIs) {
  StoreManager& store = MakeStore({}, {kPack1000});
  Step();
  int initialised = 0;
  StoreManager::OnStoreInitialized->Add([&] { ++initialised; });
  StoreManager::Buy(kPack1000.id);
  EXPECT_TRUE(busyShown);

  // A failed initialisation hides the indicator but remembers the pack.
  store.OnInitializeFailed("PurchasingUnavailable", "no network");
  EXPECT_TRUE(
      log().Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  EXPECT_FALSE(busyShown);
  EXPECT_EQ(store.waitProductIdToBuy, kPack1000.id);

  log().Clear();
  calls.clear();
  Initialise(store);
  EXPECT_TRUE(StoreManager::IsInitialized());
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(log().lines(), (Strings{"OnInitialized: PASS",
                                    "Purchasing product asychronously: '" + kPack1000.id + "'"}));
  EXPECT_EQ(service->initiated, Strings{kPack1000.id});
  EXPECT_TRUE(store.waitProductIdToBuy.empty());
  EXPECT_EQ(calls, Strings{"busy on"});  // on until the service reports the purchase

  SetCoins(7);
  EXPECT_EQ(store.ProcessPurchase(kPack1000.id), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Coins(), 1007);
  EXPECT_TRUE(log().Contains("Currency ID : VIRTUAL_CURRENCY Balance : 1000"));
  EXPECT_EQ(calls, (Strings{"busy on", "busy off", "complete " + kPack1000.id + " true"}));
}

TEST_F(StoreRealMoneyTest, InitialisedWithNothingWaitingJustHidesTheIndicator) {
  StoreManager& store = MakeStore({}, {kPack1000});
  Step();
  Initialise(store);
  EXPECT_EQ(calls, Strings{"busy off"});
  EXPECT_TRUE(service->initiated.empty());
}

TEST_F(StoreRealMoneyTest, FailuresLogTheirLineAndLeaveTheBalance) {
  StoreManager& store = MakeStore({}, {kPack1000});
  Step();
  Initialise(store);
  SetCoins(20);

  calls.clear();
  StoreManager::Buy("sold_out");
  StoreManager::Buy("no_such_product");
  EXPECT_EQ(std::count(log().lines().begin(), log().lines().end(),
                       "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                       "available for purchase"),
            2);
  EXPECT_EQ(calls, (Strings{"busy on", "busy off", "busy on", "busy off"}));

  calls.clear();
  EXPECT_EQ(store.ProcessPurchase("com.other.product"), PurchaseProcessingResult::Complete);
  EXPECT_TRUE(log().Contains("ProcessPurchase: FAIL. Unrecognized product: 'com.other.product'"));
  EXPECT_EQ(calls, (Strings{"busy off", "complete com.other.product false"}));

  calls.clear();
  store.OnPurchaseFailed(*service->WithID(kPack1000.id), "UserCancelled");
  EXPECT_TRUE(log().Contains("OnPurchaseFailed: FAIL. Product: 'store." + kPack1000.id +
                             "', PurchaseFailureReason: UserCancelled"));
  EXPECT_EQ(calls, Strings{"busy off"});  // no event: the labels have nothing to refresh
  EXPECT_EQ(Coins(), 20);
}

TEST_F(StoreRealMoneyTest, AReloadedStoreFindsTheServiceReadyAndCreditsEmptyCurrencyIds) {
  StoreManager& first = MakeStore({}, {kPack1000});
  Step();
  Initialise(first);
  service->registered.clear();
  engine::Destroy(first.gameObject());
  Step();

  // The new scene's store keeps its empty currency ids, since it does not initialise again.
  StoreManager& second = MakeStore({}, {kPack1000});
  Step();
  EXPECT_TRUE(service->registered.empty());
  EXPECT_EQ(StoreManager::instance->get(), &second);
  second.ProcessPurchase(kPack1000.id);
  EXPECT_EQ(Coins(), 1000);
}

// The game's database behind a backend that refuses writes when told to, as a full disk would.
class StoreRefusedWriteTest : public StoreRealMoneyTest {
protected:
  StoreRefusedWriteTest() {
    prefsBackend = [control = control](const std::filesystem::path& folder) {
      return std::make_unique<engine::testing::RefusingPrefsBackend>(
          engine::SqlitePrefsBackend::OpenInFolder(folder), control);
    };
    Restart();
    ConnectOutlets();
    StoreManager::purchasingService = service;
  }
  std::shared_ptr<engine::testing::RefusingPrefsBackend::Control> control =
      std::make_shared<engine::testing::RefusingPrefsBackend::Control>();
};

TEST_F(StoreRefusedWriteTest, ACoinPurchaseIsOneWriteThatLandsWholeOrNotAtAll) {
  MakeStore({kHero2});
  Step();
  SetCoins(500);
  // Only one write is refused: were ownership and payment two writes, one of them would land.
  control->refuseNext = 1;
  StoreManager::Buy("hero2");
  EXPECT_EQ(control->refused, 1);
  EXPECT_EQ(Coins(), 500);
  EXPECT_FALSE(StoreManager::IsPurchased("hero2"));
  EXPECT_EQ(calls, (Strings{"busy on", "busy off", "complete hero2 false"}));

  // Later writes build on what is stored, not on the refused purchase.
  StoreManager::GiveProduct("VIRTUAL_CURRENCY", 50);
  prefsBackend = nullptr;
  Restart();
  EXPECT_EQ(Coins(), 550);
  EXPECT_FALSE(StoreManager::IsPurchased("hero2"));
}

TEST_F(StoreRefusedWriteTest, APaidPackWhoseCoinsCouldNotBeStoredIsLeftPending) {
  StoreManager& store = MakeStore({}, {kPack1000});
  Step();
  Initialise(store);
  SetCoins(7);
  calls.clear();
  control->refuseNext = 1;
  EXPECT_EQ(store.ProcessPurchase(kPack1000.id), PurchaseProcessingResult::Pending);
  EXPECT_EQ(Coins(), 7);
  EXPECT_TRUE(log().Contains("ProcessPurchase: PENDING. The coins of '" + kPack1000.id +
                             "' could not be stored; the purchase will be delivered again"));
  EXPECT_EQ(calls, (Strings{"busy off", "complete " + kPack1000.id + " false"}));

  // Delivered again, it is credited once.
  EXPECT_EQ(store.ProcessPurchase(kPack1000.id), PurchaseProcessingResult::Complete);
  prefsBackend = nullptr;
  Restart();
  EXPECT_EQ(Coins(), 1007);
}

}  // namespace
