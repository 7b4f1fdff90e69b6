// Keeps one object across scene loads: the first one becomes Instance and survives every load;
// any later copy (the same scene opened again) removes its own object at creation.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class DontDestroy final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<DontDestroy>> Instance;

  void Awake() override;
};
