// Stand-in for the platform's in-app purchasing service, for consumable products: the game
// configures its products and initialises with a listener; the service answers through that
// listener on the main thread in a later frame, never inside the call. A paid purchase stays
// unfinished, in a file of the data folder, until the listener answers Complete, so a purchase
// the game could not record is delivered again at the next initialisation, also in a later run,
// with the same transaction id. A purchase the file cannot take is not charged: it fails.
// Tests and scripts choose the answers; in the window the player confirms in the service's own
// dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;

enum class ProductType { Consumable };  // the only kind the game sells

struct ProductDefinition {
  std::string id;               // the game's product id
  std::string storeSpecificId;  // the id the platform's store knows it by
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedPriceString;  // the price as the player's store shows it, "$0.99"
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  std::string transactionID;  // set on the product handed to ProcessPurchase
};

class ProductCollection {
public:
  // Null when the service has no such product.
  const Product* WithID(std::string_view id) const;
  const std::vector<Product>& all() const { return products_; }

private:
  friend class PurchasingService;
  std::vector<Product> products_;
};

enum class InitializationFailureReason { ServiceUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  UserCancelled,
  PaymentDeclined,
  ProductUnavailable,
  ExistingPurchasePending,
  NetworkError,
  Unknown,
};
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
std::optional<InitializationFailureReason> InitializationFailureReasonNamed(std::string_view name);
std::optional<PurchaseFailureReason> PurchaseFailureReasonNamed(std::string_view name);

// Pending keeps the purchase unfinished: it is delivered again at the next initialisation.
enum class PurchaseProcessingResult { Complete, Pending };

struct PurchaseEventArgs {
  const Product& purchasedProduct;
};

// The products the game registers before initialising.
struct ConfigurationBuilder {
  std::vector<ProductDefinition> products;
  ConfigurationBuilder& AddProduct(std::string id, ProductType type);
};

class PurchasingService;

// Handed to the listener when initialisation succeeds; it stays valid as long as the engine.
class StoreController final : public Object {
public:
  const ProductCollection& products() const { return products_; }
  // The answer comes later through ProcessPurchase or OnPurchaseFailed.
  void InitiatePurchase(const Product& product);

private:
  friend class PurchasingService;
  explicit StoreController(PurchasingService& service) : service_(service) {}
  PurchasingService& service_;
  ProductCollection products_;
};

// Platform-specific extras; the game only keeps it.
class ExtensionProvider final : public Object {};

// The game's side of the service. The service keeps the listener for the rest of the engine's
// life, so it must outlive the scenes that use it.
class StoreListener {
public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // The same failure with the service's explanation.
  virtual void OnInitializeFailed(InitializationFailureReason reason,
                                  const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// What the platform's store offers (its own product setup): a configured product that the store
// does not list, or lists as unavailable, cannot be bought.
struct StoreListing {
  std::string id;
  std::string title;
  std::string price;            // the local price text
  std::string storeSpecificId;  // empty: the same as id
  bool available = true;
};

class PurchasingService final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Services;
  static PurchasingService& Current() { return Engine::Current().Get<PurchasingService>(); }

  PurchasingService();
  ~PurchasingService() override;

  // Answered later through OnInitialized or OnInitializeFailed; after a success, every purchase
  // left unfinished (this run or an earlier one) is delivered again.
  void Initialize(StoreListener& listener, ConfigurationBuilder configuration);

  // The platform store's product setup; a listing replaces one of the same id.
  void List(StoreListing listing);

  // Scripting. Answers wait at least one frame.
  struct InitializationAnswer {
    bool succeed = true;
    InitializationFailureReason reason = InitializationFailureReason::ServiceUnavailable;
    std::string message;  // given: the failure is reported with it
    int frames = 1;
  };
  enum class Decision { Approve, Cancel, Fail };
  struct PurchaseAnswer {
    Decision decision = Decision::Approve;
    PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined;  // for Fail
    int frames = 1;
  };
  InitializationAnswer initialization;
  PurchaseAnswer purchase;
  // True (the window): a purchase opens the confirmation dialog and the player decides.
  bool confirmWithPlayer = false;

  // The confirmation dialog of the purchase in progress; null when none is open.
  GameObject* dialog() const;
  // The dialog's buttons: buy (true) or cancel (false) the purchase it shows.
  void Confirm(bool buy);

  bool initialized() const { return controller_ != nullptr; }
  // The product ids of purchases paid for but not yet finished by the game.
  std::vector<std::string> UnfinishedPurchases() const;
  // One line per request and answer, for tests.
  const std::vector<std::string>& calls() const { return calls_; }

  void Advance(float deltaTime, float unscaledDeltaTime) override;

private:
  struct Unfinished {
    std::string transactionID;
    std::string productId;
  };
  struct Scheduled {
    std::uint64_t dueFrame = 0;
    std::function<void()> answer;
  };

  void Schedule(int frames, std::function<void()> answer);
  void Record(std::string line);
  void AnswerInitialization(ConfigurationBuilder configuration);
  void Start(const Product& product);
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  void Pay(const std::string& productId);
  void Deliver(const Unfinished& purchase);
  void CloseDialog();
  const Product* Find(std::string_view productId) const;
  void LoadUnfinished();
  // False, logged, when the file could not be replaced.
  bool SaveUnfinished() const;

  friend class StoreController;

  StoreListener* listener_ = nullptr;
  std::vector<StoreListing> listings_;
  std::unique_ptr<StoreController> controller_;
  std::unique_ptr<ExtensionProvider> extensions_;
  std::vector<Scheduled> scheduled_;
  std::vector<std::string> calls_;
  std::string inProgress_;  // the product id of the purchase in progress; empty when none
  std::vector<Unfinished> unfinished_;
  long long nextTransaction_ = 1;
  bool loaded_ = false;
  Ref<GameObject> dialog_;
};

}  // namespace engine
