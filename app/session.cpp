#include "app/session.h"

#include "app/game_identity.h"
#include "game/scenes/game_setup.h"
#include "game/services/analytics_log.h"
#include "platform/core/core.h"
#include "platform/services/game_service.h"
#include "platform/services/purchasing.h"
#include "platform/services/reachability.h"

namespace {

// What the platform's store lists for the coin packs (its own setup, not the game's content):
// the purchasing service shows the title and price in its confirmation dialog. A pack missing
// here cannot be bought, as on a store where it was never set up.
struct Listing {
  const char* id;
  const char* price;
};
constexpr Listing kStoreListings[] = {
    {"com.brindlow.gate.rush.coin_pack_1000", "$0.99"},
    {"com.brindlow.gate.rush.coin_pack_5000", "$3.99"},
    {"com.brindlow.gate.rush.coin_pack_10000", "$6.99"},
};

void ListCoinPacks(const ShopCatalog& shop) {
  engine::PurchasingService& purchasing = engine::PurchasingService::Current();
  for (const ConsumableProduct& pack : shop.coinPacks)
    for (const Listing& listing : kStoreListings)
      if (pack.id == listing.id)
        purchasing.List({pack.id, std::to_string(pack.balance) + " Coins", listing.price});
}

}  // namespace

Session::Session(SessionConfig config) {
  const auto folder = config.contentFolder.empty() ? DefaultContentFolder() : config.contentFolder;
  ContentLoad load = LoadContent(folder);
  errors_ = std::move(load.errors);
  content_ = std::make_shared<const Content>(std::move(load.content));
  if (!errors_.empty()) return;

  engine::EngineConfig ec;
  ec.identity = HangerlineIdentity();
  ec.dataFolder = config.dataFolder;
  ec.seed = config.seed;
  ec.localClock = std::move(config.localClock);
  engine_ = std::make_unique<engine::Engine>(std::move(ec));
  // Before the game scene, so that its first events are written too.
  if (!config.analyticsLog.empty())
    analyticsLog_ = std::make_unique<AnalyticsLog>(config.analyticsLog);
  if (config.offline) {
    engine_->Get<engine::Reachability>().internetReachability =
        engine::Reachability::Kind::NotReachable;
    engine_->Get<engine::GameService>().signInSucceeds = false;
  }
  ListCoinPacks(content_->shop);
  RegisterGame(content_);
  engine::SceneManager::LoadScene(0);
}

bool Session::analyticsLogWriting() const {
  return analyticsLog_ && analyticsLog_->writing();
}

Session::~Session() {
  // The log listens to the engine's events; it goes first.
  analyticsLog_.reset();
}
