// An information panel that closes itself. Published as Instance at creation when none is live.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class UIGameInfo final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<UIGameInfo>> Instance;

  void Awake() override {
    if (!Instance->get()) Instance = engine::Ref<UIGameInfo>(this);
  }

  // Switches its own object off.
  void Hide() { gameObject().SetActive(false); }
};
