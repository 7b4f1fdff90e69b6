// The store service: the shop's records, coin purchases of items, the balance operations every
// coin change goes through, and the real-money path for coin packs through the platform's
// purchasing service, which answers the store through a listener that outlives the scene.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/products.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/services/fwd.h"

class StoreManager final : public engine::Behaviour {
public:
  using PurchaseComplete = engine::Event<const std::string&, bool>;  // id, success
  using StoreInitialized = engine::Event<>;

  static constexpr std::string_view DEFAULT_VIRTUAL_CURENCY = "VIRTUAL_CURRENCY";
  // How many credited transaction ids are remembered. The service delivers a purchase again only
  // while it is unfinished, and a credit leaves at most one behind (a kill before the service
  // dropped it), so the latest few cover every purchase that can come back.
  static constexpr std::size_t kCreditedTransactionsKept = 32;

  // Scene settings.
  std::vector<ConsumableProduct> consumableProducts;
  std::vector<NonConsumableProduct> nonConsumableProducts;

  // A coin pack asked for before the service was ready; empty when none.
  std::string waitProductIdToBuy;

  static engine::Static<engine::Ref<StoreManager>> instance;
  // Set together when the service has initialised; they stay for the rest of the process (as
  // long as the engine whose service handed them out).
  static engine::Static<engine::Ref<engine::StoreController>> m_StoreController;
  static engine::Static<engine::Ref<engine::ExtensionProvider>> m_StoreExtensionProvider;
  // Raised after every balance change and at the end of every purchase.
  static engine::Static<PurchaseComplete> OnPurchaseComplete;
  static engine::Static<StoreInitialized> OnStoreInitialized;

  void Awake() override;
  void Start() override;

  // Coins for an item record marked VIRTUAL; any other id goes to the real-money path.
  static void Buy(const std::string& id);
  void BuyProductID(const std::string& productId);
  void InitializePurchasing();
  static bool IsInitialized();
  void WaitforToFinishInitialization(const std::string& productId);

  // Notifications from the purchasing service (through its listener, on the published store).
  void OnInitialized(engine::StoreController& controller, engine::ExtensionProvider& extensions);
  void OnInitializeFailed(engine::InitializationFailureReason reason);
  void OnInitializeFailed(engine::InitializationFailureReason reason, const std::string& message);
  engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEventArgs& args);
  void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason);

  // Integer counters in the preference store by id: the coin balance ("VIRTUAL_CURRENCY") and
  // item ownership. Sums are held at the integer limits rather than wrapping round.
  static int GetBalance(std::string_view id);
  static void GiveProduct(const std::string& id, int amount);
  static void TakeProduct(const std::string& id, int amount);
  static void TakeBalance(int balance, const std::string& virtualCurrencyID);
  // Owned when the counter under the id is above 0.
  static bool IsPurchased(std::string_view id);

  // The balance key a record pays with or credits: an empty id stands for the coins.
  static std::string CurrencyKey(std::string_view virtualCurrencyID);

private:
  // False when the preference store refused the write (the balance is then unchanged).
  static bool StoreSum(const std::string& id, long long delta);
};
