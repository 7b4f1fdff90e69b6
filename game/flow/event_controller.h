// The three game events. Raising one with no handler does nothing.
#pragma once

#include "platform/core/event.h"
#include "platform/core/process_static.h"

class LevelView;

class EventController {
public:
  static inline engine::Static<engine::Event<>> OnGameStart;
  static inline engine::Static<engine::Event<bool>> OnGameFinished;
  static inline engine::Static<engine::Event<LevelView&>> OnLevelLoaded;
};
