/*
 * Runs engines one after another over a single temporary folder per test. Process statics are
 * reset after an engine is destroyed and before the next starts.
 */
#include "support/test_world.h"

#include <unistd.h>

#include <atomic>
#include <random>

namespace engine::testing {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The pid separates concurrent processes, the counter folders within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("hangerline-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // A failed removal lands in ec instead of throwing from the destructor.
  std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld() : checksStopped_(CheckStopsEnabled()) {
  // Tests call refused operations on purpose and read the log line; a debug build must not stop.
  CheckStops(false);
  log_ = std::make_unique<LogCapture>();
  ResetProcessStatics();
  StartEngine();
}

TestWorld::~TestWorld() {
  // Left to member destruction, the engine would outlive the reset below.
  engine_.reset();
  ResetProcessStatics();
  CheckStops(checksStopped_);
}

void TestWorld::StartEngine() {
  EngineConfig config;
  config.dataFolder = data_.path();
  config.seed = 12345;
  // Reads the member at each call, so moving it needs no restart.
  config.localClock = [this] { return now; };
  config.prefsBackend = prefsBackend;
  engine_ = std::make_unique<Engine>(std::move(config));
}

void TestWorld::Restart() {
  engine_.reset();
  ResetProcessStatics();
  StartEngine();
}

void TestWorld::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) engine_->Tick(dt);
}

void TestWorld::RunFor(double seconds, double dt) {
  // Rounds to the nearest frame: 0.11 s at 1/60 gives 6.6, so 7.
  const int frames = static_cast<int>(seconds / dt + 0.5);
  Step(frames, dt);
}

}  // namespace engine::testing
