#include "app/session.h"

#include "app/game_identity.h"
#include "game/scenes/game_setup.h"
#include "platform/core/core.h"
#include "platform/services/game_service.h"
#include "platform/services/reachability.h"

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
  if (config.offline) {
    engine_->Get<engine::Reachability>().internetReachability =
        engine::Reachability::Kind::NotReachable;
    engine_->Get<engine::GameService>().signInSucceeds = false;
  }
  RegisterGame(content_);
  engine::SceneManager::LoadScene(0);
}

Session::~Session() = default;
