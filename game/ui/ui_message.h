// Shows a message object for about three seconds of game time and hides it again. Showing
// another message restarts the time for the new one; the earlier object is left as it is.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class UIMessage final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<UIMessage>> Instance;

  static constexpr float kShowSeconds = 3.0f;

  engine::Ref<engine::GameObject> currentMessageOb;
  float dt = 0.0f;  // progress from 0 to 1
  bool isShowing = false;

  void Awake() override;
  void Update() override;

  void Show(engine::GameObject* message);
};
