// The engine every benchmark runs on: preferences kept in memory (no database file to time) and a
// fixed seed, so that runs draw the same numbers and compare.
#pragma once

#include "platform/core/engine.h"

inline engine::EngineConfig BenchEngineConfig() {
  engine::EngineConfig config;
  config.persistentPrefs = false;
  config.seed = 1;
  return config;
}
