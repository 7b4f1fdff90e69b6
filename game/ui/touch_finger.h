// Shows a finger as the pointer, pressed or lifted, for demonstrations on a desktop; the key 0
// hides and shows it. Published as instance at creation, replacing any earlier value.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class TouchFinger final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<TouchFinger>> instance;

  std::string fingerUp;    // resource path of the lifted finger picture
  std::string fingerDown;  // and of the pressed one

  void Awake() override;
  void Start() override;
  void Update() override;
};
