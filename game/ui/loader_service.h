// The busy indicator shown while the in-app store talks to the platform. Published as Instance at
// creation when none is live.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class LoaderService final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<LoaderService>> Instance;

  engine::Ref<engine::GameObject> loader;  // the indicator object

  void Awake() override;

  void Show();  // switches loader on
  void Hide();  // switches loader off
};
