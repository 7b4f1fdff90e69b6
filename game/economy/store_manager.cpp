// The store: coin purchases land in one preference transaction (ownership and the lowered balance
// together), real-money purchases go through the purchasing service and are credited when it
// reports them, once per transaction however often it reports one. Every purchase shows the busy
// indicator and hides it when it ends.
#include "game/economy/store_manager.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "game/services/pref_keys.h"
#include "game/ui/loader_service.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/services/purchasing.h"

engine::Static<engine::Ref<StoreManager>> StoreManager::instance;
engine::Static<engine::Ref<engine::StoreController>> StoreManager::m_StoreController;
engine::Static<engine::Ref<engine::ExtensionProvider>> StoreManager::m_StoreExtensionProvider;
engine::Static<StoreManager::PurchaseComplete> StoreManager::OnPurchaseComplete;
engine::Static<StoreManager::StoreInitialized> StoreManager::OnStoreInitialized;

namespace {

void ShowBusy() {
  if (LoaderService* loader = LoaderService::Instance->get()) loader->Show();
}
void HideBusy() {
  if (LoaderService* loader = LoaderService::Instance->get()) loader->Hide();
}

// The service keeps its listener for the life of the process, while the store object goes with
// every reload of the game scene: the listener hands each answer to the store published now.
class StoreListener final : public engine::StoreListener {
public:
  void OnInitialized(engine::StoreController& controller,
                     engine::ExtensionProvider& extensions) override {
    if (StoreManager* store = StoreManager::instance->get()) {
      store->OnInitialized(controller, extensions);
      return;
    }
    // No store to buy a waiting pack: keep the service so the next store finds it ready.
    engine::Log("OnInitialized: PASS");
    StoreManager::m_StoreController = engine::Ref<engine::StoreController>(&controller);
    StoreManager::m_StoreExtensionProvider = engine::Ref<engine::ExtensionProvider>(&extensions);
    StoreManager::OnStoreInitialized->Raise();
  }
  void OnInitializeFailed(engine::InitializationFailureReason reason) override {
    if (StoreManager* store = StoreManager::instance->get())
      store->OnInitializeFailed(reason);
    else
      engine::Log(std::string("OnInitializeFailed InitializationFailureReason:") +
                  engine::ToString(reason));
  }
  void OnInitializeFailed(engine::InitializationFailureReason reason,
                          const std::string& message) override {
    if (StoreManager* store = StoreManager::instance->get())
      store->OnInitializeFailed(reason, message);
    else
      OnInitializeFailed(reason);
  }
  engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEventArgs& args) override {
    if (StoreManager* store = StoreManager::instance->get()) return store->ProcessPurchase(args);
    // Paid while no store is open (another scene): the service delivers it again next time.
    engine::Log("StoreManager - no store to credit '" + args.purchasedProduct.definition.id +
                "'; it stays pending");
    return engine::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const engine::Product& product,
                        engine::PurchaseFailureReason reason) override {
    if (StoreManager* store = StoreManager::instance->get()) {
      store->OnPurchaseFailed(product, reason);
      return;
    }
    HideBusy();
  }
};

// The credited transaction ids, oldest first, as kept under their key: one id a line.
std::vector<std::string> CreditedTransactions() {
  std::vector<std::string> ids;
  const std::string text = engine::Prefs::GetString(PrefKeys::CREDITED_TRANSACTIONS);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) ids.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return ids;
}

bool WasCredited(const std::string& transactionID) {
  const std::vector<std::string> ids = CreditedTransactions();
  return std::find(ids.begin(), ids.end(), transactionID) != ids.end();
}

// Queues the id with the latest ones kept; written in the transaction of the credit itself.
void RememberCredited(const std::string& transactionID) {
  std::vector<std::string> ids = CreditedTransactions();
  ids.push_back(transactionID);
  const std::size_t drop = ids.size() > StoreManager::kCreditedTransactionsKept
                               ? ids.size() - StoreManager::kCreditedTransactionsKept
                               : 0;
  std::string text;
  for (std::size_t i = drop; i < ids.size(); ++i) text += ids[i] + "\n";
  engine::Prefs::SetString(PrefKeys::CREDITED_TRANSACTIONS, text);
}

StoreListener& Listener() {
  static StoreListener listener;  // stateless, so it needs no reset between runs
  return listener;
}

}  // namespace

void StoreManager::Awake() {
  instance = engine::Ref<StoreManager>(this);
}

