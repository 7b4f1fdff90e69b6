// Shows pooled effects (gate sparkles and the like) at a world position, or on the screen canvas
// at the screen point of a world position.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"

class ObjectPool;

class EffectController final : public engine::Component {
public:
  engine::Ref<ObjectPool> pool;  // holds the effect templates; template 0 is the gate effect
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Canvas> uiCanvas;  // the screen-space canvas

  // Takes an instance of template index from the pool, places it (on the canvas when UIShow),
  // activates it when defaultShow, starts its particle system if it has one, and returns it.
  engine::GameObject* Show(engine::Vector3 position, int index, bool defaultShow, bool UIShow);
};
