// One run of the game: the engine with its data folder and seed, the content, and the game
// registered and started at the game scene. The window, the headless runner and the tests all
// play through a session.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/content.h"
#include "platform/core/engine.h"

class AnalyticsLog;

struct SessionConfig {
  std::filesystem::path dataFolder;     // empty: the user's data directory
  std::filesystem::path contentFolder;  // empty: the shipped content
  std::optional<std::uint64_t> seed;
  engine::LocalClock localClock;       // empty: the system clock
  std::filesystem::path analyticsLog;  // empty: analytics events are not written
  bool offline = false;                // the device reports no network
};

class Session {
public:
  // Loads and checks the content; on invalid content errors() lists why and nothing starts.
  explicit Session(SessionConfig config);
  ~Session();

  bool ok() const { return engine_ != nullptr; }
  const std::vector<ContentError>& errors() const { return errors_; }
  const Content& content() const { return *content_; }
  engine::Engine& engine() { return *engine_; }
  // An analytics log was asked for and its file is being written.
  bool analyticsLogWriting() const;

  void Tick(double seconds) { engine_->Tick(seconds); }

private:
  std::vector<ContentError> errors_;
  std::shared_ptr<const Content> content_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<AnalyticsLog> analyticsLog_;
};
