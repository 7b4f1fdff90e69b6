// The store as the player's wallet sees it: coin purchases take exactly the price and record
// ownership together, a short balance changes nothing, balance operations notify, coin packs
// go through the platform's purchasing service (its stand-in, scripted), crediting what it
// reports, and a credit the disk refused is left for the service to deliver again.
#include "game/economy/store_manager.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "economy_world.h"
#include "game/services/pref_keys.h"
#include "platform/core/prefs_sqlite.h"
#include "platform/services/purchasing.h"
#include "support/refusing_prefs_backend.h"

namespace {

using engine::Prefs;
using Strings = std::vector<std::string>;

const NonConsumableProduct kHero2{"hero2", CurrencyType::VIRTUAL, 500, ""};
const NonConsumableProduct kRealHero{"hero9", CurrencyType::REAL, 100, ""};
const ConsumableProduct kPack1000{"com.brindlow.gate.rush.coin_pack_1000", 1000, ""};

class StoreManagerTest : public EconomyWorld {
protected:
  // The platform store lists the pack (under a store-specific id) and a pack it cannot sell.
  StoreManagerTest() {
    Purchasing().List({kPack1000.id, "1000 Coins", "$0.99", "store." + kPack1000.id});
    Purchasing().List({"sold_out", "Sold Out", "$1.99", "store.sold_out", false});
  }
  static engine::PurchasingService& Purchasing() { return engine::PurchasingService::Current(); }
  // A later run of the game: the store's services and the platform store's listing again, and a
  // fresh record of its events.
  void RestartGame() {
    Restart();
    calls.clear();
    ConnectServices();
    Purchasing().List({kPack1000.id, "1000 Coins", "$0.99", "store." + kPack1000.id});
  }
  // The service's file of unfinished purchases as a kill leaves it between the store's credit
  // and the service dropping the purchase: captured when a credit is reported. Put back with
  // PutBackKilledFile after a Restart.
  void CaptureFileAtCredit() {
    StoreManager::OnPurchaseComplete->Add([this](const std::string&, bool ok) {
      if (!ok) return;
      std::ifstream in(UnfinishedFile());
      killedFile.assign(std::istreambuf_iterator<char>(in), {});
    });
  }
  void PutBackKilledFile() const { std::ofstream(UnfinishedFile()) << killedFile; }
  std::filesystem::path UnfinishedFile() const { return dataFolder() / "unfinished_purchases.txt"; }
  // The transaction ids the service paid, in order.
  static Strings PaidTransactions() {
    Strings ids;
    for (const std::string& line : Purchasing().calls())
      if (line.rfind("paid ", 0) == 0) ids.push_back(line.substr(line.rfind(' ') + 1));
    return ids;
  }
  static Strings CreditedTransactions() {
    Strings ids;
    std::istringstream lines(Prefs::GetString(PrefKeys::CREDITED_TRANSACTIONS));
    for (std::string id; std::getline(lines, id);) ids.push_back(id);
    return ids;
  }
  long long Credits(const std::string& productId) const {
    return std::count(calls.begin(), calls.end(), "complete " + productId + " true");
  }

  std::string killedFile;

  // The store's own lines, without the service's.
  Strings StoreLines() const {
    Strings lines;
    for (const std::string& line : log().lines())
      if (line.rfind("purchasing: ", 0) != 0) lines.push_back(line);
    return lines;
  }
};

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
  EXPECT_FALSE(busyShown());
}

TEST_F(StoreManagerTest, RecordsMatchIdsExactlyAndPayWithTheirOwnCurrency) {
  Purchasing().initialization.frames = 100;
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
  Purchasing().initialization.frames = 100;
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
    // The busy indicator stays on until the service answers, with no event; a later request
    // replaces the id.
    EXPECT_TRUE(busyShown());
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("complete", 0) == 0; }));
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

const ConsumableProduct kRetiredPack{"com.brindlow.gate.rush.coin_pack_retired", 300, ""};

