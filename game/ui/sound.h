// A pooled one-shot sound object: plays its source when switched on and switches itself off (back
// to the pool) once the source has finished.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"

class Sound final : public engine::Behaviour {
public:
  engine::Ref<engine::AudioSource> source;

  void OnEnable() override;
  void Update() override;
};
