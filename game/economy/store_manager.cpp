// The store: coin purchases land in one preference transaction (ownership and the lowered balance
// together), real-money purchases go through the purchasing service and are credited when it
// reports them. Every purchase shows the busy indicator and hides it when it ends.
#include "game/economy/store_manager.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "game/economy/economy_outlets.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"

engine::Static<engine::Ref<StoreManager>> StoreManager::instance;
engine::Static<std::shared_ptr<StoreController>> StoreManager::m_StoreController;
engine::Static<std::shared_ptr<StoreExtensionProvider>> StoreManager::m_StoreExtensionProvider;
engine::Static<StoreManager::PurchaseComplete> StoreManager::OnPurchaseComplete;
engine::Static<StoreManager::StoreInitialized> StoreManager::OnStoreInitialized;
engine::Static<std::shared_ptr<PurchasingService>> StoreManager::purchasingService;

namespace {

void ShowBusy() {
  EconomyOutlets::showBusyIndicator->Raise();
}
void HideBusy() {
  EconomyOutlets::hideBusyIndicator->Raise();
}

}  // namespace

void StoreManager::Awake() {
  instance = engine::Ref<StoreManager>(this);
}

void StoreManager::Start() {
  if (!m_StoreController.get()) InitializePurchasing();
}

std::string StoreManager::CurrencyKey(std::string_view virtualCurrencyID) {
  return std::string(virtualCurrencyID.empty() ? DEFAULT_VIRTUAL_CURENCY : virtualCurrencyID);
}

void StoreManager::Buy(const std::string& id) {
  StoreManager* store = instance->get();
  if (!store) {
    engine::Log("StoreManager - Buy(\"" + id + "\") with no store in the scene; nothing bought");
    return;
  }
  ShowBusy();
  const auto& records = store->nonConsumableProducts;
  const auto it = std::find_if(records.begin(), records.end(), [&](const NonConsumableProduct& r) {
    return r.id == id && r.currencyType == CurrencyType::VIRTUAL;
  });
  if (it == records.end()) {
    store->BuyProductID(id);
    return;
  }
  // A copy: the handlers raised below may change the records.
  const NonConsumableProduct record = *it;
  const std::string currency = CurrencyKey(record.virtualCurrencyID);
  const int balance = GetBalance(currency);
  if (balance < record.price) {
    HideBusy();
    OnPurchaseComplete->Raise(record.id, false);
    return;
  }
  // Ownership and payment land together, so a crash or a refused write never leaves a paid item
  // unowned or an owned item unpaid.
  auto transaction = engine::Prefs::BeginTransaction();
  engine::Prefs::SetInt(record.id, 1);
  engine::Prefs::SetInt(currency, balance - record.price);
  const bool stored = transaction.Commit();
  HideBusy();
  OnPurchaseComplete->Raise(record.id, stored);
}

void StoreManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    // The busy indicator stays on: initialisation ends the wait one way or the other.
    waitProductIdToBuy = productId;
    engine::Log("BuyProductID FAIL. Not initialized.");
    return;
  }
  const StoreProduct* product = m_StoreController.get()->WithID(productId);
  if (!product || !product->availableToPurchase) {
    engine::Log(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    HideBusy();
    return;
  }
  engine::Log("Purchasing product asychronously: '" + product->id + "'");
  m_StoreController.get()->InitiatePurchase(*product);
}

void StoreManager::InitializePurchasing() {
  if (IsInitialized()) return;
  PurchaseConfiguration configuration;
  for (ConsumableProduct& pack : consumableProducts) {
    if (pack.virtualCurrencyID.empty()) pack.virtualCurrencyID = DEFAULT_VIRTUAL_CURENCY;
    configuration.consumableIds.push_back(pack.id);
  }
  for (NonConsumableProduct& item : nonConsumableProducts)
    if (item.virtualCurrencyID.empty()) item.virtualCurrencyID = DEFAULT_VIRTUAL_CURENCY;
  if (const auto service = purchasingService.get()) service->Initialize(std::move(configuration));
}

