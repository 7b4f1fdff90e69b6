// The fixture for tests of the whole game as the program runs it: a session (engine, content and
// scenes) on a temporary data folder, with a fresh process's statics, the log captured and frames
// stepped at 60 a second. Header-only: the tests that use it link the app library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/session.h"
#include "platform/core/core.h"
#include "support/test_world.h"

namespace game_testing {

class SessionWorld : public ::testing::Test {
protected:
  SessionWorld() { engine::ResetProcessStatics(); }
  ~SessionWorld() override {
    session.reset();
    engine::ResetProcessStatics();
  }

  // Starts the game on the fixture's data folder with the seed and the rest of `config`, ending a
  // session already running first, as a second launch of the program would.
  void StartSession(std::uint64_t seed, SessionConfig config = {}) {
    session.reset();
    engine::ResetProcessStatics();
    config.dataFolder = data.path();
    config.seed = seed;
    session = std::make_unique<Session>(std::move(config));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->Tick(1.0 / 60);
  }

  // The first object of that name the running engine walks to, or nullptr.
  static engine::GameObject* Find(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::Engine::Current().ForEachObject([&](engine::GameObject& go) {
      if (go.name == name) found = &go;
      return found == nullptr;  // walks on until found
    });
    return found;
  }

  engine::LogCapture log;
  engine::testing::TempFolder data;
  std::unique_ptr<Session> session;
};

}  // namespace game_testing
