// The set-up of a plain vertical grid list, and a jump that brings an item's row to the top.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"

class VerticalScrollGridLayoutGroup final : public engine::Component {
public:
  engine::Ref<engine::RectTransform> scrollPanel;
  engine::Ref<engine::GameObject> putItemsUnderThisObject;

  // The set-up an editor runs when the component is added and no content panel exists.
  void CreatePanels();
  void MoveTo(engine::GameObject& item);
};