bool StoreManager::IsInitialized() {
  return m_StoreController.get() && m_StoreExtensionProvider.get();
}

void StoreManager::WaitforToFinishInitialization(const std::string& productId) {
  waitProductIdToBuy = productId;
}

void StoreManager::OnInitialized(std::shared_ptr<StoreController> controller,
                                 std::shared_ptr<StoreExtensionProvider> extensions) {
  engine::Log("OnInitialized: PASS");
  m_StoreController = std::move(controller);
  m_StoreExtensionProvider = std::move(extensions);
  OnStoreInitialized->Raise();
  if (waitProductIdToBuy.empty()) {
    HideBusy();
    return;
  }
  const std::string id = std::exchange(waitProductIdToBuy, {});
  Buy(id);
}

void StoreManager::OnInitializeFailed(std::string_view reason) {
  // The waiting product id stays: a later initialisation may still buy it.
  engine::Log("OnInitializeFailed InitializationFailureReason:" + std::string(reason));
  HideBusy();
}

void StoreManager::OnInitializeFailed(std::string_view reason, std::string_view /*message*/) {
  OnInitializeFailed(reason);
}

PurchaseProcessingResult StoreManager::ProcessPurchase(const std::string& productId) {
  const auto it = std::find_if(consumableProducts.begin(), consumableProducts.end(),
                               [&](const ConsumableProduct& pack) { return pack.id == productId; });
  if (it == consumableProducts.end()) {
    HideBusy();
    OnPurchaseComplete->Raise(productId, false);
    engine::Log("ProcessPurchase: FAIL. Unrecognized product: '" + productId + "'");
    return PurchaseProcessingResult::Complete;
  }
  const ConsumableProduct pack = *it;
  const std::string currency = CurrencyKey(pack.virtualCurrencyID);
  if (!StoreSum(currency, pack.balance)) {
    // Paid but not credited: the service delivers a pending purchase again, at the latest on the
    // next start, so the coins are not lost.
    engine::Log("ProcessPurchase: PENDING. The coins of '" + productId +
                "' could not be stored; the purchase will be delivered again");
    HideBusy();
    OnPurchaseComplete->Raise(productId, false);
    return PurchaseProcessingResult::Pending;
  }
  engine::Log("Currency ID : " + currency + " Balance : " + std::to_string(pack.balance));
  HideBusy();
  OnPurchaseComplete->Raise(productId, true);
  return PurchaseProcessingResult::Complete;
}

void StoreManager::OnPurchaseFailed(const StoreProduct& product, std::string_view reason) {
  HideBusy();
  engine::Log("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
              "', PurchaseFailureReason: " + std::string(reason));
}

int StoreManager::GetBalance(std::string_view id) {
  return engine::Prefs::GetInt(id);
}

bool StoreManager::StoreSum(const std::string& id, long long delta) {
  const long long sum = static_cast<long long>(GetBalance(id)) + delta;
  const long long kept = std::clamp<long long>(sum, INT_MIN, INT_MAX);
  if (kept != sum)
    engine::Log("StoreManager - " + id + " would pass the integer limit; kept at " +
                std::to_string(kept));
  return engine::Prefs::SetInt(id, static_cast<int>(kept));
}

void StoreManager::GiveProduct(const std::string& id, int amount) {
  StoreSum(id, amount);
  OnPurchaseComplete->Raise(id, true);
}

void StoreManager::TakeProduct(const std::string& id, int amount) {
  StoreSum(id, -static_cast<long long>(amount));
  OnPurchaseComplete->Raise(id, true);
}

void StoreManager::TakeBalance(int balance, const std::string& virtualCurrencyID) {
  StoreSum(virtualCurrencyID, -static_cast<long long>(balance));
  OnPurchaseComplete->Raise(virtualCurrencyID, true);
}

bool StoreManager::IsPurchased(std::string_view id) {
  return engine::Prefs::GetInt(id) > 0;
}