TEST_F(StoreManagerTest, StartRegistersTheCoinPacksAndFillsEmptyCurrencyIds) {
  StoreManager& store = MakeStore({kHero2}, {kPack1000, {"pack_gems", 10, "GEMS"}});
  Step();
  EXPECT_EQ(Purchasing().calls(), Strings{"initialize 2 products"});
  EXPECT_EQ(store.consumableProducts[0].virtualCurrencyID, "VIRTUAL_CURRENCY");
  EXPECT_EQ(store.consumableProducts[1].virtualCurrencyID, "GEMS");
  EXPECT_EQ(store.nonConsumableProducts[0].virtualCurrencyID, "VIRTUAL_CURRENCY");
  EXPECT_FALSE(StoreManager::IsInitialized());  // the answer comes in a later frame

  Step();
  ASSERT_TRUE(StoreManager::IsInitialized());
  EXPECT_EQ(StoreLines(), Strings{"OnInitialized: PASS"});
  const engine::ProductCollection& products = StoreManager::m_StoreController->get()->products();
  ASSERT_NE(products.WithID(kPack1000.id), nullptr);
  EXPECT_EQ(products.WithID(kPack1000.id)->metadata.localizedPriceString, "$0.99");
  EXPECT_TRUE(products.WithID(kPack1000.id)->availableToPurchase);
  // Configured, but the platform's store does not list it.
  EXPECT_FALSE(products.WithID("pack_gems")->availableToPurchase);
  EXPECT_EQ(products.WithID("hero2"), nullptr);  // item records are not registered
}

// Every failure of the real-money path in turn, on one store: its log line, the busy indicator,
// the event (or none), and the balance left as it was.
TEST_F(StoreManagerTest, TheFailureTableRowByRow) {
  SetCoins(20);
  Purchasing().List({kRetiredPack.id, "300 Coins", "$0.49"});
  Purchasing().initialization = {false, engine::InitializationFailureReason::ServiceUnavailable,
                                 "no network", 3};
  StoreManager& store = MakeStore({kHero2}, {kPack1000, kRetiredPack});
  Step();
  auto row = [&](const char* name) {
    SCOPED_TRACE(name);
    calls.clear();
    log().Clear();
  };
  auto events = [&] {
    Strings out;
    for (const std::string& c : calls)
      if (c.rfind("complete", 0) == 0) out.push_back(c);
    return out;
  };

  row("coin purchase with too few coins");
  StoreManager::Buy("hero2");
  EXPECT_EQ(StoreLines(), Strings{});
  EXPECT_FALSE(busyShown());
  EXPECT_EQ(events(), Strings{"complete hero2 false"});

  row("real-money purchase before initialisation");
  StoreManager::Buy(kPack1000.id);
  EXPECT_EQ(StoreLines(), Strings{"BuyProductID FAIL. Not initialized."});
  EXPECT_TRUE(busyShown());  // until initialisation ends
  EXPECT_EQ(events(), Strings{});

  row("initialisation failed");
  ASSERT_TRUE(RunUntil([this] { return log().ContainsSubstring("OnInitializeFailed"); }, 1.0));
  EXPECT_EQ(StoreLines(),
            Strings{"OnInitializeFailed InitializationFailureReason:ServiceUnavailable"});
  EXPECT_FALSE(busyShown());
  EXPECT_EQ(events(), Strings{});
  EXPECT_EQ(store.waitProductIdToBuy, kPack1000.id);  // remembered for a later initialisation
  EXPECT_FALSE(StoreManager::IsInitialized());

  row("purchase cancelled");
  Purchasing().initialization.succeed = true;
  Purchasing().purchase.decision = engine::PurchasingService::Decision::Cancel;
  store.InitializePurchasing();
  Step(4);
  EXPECT_EQ(StoreLines(), (Strings{"OnInitialized: PASS",
                                   "Purchasing product asychronously: '" + kPack1000.id + "'",
                                   "OnPurchaseFailed: FAIL. Product: 'store." + kPack1000.id +
                                       "', PurchaseFailureReason: UserCancelled"}));
  EXPECT_FALSE(busyShown());
  EXPECT_EQ(events(), Strings{});  // no event: the labels have nothing to refresh

  row("purchase failed");
  Purchasing().purchase = {engine::PurchasingService::Decision::Fail,
                           engine::PurchaseFailureReason::PaymentDeclined, 2};
  StoreManager::Buy(kPack1000.id);
  EXPECT_TRUE(busyShown());
  Step(2);
  EXPECT_EQ(StoreLines().back(), "OnPurchaseFailed: FAIL. Product: 'store." + kPack1000.id +
                                     "', PurchaseFailureReason: PaymentDeclined");
  EXPECT_FALSE(busyShown());
  EXPECT_EQ(events(), Strings{});

  row("product not found or not available");
  for (const char* id : {"sold_out", "no_such_product"}) {
    StoreManager::Buy(id);
    EXPECT_FALSE(busyShown());
  }
  EXPECT_EQ(StoreLines(), Strings(2,
                                  "BuyProductID: FAIL. Not purchasing product, either is not found "
                                  "or is not available for purchase"));
  EXPECT_EQ(events(), Strings{});

  row("paid product not among the coin packs");
  // A later scene's store no longer sells the retired pack that the service still knows.
  engine::Destroy(store.gameObject());
  Step();
  MakeStore({kHero2}, {kPack1000});
  Purchasing().purchase = {};
  Step();
  StoreManager::Buy(kRetiredPack.id);
  Step();
  EXPECT_EQ(StoreLines().back(),
            "ProcessPurchase: FAIL. Unrecognized product: '" + kRetiredPack.id + "'");
  EXPECT_FALSE(busyShown());
  EXPECT_EQ(events(), Strings{"complete " + kRetiredPack.id + " false"});
  // Reported complete all the same: the service will not deliver it again.
  EXPECT_TRUE(Purchasing().UnfinishedPurchases().empty());

  EXPECT_EQ(Coins(), 20);
}

