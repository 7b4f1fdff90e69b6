#include "app/session.h"

#include "app/game_identity.h"
#include "game/scenes/game_setup.h"
#include "game/services/analytics_log.h"
#include "platform/core/core.h"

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
