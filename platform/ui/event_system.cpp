// Pointer processing. Each frame: hover, press, drag (movement first, so a release that moves
// still drags), then release. A handler that throws is logged and the frame goes on.
#include "platform/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"

namespace engine {
namespace {

bool Listening(Component& c) {
  if (!c.IsAlive()) return false;
  Behaviour* b = c.asBehaviour();
  return !b || b->isActiveAndEnabled();
}

template <class H>
bool HasHandler(const GameObject& go) {
  for (const auto& c : go.components())
    if (ComponentAs<H>(c.get()) && Listening(*c)) return true;
  return false;
}

// The nearest object, from go upwards, that handles H.
template <class H>
GameObject* HandlerFor(GameObject* go) {
  for (; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    if (go->IsAlive() && go->activeInHierarchy() && HasHandler<H>(*go)) return go;
  return nullptr;
}

// Calls H on every listening component of go. The list is taken first, and each component is
// checked again before its call, since an earlier handler may disable or destroy the rest.
template <class H, class F>
bool Execute(GameObject* go, const char* what, F&& call) {
  if (!go || !go->IsAlive()) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components())
    if (ComponentAs<H>(c.get()) && Listening(*c)) targets.emplace_back(c.get());
  for (const auto& ref : targets) {
    Component* c = ref.get();
    if (!c || !Listening(*c)) continue;
    try {
      call(*ComponentAs<H>(c));
    } catch (const std::exception& e) {
      Log(std::string("Exception in ") + c->gameObject().name + "." + what + ": " + e.what());
    } catch (...) {
      Log(std::string("Exception in ") + c->gameObject().name + "." + what);
    }
  }
  return !targets.empty();
}

}  // namespace

EventSystem::EventSystem() {
  // Created here, before this system is registered, so input is sampled before we read it.
  input_ = &Engine::Current().Get<InputSystem>();
  canvases_ = &Engine::Current().Get<CanvasRegistry>();
}

EventSystem& EventSystem::Current() {
  return Engine::Current().Get<EventSystem>();
}

bool EventSystem::IsPointerOverGameObject() const {
  return input_->frame().pointerPresent && pointer_.pointerCurrentRaycast.isValid();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  canvases_->UpdateLayout();
  const std::vector<Canvas*> units = Canvas::SortedForDrawing();
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    Canvas& unit = **it;
    // Through the root's cached parts: this runs whenever the pointer moves.
    const Canvas& root = unit.rootCanvas();
    const RectTransform* rootRect = RectOf(root.gameObject());
    const GraphicRaycaster* raycaster =
        rootRect ? PartsOf(*rootRect).raycaster : root.GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
    CanvasWalk::RaycastUnit(unit, screenPoint, raycaster->ignoreReversedGraphics, results);
  }
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
  std::vector<RaycastResult> results;
  RaycastAll(screenPoint, results);
  return results.empty() ? RaycastResult{} : results.front();
}

// ---- the frame ---------------------------------------------------------------------------------

void EventSystem::SampleInput() {
  if (!enabled) {
    CancelPress();
    UpdateHover(nullptr);
    pointer_.pointerCurrentRaycast = {};
    raycastFresh_ = false;
    return;
  }
  const InputFrame& frame = input_->frame();
  const bool pressed = input_->pointerPressedThisFrame();
  const bool released = input_->pointerReleasedThisFrame();

  if (!frame.pointerPresent && !pressActive_) {
    UpdateHover(nullptr);
    pointer_.pointerCurrentRaycast = {};
    havePosition_ = false;
    raycastFresh_ = false;
    return;
  }

  const Vector2 position = frame.pointerPosition;
  const bool moved = !havePosition_ || position != pointer_.position;
  pointer_.delta = havePosition_ ? position - pointer_.position : Vector2(0.0f);
  pointer_.position = position;
  havePosition_ = true;

  // The canvases are tested only when the pointer moved, went down or up, or what it was over
  // went away: a still pointer keeps its hit, and the frame spends nothing on the UI.
  const GameObject* last = pointer_.pointerCurrentRaycast.gameObject.get();
  const bool lastGone = hitSomething_ && (!last || !last->IsAlive() || !last->activeInHierarchy());
  if (moved || pressed || released || lastGone || !raycastFresh_) {
    pointer_.pointerCurrentRaycast = Raycast(position);
    raycastFresh_ = true;
    hitSomething_ = pointer_.pointerCurrentRaycast.isValid();
    UpdateHover(pointer_.pointerCurrentRaycast.gameObject.get());
  }
  const RaycastResult hit = pointer_.pointerCurrentRaycast;

  if (pressed) ProcessPress(hit);
  if (pressActive_) ProcessDrag();
  if (released && pressActive_) ProcessRelease(hit);
}

