// The test fixture: an engine with headless backends, a temporary data folder, an injectable local
// clock and a captured log, as a freshly started process would have. Failed engine checks are
// logged without stopping, in every build, so tests can show a call being refused. Helpers step
// frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/core/routine_scheduler.h"

namespace engine::testing {

// A unique temporary folder, removed with the object.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

class TestWorld : public ::testing::Test {
protected:
  TestWorld();
  ~TestWorld() override;

  // Restarts the engine on the same data folder, as a second run of the game would.
  void Restart();

  void Step(int frames = 1, double dt = 1.0 / 60.0);
  void RunFor(double seconds, double dt = 1.0 / 60.0);
  // Steps until the predicate holds; false if it did not within maxSeconds.
  template <class F>
  bool RunUntil(F&& done, double maxSeconds = 30.0, double dt = 1.0 / 60.0) {
    for (double t = 0; t < maxSeconds; t += dt) {
      if (done()) return true;
      Step(1, dt);
    }
    return done();
  }

  Engine& engine() { return *engine_; }
  const LogCapture& log() const { return *log_; }
  LogCapture& log() { return *log_; }
  const std::filesystem::path& dataFolder() const { return data_.path(); }

  // The local clock the engine reads; tests move it.
  DateTime now{2026, 12, 23, 12, 0, 0};
  // Where the next engine keeps its preferences (set, then Restart); empty: the data folder's
  // database, as the game has it.
  std::function<std::unique_ptr<PrefsBackend>(const std::filesystem::path&)> prefsBackend;

private:
  void StartEngine();

  bool checksStopped_ = false;
  TempFolder data_;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
