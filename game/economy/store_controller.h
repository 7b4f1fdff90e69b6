// What the store needs from the platform's in-app purchasing service once it is ready. The
// purchasing adapter implements these and calls the store's notifications (OnInitialized,
// OnInitializeFailed, ProcessPurchase, OnPurchaseFailed) on the published StoreManager::instance,
// which stays valid across scene reloads where the store object itself may not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct StoreProduct {
  std::string id;
  std::string storeSpecificId;
  bool availableToPurchase = false;
};

// The service's store controller: the product collection and the purchase request.
class StoreController {
public:
  virtual ~StoreController() = default;
  // Null when the service has no such product.
  virtual const StoreProduct* WithID(std::string_view productId) const = 0;
  // The answer comes later through ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const StoreProduct& product) = 0;
};

// Platform-specific extras of the service; the store only keeps it.
class StoreExtensionProvider {
public:
  virtual ~StoreExtensionProvider() = default;
};

// The product configuration and the start of the service's initialisation.
struct PurchaseConfiguration {
  std::vector<std::string> consumableIds;
};

class PurchasingService {
public:
  virtual ~PurchasingService() = default;
  // The answer comes later through OnInitialized or OnInitializeFailed.
  virtual void Initialize(PurchaseConfiguration configuration) = 0;
};

// Returned from ProcessPurchase: the purchase is finished and need not be delivered again.
enum class PurchaseProcessingResult { Complete, Pending };
