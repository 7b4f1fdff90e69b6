// A row of gates, parent of its gates. Taking one gate marks every gate of the row as taken.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class GateView;

class GatesView final : public engine::Behaviour {
public:
  std::vector<engine::Ref<GateView>> gateViews;  // the active gates below this object

  // Collects the active gates of the row and tells each one its row.
  void OnEnable() override;
  void DoneChecking();
};
