// An on/off control: a click flips it and onValueChanged tells the new state; its graphic (a
// check mark) shows only while on. Toggles of one ToggleGroup behave as radio buttons.
#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
public:
  Ref<Graphic> graphic;  // enabled while on
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);  // raises onValueChanged when it changes
  void SetIsOnWithoutNotify(bool value);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // joins a group set after it was enabled
  void OnPointerClick(PointerEventData& data) override;

private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
};

class ToggleGroup final : public Behaviour {
public:
  bool allowSwitchOff = false;  // false: a click on the toggle that is on keeps it on

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;  // the toggles that are on
  void SetAllTogglesOff(bool notify = true);

private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyToggleOn(Toggle& toggle, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
