// Frame times of the current engine. deltaTime is scaled game time; during FixedUpdate it reads
// the fixed step. Nothing here reads the wall clock: the caller of Engine::Tick supplies real time.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0.0;          // scaled game seconds since the engine started
  double unscaledTime = 0.0;  // real seconds since the engine started, as given to Tick
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut, so a stall cannot spiral
  std::uint64_t frameCount = 0;
  double fixedAccumulator = 0.0;
  bool inFixedStep = false;
};

class Time {
public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static double time();
  static double unscaledTime();
  static std::uint64_t frameCount();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static void SetFixedDeltaTime(float seconds);
};

}  // namespace engine
