// The purchasing stand-in: scheduled answers, the unfinished-purchase file and the purchase in
// progress. Every answer runs from Advance, at least one frame after the request.
#include "platform/services/purchasing.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/purchase_dialog.h"

namespace engine {

namespace {

// Carries a purchase from request to listener through a queue of frame-stamped answers. Start
// checks the product and the single purchase slot, then either opens the dialog, whose buttons
// lead to Confirm, or schedules the scripted decision; both routes end in Pay or Fail. Pay saves
// the purchase before Deliver hands it to the listener, and Deliver strikes it off once the
// listener answers Complete. AnswerInitialization must succeed before anything can be bought,
// because it creates the controller whose products Find searches; it also redelivers what is still
// unfinished.
constexpr const char* kUnfinishedFile = "unfinished_purchases.txt";

constexpr std::array kInitializationReasons = {
    std::pair{InitializationFailureReason::ServiceUnavailable, "ServiceUnavailable"},
    std::pair{InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    std::pair{InitializationFailureReason::AppNotKnown, "AppNotKnown"},
};
constexpr std::array kPurchaseReasons = {
    std::pair{PurchaseFailureReason::UserCancelled, "UserCancelled"},
    std::pair{PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    std::pair{PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    std::pair{PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    std::pair{PurchaseFailureReason::NetworkError, "NetworkError"},
    std::pair{PurchaseFailureReason::Unknown, "Unknown"},
};

// Linear search in table order; a value without an entry gives "Unknown" rather than null, so
// callers can append the result to a string directly.
template <class Table, class E>
const char* NameIn(const Table& table, E value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return "Unknown";
}

// The reverse of NameIn. The match is exact, including case, and an unlisted name gives nullopt.
template <class Table>
auto ValueIn(const Table& table, std::string_view name)
    -> std::optional<typename Table::value_type::first_type> {
  for (const auto& [v, n] : table)
    if (name == n) return v;
  return std::nullopt;
}

void Say(const std::string& line) {
  Log("purchasing: " + line);
}

}  // namespace

const char* ToString(InitializationFailureReason reason) {
  return NameIn(kInitializationReasons, reason);
}
const char* ToString(PurchaseFailureReason reason) {
  return NameIn(kPurchaseReasons, reason);
}
std::optional<InitializationFailureReason> InitializationFailureReasonNamed(std::string_view name) {
  return ValueIn(kInitializationReasons, name);
}
std::optional<PurchaseFailureReason> PurchaseFailureReasonNamed(std::string_view name) {
  return ValueIn(kPurchaseReasons, name);
}

// The pointer leads into the product vector, which AnswerInitialization clears and refills, so it
// must not be kept across another initialisation.
const Product* ProductCollection::WithID(std::string_view id) const {
  const auto it = std::find_if(products_.begin(), products_.end(),
                               [&](const Product& p) { return p.definition.id == id; });
  return it != products_.end() ? &*it : nullptr;
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type) {
  products.push_back({std::move(id), {}, type});
  return *this;
}

void StoreController::InitiatePurchase(const Product& product) {
  service_.Start(product);
}

PurchasingService::PurchasingService() = default;

PurchasingService::~PurchasingService() = default;

void PurchasingService::Initialize(StoreListener& listener, ConfigurationBuilder configuration) {
  // Answers use whichever listener is current when they run, so a second Initialize also redirects
  // those already scheduled.
  listener_ = &listener;
  Record("initialize " + std::to_string(configuration.products.size()) + " products");
  // Only the delay is read now. Success, reason and message are read when the answer runs, so a
  // script can still change them in between.
  Schedule(initialization.frames, [this, configuration = std::move(configuration)]() mutable {
    AnswerInitialization(std::move(configuration));
  });
}

void PurchasingService::AnswerInitialization(ConfigurationBuilder configuration) {
  if (!initialization.succeed) {
    Record(std::string("initialization failed: ") + ToString(initialization.reason));
    if (initialization.message.empty())
      listener_->OnInitializeFailed(initialization.reason);
    else
      listener_->OnInitializeFailed(initialization.reason, initialization.message);
    return;
  }
  LoadUnfinished();
  // Created once and reused: a repeated initialisation refills the product list in place, so the
  // controller reference the listener was given stays valid.
  if (!controller_) {
    controller_.reset(new StoreController(*this));
    extensions_ = std::make_unique<ExtensionProvider>();
  }
  std::vector<Product>& products = controller_->products_.products_;
  products.clear();
  for (ProductDefinition definition : configuration.products) {
    const auto listing = std::find_if(listings_.begin(), listings_.end(),
                                      [&](const StoreListing& l) { return l.id == definition.id; });
    Product product;
    if (listing != listings_.end()) {
      definition.storeSpecificId =
          listing->storeSpecificId.empty() ? listing->id : listing->storeSpecificId;
      product.metadata = {listing->title, listing->price};
      product.availableToPurchase = listing->available;
    } else {
      // A product the store does not list keeps availableToPurchase false, so it appears in the
      // collection but Start answers it with ProductUnavailable.
      definition.storeSpecificId = definition.id;
    }
    product.definition = std::move(definition);
    products.push_back(std::move(product));
  }
  Record("initialized");
  listener_->OnInitialized(*controller_, *extensions_);
  // Purchases paid for earlier and never finished by the game come again, oldest first.
  const std::vector<Unfinished> again = unfinished_;
  // The loop walks a copy because Deliver erases from unfinished_ when the listener answers
  // Complete. Purchases of products missing from this configuration are skipped and stay in the
  // list.
  for (const Unfinished& purchase : again)
    if (Find(purchase.productId)) Deliver(purchase);
}

// Listings are copied into products by AnswerInitialization, so a change made here reaches the
// controller's products only at the next successful initialisation.
void PurchasingService::List(StoreListing listing) {
  const auto it = std::find_if(listings_.begin(), listings_.end(),
                               [&](const StoreListing& l) { return l.id == listing.id; });
  if (it != listings_.end())
    *it = std::move(listing);
  else
    listings_.push_back(std::move(listing));
}

const Product* PurchasingService::Find(std::string_view productId) const {
  return controller_ ? controller_->products_.WithID(productId) : nullptr;
}

void PurchasingService::Start(const Product& request) {
  // Only the id is taken from the request. Availability comes from the service's own product, so
  // an outdated copy held by the caller does not decide it.
  const std::string id = request.definition.id;
  Record("purchase " + id);
  const Product* product = Find(id);
  if (!product || !product->availableToPurchase) {
    Schedule(1, [this, id] { Fail(id, PurchaseFailureReason::ProductUnavailable); });
    return;
  }
  // One purchase at a time, whatever the product. The slot stays taken from here until Pay or Fail
  // releases it, including the frame between the player's press and its answer.
  if (!inProgress_.empty()) {
    Schedule(1, [this, id] { Fail(id, PurchaseFailureReason::ExistingPurchasePending); });
    return;
  }
  inProgress_ = id;
  if (confirmWithPlayer) {
    // The player's answer comes from the dialog's buttons, a later frame by nature.
    dialog_ = &OpenPurchaseDialog(*product, [this](bool buy) { Confirm(buy); });
    return;
  }
  // Copied so that changing the script after this point affects later purchases, not the one
  // already under way.
  const PurchaseAnswer answer = purchase;
  Schedule(answer.frames, [this, id, answer] {
    if (answer.decision == Decision::Approve)
      Pay(id);
    else
      Fail(id, answer.decision == Decision::Cancel ? PurchaseFailureReason::UserCancelled
                                                   : answer.reason);
  });
}

GameObject* PurchasingService::dialog() const {
  return dialog_.get();
}

void PurchasingService::Confirm(bool buy) {
  // Confirm closes the dialog first thing, so a second press finds none and cannot schedule a
  // second payment.
  if (!dialog_) return;
  CloseDialog();
  const std::string id = inProgress_;
  Record(std::string("player ") + (buy ? "bought " : "cancelled ") + id);
  Schedule(1, [this, id, buy] {
    if (buy)
      Pay(id);
    else
      Fail(id, PurchaseFailureReason::UserCancelled);
  });
}

void PurchasingService::CloseDialog() {
  if (GameObject* d = dialog_.get()) Destroy(*d);
  dialog_.reset();
}

void PurchasingService::Fail(const std::string& productId, PurchaseFailureReason reason) {
  // A refused second request must not free the slot of the first. If "gems" is in progress and
  // "gems" is requested again, the ids match, and only the reason shows that the original purchase
  // is still running.
  if (inProgress_ == productId && reason != PurchaseFailureReason::ExistingPurchasePending)
    inProgress_.clear();
  Record("failed " + productId + " " + ToString(reason));
  // The listener gets a product even for an id the collection does not have: a bare one with that
  // id in both id fields and no metadata.
  Product product;
  if (const Product* known = Find(productId))
    product = *known;
  else
    product.definition = {productId, productId, ProductType::Consumable};
  listener_->OnPurchaseFailed(product, reason);
}

void PurchasingService::Pay(const std::string& productId) {
  // Released before Deliver, so the listener may start the next purchase from inside
  // ProcessPurchase.
  inProgress_.clear();
  LoadUnfinished();
  // Written down before the game hears of it: a run that ends before the game has recorded the
  // purchase finds it again at its next start.
  const Unfinished purchase{"T" + std::to_string(nextTransaction_++), productId};
  unfinished_.push_back(purchase);
  if (!SaveUnfinished()) {
    // Not charged: a purchase it cannot write down could be lost with the run, and the next run
    // would hand out its transaction id again, to a purchase the game takes as already credited.
    unfinished_.pop_back();
    // The number already taken is not given back: if T5 could not be saved, the next attempt in
    // this run is T6. The slot was cleared above, so Fail only records and reports.
    Fail(productId, PurchaseFailureReason::Unknown);
    return;
  }
  Deliver(purchase);
}

// The argument must not refer to an element of unfinished_, since the erase below compares against
// it while moving elements; Pay and AnswerInitialization both pass copies.
void PurchasingService::Deliver(const Unfinished& purchase) {
  const Product* known = Find(purchase.productId);
  if (!known) return;
  // A copy carries the transaction id, so the product in the collection keeps its own field empty.
  // The event only refers to this local, which is gone after Deliver returns.
  Product product = *known;
  product.transactionID = purchase.transactionID;
  Record("paid " + purchase.productId + " " + purchase.transactionID);
  const PurchaseProcessingResult result = listener_->ProcessPurchase({product});
  if (result == PurchaseProcessingResult::Pending) {
    Record("pending " + purchase.productId + " " + purchase.transactionID);
    return;
  }
  // Should the file keep it (a failed write, a kill before this), it comes again next run with
  // the same transaction id, which the game knows it has credited.
  std::erase_if(unfinished_,
                [&](const Unfinished& u) { return u.transactionID == purchase.transactionID; });
  SaveUnfinished();
  Record("finished " + purchase.productId + " " + purchase.transactionID);
}

std::vector<std::string> PurchasingService::UnfinishedPurchases() const {
  std::vector<std::string> ids;
  for (const Unfinished& u : unfinished_) ids.push_back(u.productId);
  return ids;
}

void PurchasingService::Schedule(int frames, std::function<void()> answer) {
  // Counted from the frame of the request, so an answer never comes in the frame that asked.
  const std::uint64_t now = Engine::Current().time().frameCount;
  // Asked in frame 100, a delay of 3 is due in frame 103, and 0 or a negative delay is raised to
  // 1, giving frame 101.
  scheduled_.push_back({now + static_cast<std::uint64_t>(std::max(1, frames)), std::move(answer)});
}

void PurchasingService::Record(std::string line) {
  Say(line);
  calls_.push_back(std::move(line));
}

void PurchasingService::Advance(float, float) {
  if (scheduled_.empty()) return;
  // Answers scheduled while these run wait for a later frame.
  const std::uint64_t now = Engine::Current().time().frameCount;
  // Due entries are moved out before any of them runs, because an answer may call Schedule and
  // grow scheduled_ during the loop. They run in the order they were requested, not sorted by due
  // frame.
  std::vector<Scheduled> due;
  for (Scheduled& s : scheduled_)
    if (s.dueFrame <= now) due.push_back(std::move(s));
  // Moving an entry out leaves its plain integer dueFrame intact, so the same test still picks
  // exactly the entries taken above.
  std::erase_if(scheduled_, [now](const Scheduled& s) { return s.dueFrame <= now; });
  for (Scheduled& s : due) s.answer();
}

// The file: "next N" then one "TRANSACTION PRODUCT" line per unfinished purchase. Throwaway
// engines (no persistent preferences) keep it in memory only.
void PurchasingService::LoadUnfinished() {
  if (loaded_) return;
  // Set before the early returns, so a missing file is not looked for again. A second read would
  // append the same purchases twice.
  loaded_ = true;
  if (!Engine::Current().config().persistentPrefs) return;
  std::ifstream in(Engine::Current().dataFolder() / kUnfinishedFile);
  if (!in) return;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, second;
    // Lines with fewer than two words are skipped; words after the second are ignored.
    if (!(words >> first >> second)) continue;
    if (first == "next") {
      try {
        // The counter only moves forward: starting at 1, "next 7" makes the next purchase T7. A
        // number that is malformed or too large makes stoll throw, which is logged below while the
        // other lines still load.
        nextTransaction_ = std::max(nextTransaction_, std::stoll(second));
      } catch (const std::exception&) {
        Say("unreadable line in " + std::string(kUnfinishedFile) + ": " + line);
      }
    } else {
      unfinished_.push_back({first, second});
    }
  }
}

bool PurchasingService::SaveUnfinished() const {
  // Reported as success, since Pay treats false as a reason to fail the purchase and there is no
  // file to write here.
  if (!Engine::Current().config().persistentPrefs) return true;
  namespace fs = std::filesystem;
  const fs::path folder = Engine::Current().dataFolder();
  const fs::path target = folder / kUnfinishedFile;
  const fs::path temporary = folder / (std::string(kUnfinishedFile) + ".new");
  std::error_code error;
  // This error is not checked on its own: without the folder the stream below fails to open, and
  // the test after the flush reports it.
  fs::create_directories(folder, error);
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << "next " << nextTransaction_ << "\n";
    for (const Unfinished& u : unfinished_) out << u.transactionID << " " << u.productId << "\n";
    // Buffered output may fail only when it is flushed, so the stream is tested after this. The
    // enclosing block then closes the file before the rename.
    out.flush();
    if (!out) {
      Say("could not write " + temporary.string());
      return false;
    }
  }
  // Replaced whole, so a run that ends mid-write keeps the previous list.
  fs::rename(temporary, target, error);
  if (!error) return true;
  Say("could not replace " + target.string() + ": " + error.message());
  return false;
}

}  // namespace engine
