// Turns the primary pointer into UI events, right after input is sampled each frame (its rank
// comes right after the input system's): a UI ray finds the topmost graphic (cast again only when
// the pointer moved, went down or up, or its graphic went), presses, releases and clicks go to the
// buttons under it, and a press that travels further than pixelDragThreshold becomes a drag of the
// scroll view under it. Headless and in the window alike, since both feed the same input system.
#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/input/fwd.h"
#include "platform/ui/fwd.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class EventSystem final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::EventSystem;
  EventSystem();
  // The event system of the current engine (created on first use).
  static EventSystem& Current();

  bool enabled = true;  // false: no events; a press or drag under way is ended
  int pixelDragThreshold = 10;

  // Whether the pointer was over a raycast-target graphic when input was last sampled.
  bool IsPointerOverGameObject() const;
  // Every raycast-target graphic under the screen point, topmost first, on canvases with an
  // enabled GraphicRaycaster. Lays out the canvases first, so the answer is current.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  RaycastResult Raycast(Vector2 screenPoint);  // the topmost; invalid when nothing is hit

  const PointerEventData& pointer() const { return pointer_; }
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  void SampleInput() override;

private:
  void ProcessPress(const RaycastResult& hit);
  void ProcessDrag();
  void ProcessRelease(const RaycastResult& hit);
  void UpdateHover(GameObject* target);
  void CancelPress();
  void EndPress();

  InputSystem* input_ = nullptr;
  CanvasRegistry* canvases_ = nullptr;
  PointerEventData pointer_;
  std::vector<Ref<GameObject>> hovered_;  // the objects the pointer is inside, hit first
  Ref<GameObject> selected_;
  bool havePosition_ = false;
  bool pressActive_ = false;
  bool raycastFresh_ = false;  // pointerCurrentRaycast holds a test at the pointer's position
  bool hitSomething_ = false;  // that test hit a graphic (which may since have gone)
};

}  // namespace engine