TEST_F(StoreManagerTest, APackBoughtBeforeInitialisationIsBoughtOnceItSucceeds) {
  Purchasing().initialization.frames = 5;
  StoreManager& store = MakeStore({}, {kPack1000});
  Step();
  int initialised = 0;
  StoreManager::OnStoreInitialized->Add([&] { ++initialised; });
  StoreManager::Buy(kPack1000.id);
  EXPECT_EQ(store.waitProductIdToBuy, kPack1000.id);
  Step(4);
  EXPECT_EQ(initialised, 0);
  EXPECT_TRUE(busyShown());

  calls.clear();
  Step();  // initialised: the waiting pack is bought at once
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(store.waitProductIdToBuy.empty());
  EXPECT_EQ(Purchasing().calls().back(), "purchase " + kPack1000.id);
  EXPECT_TRUE(busyShown());  // on until the service reports the purchase

  Step();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(log().Contains("Currency ID : VIRTUAL_CURRENCY Balance : 1000"));
  EXPECT_EQ(calls, (Strings{"busy off", "complete " + kPack1000.id + " true"}));
}

TEST_F(StoreManagerTest, APaidPackCreditsItsCoinsOnceAndEveryLabelRefreshes) {
  StoreManager& store = MakeStore({}, {{kPack1000.id, 1200, ""}});
  MakeManager();
  auto [play, playText] = MakeLabel<UIGamePlayCurrency>("Play Coins");
  auto [menu, menuText] = MakeLabel<UIGameCurrencyBalance>("Menu Coins");
  auto [shop, shopText] = MakeLabel<UIGameCurrencyBalance>("Shop Coins");
  SetCoins(1500);
  Step(2);
  ASSERT_TRUE(StoreManager::IsInitialized());
  calls.clear();

  StoreManager::Buy(kPack1000.id);
  Step(10);
  // The record's coins, not the 1000 its id names.
  EXPECT_EQ(Coins(), 2700);
  EXPECT_EQ(store.consumableProducts[0].virtualCurrencyID, "VIRTUAL_CURRENCY");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete " + kPack1000.id + " true"), 1);
  EXPECT_EQ(playText->text, "2.7K");
  EXPECT_EQ(menuText->text, "2700");
  EXPECT_EQ(shopText->text, "2700");
  EXPECT_TRUE(Purchasing().UnfinishedPurchases().empty());

  // Finished with the service: the next start delivers nothing again.
  Restart();
  ConnectServices();
  MakeStore({}, {{kPack1000.id, 1200, ""}});
  Step(5);
  EXPECT_TRUE(StoreManager::IsInitialized());
  EXPECT_EQ(Coins(), 2700);
}

