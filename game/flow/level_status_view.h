// A row of level badges: numbers in blocks of five around the current level, the ones reached
// switched on.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"

class LevelStatusView final : public engine::Component {
public:
  // Name of the child text object of each badge.
  static inline const std::string BADGE_TEXT_NAME = "LevelText";

  int currentLevelIndex = 1;
  std::vector<engine::Ref<engine::GameObject>> levels;

  // Invoked from the scene's own event wiring.
  void Init();
  // Number shown on the first badge for a current level.
  static int FirstBadgeNumber(int currentLevelIndex);
};
