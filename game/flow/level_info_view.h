// The menu's progress widget: the level number, the pictures of this and the next environment, and
// five dots for the level's place in its block of five.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"

class LevelInfoView final : public engine::Behaviour {
public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Image> currentLevelImage;
  engine::Ref<engine::Image> nextLevelImage;
  std::vector<engine::Ref<engine::Image>> dots;  // five
  engine::Color completedColor{1, 1, 1, 1};

  // "LEVEL " + (index + 1); dots 0 ... index mod 5 take completedColor.
  void Start() override;
};