TEST_F(StoreManagerTest, AnAnswerAfterAReloadReachesTheNewScenesStore) {
  Purchasing().purchase.frames = 5;
  StoreManager& first = MakeStore({}, {kPack1000});
  Step(2);
  StoreManager::Buy(kPack1000.id);
  engine::Destroy(first.gameObject());
  Step();

  // The new scene's store finds the service ready, does not initialise again, and keeps its empty
  // currency ids, which stand for the coins all the same.
  StoreManager& second = MakeStore({}, {kPack1000});
  Step(5);
  EXPECT_EQ(StoreManager::instance->get(), &second);
  EXPECT_EQ(
      std::count(Purchasing().calls().begin(), Purchasing().calls().end(), "initialize 1 products"),
      1);
  EXPECT_TRUE(second.consumableProducts[0].virtualCurrencyID.empty());
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(StoreManagerTest, APackPaidWithNoStoreOpenIsCreditedOnceAtTheNextStart) {
  Purchasing().purchase.frames = 5;
  StoreManager& store = MakeStore({}, {kPack1000});
  Step(2);
  StoreManager::Buy(kPack1000.id);
  // The player leaves for a scene without a store before the service answers.
  engine::Destroy(store.gameObject());
  Step(6);
  EXPECT_TRUE(
      log().Contains("StoreManager - no store to credit '" + kPack1000.id + "'; it stays pending"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Purchasing().UnfinishedPurchases(), Strings{kPack1000.id});

  // The next start: the service delivers it again once the store has initialised.
  Restart();
  ConnectServices();
  Purchasing().List({kPack1000.id, "1000 Coins", "$0.99"});
  MakeStore({}, {kPack1000});
  Step(3);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete " + kPack1000.id + " true"), 1);
  EXPECT_TRUE(Purchasing().UnfinishedPurchases().empty());

  // And only once.
  Restart();
  ConnectServices();
  MakeStore({}, {kPack1000});
  Step(3);
  EXPECT_EQ(Coins(), 1000);
}

// Killed after the coins were stored but before the service dropped the purchase, at this start
// and at each of the next ones: the service delivers it again every time, it is credited once.
TEST_F(StoreManagerTest, APackDeliveredAgainAfterItsCreditIsNotCreditedTwice) {
  MakeStore({}, {kPack1000});
  Step(2);
  ASSERT_TRUE(StoreManager::IsInitialized());
  CaptureFileAtCredit();
  SetCoins(5);
  StoreManager::Buy(kPack1000.id);
  Step();
  ASSERT_EQ(Coins(), 1005);
  ASSERT_NE(killedFile.find(kPack1000.id), std::string::npos) << killedFile;
  const std::string transaction = PaidTransactions().at(0);

  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE("start " + std::to_string(run));
    RestartGame();
    PutBackKilledFile();
    CaptureFileAtCredit();
    log().Clear();
    MakeStore({}, {kPack1000});
    Step(3);
    EXPECT_EQ(PaidTransactions(), Strings{transaction});  // delivered again, same transaction
    EXPECT_EQ(Coins(), 1005);
    EXPECT_EQ(Credits(kPack1000.id), 0);
    EXPECT_TRUE(log().Contains("ProcessPurchase: '" + kPack1000.id + "' transaction " +
                               transaction +
                               " was credited before; completed without crediting it again"));
    EXPECT_TRUE(Purchasing().UnfinishedPurchases().empty());
  }

  // A start with no kill before it: nothing comes again, and a new purchase is a new credit.
  RestartGame();
  MakeStore({}, {kPack1000});
  Step(3);
  EXPECT_TRUE(PaidTransactions().empty());
  StoreManager::Buy(kPack1000.id);
  Step();
  EXPECT_EQ(Coins(), 2005);
  EXPECT_NE(PaidTransactions(), Strings{transaction});
}

TEST_F(StoreManagerTest, OnlyTheLatestCreditedTransactionsAreRemembered) {
  MakeStore({}, {kPack1000});
  Step(2);
  const std::size_t kept = StoreManager::kCreditedTransactionsKept;
  for (std::size_t i = 0; i < kept + 3; ++i) {
    StoreManager::Buy(kPack1000.id);
    Step();
  }
  EXPECT_EQ(Coins(), 1000 * static_cast<int>(kept + 3));
  const Strings paid = PaidTransactions();
  ASSERT_EQ(paid.size(), kept + 3);
  EXPECT_EQ(CreditedTransactions(), Strings(paid.end() - static_cast<long>(kept), paid.end()));
}

// The game's database behind a backend that refuses writes when told to, as a full disk would.
class StoreRefusedWriteTest : public StoreManagerTest {
protected:
  StoreRefusedWriteTest() {
    prefsBackend = [control = control](const std::filesystem::path& folder) {
      return std::make_unique<engine::testing::RefusingPrefsBackend>(
          engine::SqlitePrefsBackend::OpenInFolder(folder), control);
    };
    RestartGame();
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
  calls.clear();
  StoreManager::GiveProduct("VIRTUAL_CURRENCY", 50);
  EXPECT_EQ(calls, Strings{"complete VIRTUAL_CURRENCY true"});
  prefsBackend = nullptr;
  Restart();
  EXPECT_EQ(Coins(), 550);
  EXPECT_FALSE(StoreManager::IsPurchased("hero2"));
}

// A balance operation whose write is refused changes nothing and says so.
TEST_F(StoreRefusedWriteTest, ARefusedBalanceOperationReportsFailure) {
  SetCoins(500);
  const std::vector<std::pair<std::string, std::function<void()>>> operations = {
      {"give", [] { StoreManager::GiveProduct("VIRTUAL_CURRENCY", 50); }},
      {"take product", [] { StoreManager::TakeProduct("VIRTUAL_CURRENCY", 50); }},
      {"take balance", [] { StoreManager::TakeBalance(50, "VIRTUAL_CURRENCY"); }},
  };
  for (const auto& [name, operate] : operations) {
    SCOPED_TRACE(name);
    calls.clear();
    control->refuseNext = 1;
    operate();
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(calls, Strings{"complete VIRTUAL_CURRENCY false"});
  }
}

// The whole road of a paid pack the disk would not take: left pending with the service, delivered
// again at the next start, credited once.
TEST_F(StoreRefusedWriteTest, APaidPackWhoseCoinsCouldNotBeStoredComesAgainAtTheNextStart) {
  MakeStore({}, {kPack1000});
  Step(2);
  ASSERT_TRUE(StoreManager::IsInitialized());
  SetCoins(7);
  calls.clear();
  StoreManager::Buy(kPack1000.id);
  control->refuseNext = 1;  // the credit
  Step();
  EXPECT_EQ(Coins(), 7);
  EXPECT_TRUE(log().Contains("ProcessPurchase: PENDING. The coins of '" + kPack1000.id +
                             "' could not be stored; the purchase will be delivered again"));
  EXPECT_EQ(calls, (Strings{"busy on", "busy off", "complete " + kPack1000.id + " false"}));
  EXPECT_EQ(Purchasing().UnfinishedPurchases(), Strings{kPack1000.id});
  EXPECT_FALSE(Prefs::HasKey(PrefKeys::CREDITED_TRANSACTIONS));  // not without the coins

  // The next start: delivered again once the store has initialised, credited, finished; and
  // killed this time before the service dropped it.
  RestartGame();
  CaptureFileAtCredit();
  MakeStore({}, {kPack1000});
  Step(3);
  EXPECT_EQ(Coins(), 1007);
  EXPECT_EQ(Credits(kPack1000.id), 1);
  EXPECT_TRUE(Purchasing().UnfinishedPurchases().empty());

  // And only once: the starts after that credit nothing more, the first with the purchase still
  // in the service's file.
  RestartGame();
  PutBackKilledFile();
  MakeStore({}, {kPack1000});
  Step(3);
  EXPECT_EQ(Coins(), 1007);
  EXPECT_EQ(Credits(kPack1000.id), 0);
  EXPECT_TRUE(Purchasing().UnfinishedPurchases().empty());
  RestartGame();
  MakeStore({}, {kPack1000});
  Step(3);
  EXPECT_EQ(Coins(), 1007);
}

}  // namespace
