// Where the current play stands. Process-wide: survives scene reloads; the game scene clears both
// flags when it opens (GameController::DoReset).
#pragma once

#include "platform/core/process_static.h"

class GlobalData {
public:
  static inline engine::Static<bool> isInGamePlay{false};
  static inline engine::Static<bool> isGameOver{false};
};
