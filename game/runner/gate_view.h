// One gate of a row: offers one item (through its GateEnablerView) and can be taken once.
// Taking any gate of a row closes the whole row, so exactly one item per row is worn.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

class GatesView;

class GateView final : public engine::Component {
public:
  engine::Ref<GatesView> gatesView;  // the row; empty for a gate that stands alone
  bool isChecked = false;            // this gate or another of its row has been taken
  engine::Event<GateView&> OnCheck;  // handlers run when this gate is taken

  // Takes the gate unless it or its row is already taken: closes the row, runs OnCheck, shows
  // the gate effect 3 units above the gate and deactivates the gate's object.
  void CheckGate();
};
