// Toggle and toggle group.
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/ui/graphic.h"

namespace engine {

// Keeps a toggle's state, its graphic and its group in step. Clicks and both setters end in Set,
// which joins the group, may refuse to switch off, stores the state and, when turning on, has the
// group switch the others off. The group writes the others' state directly, past Set and its
// refusal.
void Toggle::SetIsOn(bool value) {
  Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
  Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
  // No change raises no event, so a listener that sets the same value again does not loop.
  if (value == isOn_) return;
  ToggleGroup* g = group.get();
  if (g && isActiveAndEnabled()) g->Register(*this);
  // The last toggle on in a group that must keep one on stays on.
  if (!value && g && !g->allowSwitchOff && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    bool othersOn = false;
    for (Toggle* t : g->ActiveToggles()) othersOn |= t != this;
    if (!othersOn) return;
  }
  isOn_ = value;
  ShowGraphic();
  // The others go off before this toggle's own event: going from A to B raises false on A, then
  // true on B.
  if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.get()) {
    g->Register(*this);
    if (isOn_) g->NotifyToggleOn(*this, true);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group.get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::Update() {
  Selectable::Update();
  if (ToggleGroup* g = group.get()) g->Register(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // Lifted for the loop, or Set would refuse the last one: with A and B on, A would go off and B
  // stay.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& toggle) {
  for (const auto& r : toggles_)
    if (r.get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&toggle](const Ref<Toggle>& r) { return !r || r.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // Walks a copy, since a listener may register or unregister toggles meanwhile.
  for (const auto& r : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = r.get();
    if (!t || t == &on || !t->isOn()) continue;
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Raise(false);
  }
}

}  // namespace engine
