// A category entry of the menu: it only carries an object reference for the scene to use.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"

class UICategoryView final : public engine::Component {
public:
  engine::Ref<engine::GameObject> objectToActive;
};