void EventSystem::ProcessPress(const RaycastResult& hit) {
  PointerEventData& p = pointer_;
  p.used = false;
  p.eligibleForClick = true;
  p.delta = Vector2(0.0f);
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = hit;
  pressActive_ = true;

  GameObject* target = hit.gameObject.get();
  GameObject* press = HandlerFor<PointerDownHandler>(target);
  if (press)
    Execute<PointerDownHandler>(press, "OnPointerDown", [&](auto& h) { h.OnPointerDown(p); });
  // An object that only handles clicks still takes the press, so its click can follow.
  if (!press) press = HandlerFor<PointerClickHandler>(target);
  p.pointerPress = press;
  p.rawPointerPress = target;

  GameObject* drag = HandlerFor<DragHandler>(target);
  p.pointerDrag = drag;
  if (drag)
    Execute<InitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                            [&](auto& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessDrag() {
  PointerEventData& p = pointer_;
  GameObject* drag = p.pointerDrag.get();
  if (!drag) return;
  bool began = false;
  if (!p.dragging) {
    const float moved = glm::length(p.position - p.pressPosition);
    if (p.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
    p.dragging = true;
    began = true;
    Execute<BeginDragHandler>(drag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(p); });
    // A drag is not a click: the pressed object hears its release now and no click follows.
    if (GameObject* press = p.pointerPress.get(); press && press != drag)
      Execute<PointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(p); });
    if (p.pointerPress.get() != drag) p.pointerPress = nullptr;
    p.eligibleForClick = false;
    p.rawPointerPress = nullptr;
  }
  // On the frame the drag begins the pointer has already travelled past the threshold; the
  // first OnDrag carries that travel.
  if (began || p.delta != Vector2(0.0f))
    if (GameObject* d = p.pointerDrag.get())
      Execute<DragHandler>(d, "OnDrag", [&](auto& h) { h.OnDrag(p); });
}

void EventSystem::ProcessRelease(const RaycastResult& hit) {
  PointerEventData& p = pointer_;
  if (GameObject* press = p.pointerPress.get()) {
    Execute<PointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(p); });
    GameObject* clickTarget = HandlerFor<PointerClickHandler>(hit.gameObject.get());
    if (p.eligibleForClick && clickTarget == press) {
      const float now = static_cast<float>(Engine::Current().time().unscaledTime);
      p.clickCount = (now - p.clickTime < 0.3f && p.clickCount > 0) ? p.clickCount + 1 : 1;
      p.clickTime = now;
      Execute<PointerClickHandler>(press, "OnPointerClick", [&](auto& h) { h.OnPointerClick(p); });
    }
  }
  EndPress();
}

// A press ends, released or cancelled: a drag under way ends with it and nothing is held.
void EventSystem::EndPress() {
  PointerEventData& p = pointer_;
  if (p.dragging)
    if (GameObject* d = p.pointerDrag.get())
      Execute<EndDragHandler>(d, "OnEndDrag", [&](auto& h) { h.OnEndDrag(p); });
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  p.pointerDrag = nullptr;
  p.dragging = false;
  p.eligibleForClick = false;
  pressActive_ = false;
}

void EventSystem::CancelPress() {
  if (!pressActive_) return;
  PointerEventData& p = pointer_;
  if (GameObject* press = p.pointerPress.get())
    Execute<PointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(p); });
  EndPress();
}

// Enter and exit reach every object from the hit up to (not including) the nearest ancestor the
// pointer was already inside, so a parent does not hear an exit when the pointer moves onto its
// own child.
void EventSystem::UpdateHover(GameObject* target) {
  std::vector<GameObject*> chain;
  for (GameObject* go = target; go;
       go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    chain.push_back(go);
  PointerEventData& p = pointer_;
  const std::vector<Ref<GameObject>> before = hovered_;
  for (const auto& ref : before) {
    GameObject* go = ref.get();
    if (go && std::find(chain.begin(), chain.end(), go) == chain.end())
      Execute<PointerExitHandler>(go, "OnPointerExit", [&](auto& h) { h.OnPointerExit(p); });
  }
  for (GameObject* go : chain) {
    const bool already = std::any_of(before.begin(), before.end(),
                                     [go](const Ref<GameObject>& r) { return r.get() == go; });
    if (!already)
      Execute<PointerEnterHandler>(go, "OnPointerEnter", [&](auto& h) { h.OnPointerEnter(p); });
  }
  hovered_.assign(chain.begin(), chain.end());
  p.pointerEnter = target;
}

}  // namespace engine
