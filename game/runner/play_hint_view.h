// A hint label that says what to do in the open level's mode: steer through the gates in a run
// level, slide over the hangers and let go in a pick level. It reads the mode from the
// registered player, so a label built before the level opens still says the right thing.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"

class PlayHintView final : public engine::Behaviour {
public:
  engine::Ref<engine::Text> text;
  std::string runHint;
  std::string pickHint;

  void Update() override;
};
