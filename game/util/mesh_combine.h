// Merges the meshes of an object and its children into one mesh on the object itself, so a
// model built of many parts draws as one. The parts' objects are switched off.
#pragma once

#include "platform/core/component.h"

class MeshCombine final : public engine::Behaviour {
public:
  void Start() override;
};