void StoreManager::Start() {
  if (!m_StoreController->get()) InitializePurchasing();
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
  const engine::Product* product = m_StoreController->get()->products().WithID(productId);
  if (!product || !product->availableToPurchase) {
    engine::Log(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    HideBusy();
    return;
  }
  engine::Log("Purchasing product asychronously: '" + product->definition.id + "'");
  m_StoreController->get()->InitiatePurchase(*product);
}

void StoreManager::InitializePurchasing() {
  if (IsInitialized()) return;
  engine::ConfigurationBuilder configuration;
  for (ConsumableProduct& pack : consumableProducts) {
    if (pack.virtualCurrencyID.empty()) pack.virtualCurrencyID = DEFAULT_VIRTUAL_CURENCY;
    configuration.AddProduct(pack.id, engine::ProductType::Consumable);
  }
  for (NonConsumableProduct& item : nonConsumableProducts)
    if (item.virtualCurrencyID.empty()) item.virtualCurrencyID = DEFAULT_VIRTUAL_CURENCY;
  engine::PurchasingService::Current().Initialize(Listener(), std::move(configuration));
}

bool StoreManager::IsInitialized() {
  return m_StoreController->get() && m_StoreExtensionProvider->get();
}

void StoreManager::WaitforToFinishInitialization(const std::string& productId) {
  waitProductIdToBuy = productId;
}

void StoreManager::OnInitialized(engine::StoreController& controller,
                                 engine::ExtensionProvider& extensions) {
  engine::Log("OnInitialized: PASS");
  m_StoreController = engine::Ref<engine::StoreController>(&controller);
  m_StoreExtensionProvider = engine::Ref<engine::ExtensionProvider>(&extensions);
  OnStoreInitialized->Raise();
  if (waitProductIdToBuy.empty()) {
    HideBusy();
    return;
  }
  const std::string id = std::exchange(waitProductIdToBuy, {});
  Buy(id);
}

void StoreManager::OnInitializeFailed(engine::InitializationFailureReason reason) {
  // The waiting product id stays: a later initialisation may still buy it.
  engine::Log(std::string("OnInitializeFailed InitializationFailureReason:") +
              engine::ToString(reason));
  HideBusy();
}

void StoreManager::OnInitializeFailed(engine::InitializationFailureReason reason,
                                      const std::string& /*message*/) {
  OnInitializeFailed(reason);
}

engine::PurchaseProcessingResult StoreManager::ProcessPurchase(
    const engine::PurchaseEventArgs& args) {
  const std::string& productId = args.purchasedProduct.definition.id;
  const std::string& transactionID = args.purchasedProduct.transactionID;
  if (!transactionID.empty() && WasCredited(transactionID)) {
    // Delivered again after its coins were stored: finish it, credit nothing. Nothing changed,
    // so no event; and the busy indicator may belong to a purchase now in progress.
    engine::Log("ProcessPurchase: '" + productId + "' transaction " + transactionID +
                " was credited before; completed without crediting it again");
    return engine::PurchaseProcessingResult::Complete;
  }
  const auto it = std::find_if(consumableProducts.begin(), consumableProducts.end(),
                               [&](const ConsumableProduct& pack) { return pack.id == productId; });
  if (it == consumableProducts.end()) {
    HideBusy();
    OnPurchaseComplete->Raise(productId, false);
    engine::Log("ProcessPurchase: FAIL. Unrecognized product: '" + productId + "'");
    return engine::PurchaseProcessingResult::Complete;
  }
  const ConsumableProduct pack = *it;
  const std::string currency = CurrencyKey(pack.virtualCurrencyID);
  // The coins and the record of this transaction land together: a game killed before the
  // service has dropped the purchase finds it credited when the service delivers it again.
  auto transaction = engine::Prefs::BeginTransaction();
  StoreSum(currency, pack.balance);
  if (!transactionID.empty()) RememberCredited(transactionID);
  if (!transaction.Commit()) {
    // Paid but not credited: the service delivers a pending purchase again, at the latest on the
    // next start, so the coins are not lost.
    engine::Log("ProcessPurchase: PENDING. The coins of '" + productId +
                "' could not be stored; the purchase will be delivered again");
    HideBusy();
    OnPurchaseComplete->Raise(productId, false);
    return engine::PurchaseProcessingResult::Pending;
  }
  engine::Log("Currency ID : " + currency + " Balance : " + std::to_string(pack.balance));
  HideBusy();
  OnPurchaseComplete->Raise(productId, true);
  return engine::PurchaseProcessingResult::Complete;
}

void StoreManager::OnPurchaseFailed(const engine::Product& product,
                                    engine::PurchaseFailureReason reason) {
  HideBusy();
  engine::Log("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
              "', PurchaseFailureReason: " + engine::ToString(reason));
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

// Each tells whether its write landed: a sum the store refused changed nothing, and a listener
// told otherwise would celebrate coins the player does not have.
void StoreManager::GiveProduct(const std::string& id, int amount) {
  OnPurchaseComplete->Raise(id, StoreSum(id, amount));
}

void StoreManager::TakeProduct(const std::string& id, int amount) {
  OnPurchaseComplete->Raise(id, StoreSum(id, -static_cast<long long>(amount)));
}

void StoreManager::TakeBalance(int balance, const std::string& virtualCurrencyID) {
  OnPurchaseComplete->Raise(virtualCurrencyID,
                            StoreSum(virtualCurrencyID, -static_cast<long long>(balance)));
}

bool StoreManager::IsPurchased(std::string_view id) {
  return engine::Prefs::GetInt(id) > 0;
}
