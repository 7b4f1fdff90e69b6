// Names of the service stand-ins' classes, for headers that only point to them.
#pragma once

namespace engine {

class PublisherSdk;
class PurchasingService;
class StoreController;
class ExtensionProvider;
class StoreListener;
struct Product;
struct PurchaseEventArgs;
enum class InitializationFailureReason;
enum class PurchaseFailureReason;
enum class PurchaseProcessingResult;

}  // namespace engine
