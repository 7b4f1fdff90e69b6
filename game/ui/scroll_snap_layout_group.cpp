// The carousel's layout, centring, scaling and glide. Distances are taken in world units along
// the list's axis; the glide works on the content panel's anchored position.
#include "game/ui/scroll_snap_layout_group.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/scene/camera.h"
#include "platform/scene/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

using engine::GameObject;
using engine::Vector3;

void ScrollSnapLayoutGroup::Initialize() {
  if (!cam) cam = engine::Camera::main();
  // Holds Update off the items until the distance step has measured them again. SetItems must run
  // before BuildLayout, which places those items and sizes distance to match them.
  initializeDone = false;
  SetItems();
  BuildLayout();
}

void ScrollSnapLayoutGroup::BuildLayout() {
  if (vertical()) {
    SetVerticalSpacing();
    SetVerticalDistance();
  } else {
    SetHorizontalSpacing();
    SetHorizontalDistance();
  }
}

void ScrollSnapLayoutGroup::SetItems() {
  items.clear();
  if (!scrollPanel) return;
  engine::Transform& panel = scrollPanel->transform();
  for (int i = 0; i < panel.childCount(); ++i) {
    GameObject& child = panel.GetChild(i).gameObject();
    // Inactive children are left out, and GetItemCount has to count by the same rule or
    // RefreshList would rebuild on each call.
    if (child.activeSelf()) items.emplace_back(child);
  }
}

void ScrollSnapLayoutGroup::SetHorizontalSpacing() {
  // Puts the panel at initialPos, which is how a position chosen earlier by MoveTo takes effect.
  if (scrollPanel) scrollPanel->transform().SetLocalPosition(initialPos);
  // Item i sits at i times spacing: with 150 the items stand at 0, 150 and 300 in the panel.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (GameObject* item = items[i].get())
      item->transform().SetLocalPosition({static_cast<float>(i) * spacing, 0.0f, 0.0f});
  // Records the spacing that was laid out; without this Update would see a difference and rebuild
  // on each frame.
  currentSpacing = spacing;
}

void ScrollSnapLayoutGroup::SetVerticalSpacing() {
  if (scrollPanel) scrollPanel->transform().SetLocalPosition(initialPos);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (GameObject* item = items[i].get())
      item->transform().SetLocalPosition({0.0f, static_cast<float>(i) * spacing, 0.0f});
  currentSpacing = spacing;
}

namespace {

// Anchored position of an item along one axis; a plain object's local position stands in.
float AnchoredOnAxis(GameObject& item, int axis) {
  if (auto* rect = item.GetComponent<engine::RectTransform>())
    return rect->anchoredPosition()[axis];
  return item.transform().localPosition()[axis];
}

}  // namespace

void ScrollSnapLayoutGroup::SetHorizontalDistance() {
  // The gap is measured between the first two items, so both must exist. Otherwise initializeDone
  // stays false and Update does no selecting, scaling or gliding.
  if (items.size() < 2 || !items[0] || !items[1]) {
    initializeDone = false;
    return;
  }
  distance.assign(items.size(), 0.0f);
  // Holds the size of the gap in whole units without its direction: a spacing of 150 or of -150
  // both give 150. Update takes the direction from the sign of spacing.
  itemDistance =
      static_cast<int>(std::abs(AnchoredOnAxis(*items[1], 0) - AnchoredOnAxis(*items[0], 0)));
  initializeDone = true;
}

void ScrollSnapLayoutGroup::SetVerticalDistance() {
  if (items.size() < 2 || !items[0] || !items[1]) {
    initializeDone = false;
    return;
  }
  distance.assign(items.size(), 0.0f);
  itemDistance =
      static_cast<int>(std::abs(AnchoredOnAxis(*items[1], 1) - AnchoredOnAxis(*items[0], 1)));
  initializeDone = true;
}

int ScrollSnapLayoutGroup::GetItemCount() const {
  if (!scrollPanel) return 0;
  engine::Transform& panel = scrollPanel->transform();
  int count = 0;
  for (int i = 0; i < panel.childCount(); ++i)
    if (panel.GetChild(i).gameObject().activeSelf()) ++count;
  return count;
}

void ScrollSnapLayoutGroup::RefreshList() {
  // Compares only the number of active children with the number of items, so nothing is rebuilt
  // while the two match.
  if (GetItemCount() != static_cast<int>(items.size())) Initialize();
}

void ScrollSnapLayoutGroup::MoveTo(GameObject& item) {
  if (!scrollPanel) return;
  const Vector3 panel = scrollPanel->transform().localPosition();
  const Vector3 local = item.transform().localPosition();
  // Moving the panel by the negative of the item's position brings the item to the centre: an item
  // at x 300 gives a panel x of -300. The other axis keeps the panel's present value. Only
  // initialPos changes here; the spacing step applies it.
  initialPos =
      vertical() ? Vector3(panel.x, -local.y, panel.z) : Vector3(-local.x, panel.y, panel.z);
  std::ostringstream line;
  line << "(" << initialPos.x << ", " << initialPos.y << ", " << initialPos.z << ")";
  engine::Log(line.str());
}

void ScrollSnapLayoutGroup::Tap(GameObject& item) {
  if (scrollPanel)
    engine::DOLocalMoveX(scrollPanel->transform(), -item.transform().localPosition().x, 0.2f);
  OnSelect(item);
}

bool ScrollSnapLayoutGroup::IsOutOfScreen(GameObject& item) const {
  const Vector3 world = item.transform().position();
  // Canvas geometry is already in screen pixels; only objects of the 3D world need the camera.
  const bool onCanvas = item.GetComponent<engine::RectTransform>() != nullptr;
  const float x = onCanvas || !cam ? world.x : cam->WorldToScreenPoint(world).x;
  // The margin widens the screen on both sides. With a width of 1080 and a margin of 50, an item
  // counts as outside beyond 1130 or below -50. Only the horizontal position is tested.
  return x - offsetToHideItems > static_cast<float>(engine::Screen::width()) ||
         x + offsetToHideItems < 0.0f;
}

void ScrollSnapLayoutGroup::Update() {
  // Picks up a spacing changed while running. The present items are placed again but not collected
  // again.
  if (currentSpacing != spacing) BuildLayout();
  // A change of axis turns the scroll view to the new direction and measures the gap again along
  // it. Recording the type at the end keeps this to one pass per change.
  if (scrollType != currentScrollType) {
    initializeDone = false;
    if (auto* scroll = GetComponent<engine::ScrollRect>()) {
      scroll->horizontal = !vertical();
      scroll->vertical = vertical();
    }
    BuildLayout();
    currentScrollType = scrollType;
  }

  if (initializeDone && centerTransform) {
    const int axis = vertical() ? 1 : 0;
    const float centre = centerTransform->position()[axis];
    bool intact = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
      GameObject* item = items[i].get();
      if (!item) {
        // A destroyed item leaves the layout invalid until the next Initialize.
        initializeDone = false;
        intact = false;
        break;
      }
      distance[i] = std::abs(centre - item->transform().position()[axis]);
    }
    if (intact) {
      // Needs a list that is not empty. That holds because initializeDone becomes true only with
      // two or more items and a distance list of the same length.
      const float nearest = *std::min_element(distance.begin(), distance.end());
      // The share of the remaining size change made this frame: 0.2 for a frame of 0.02 s. The
      // clamp stops a frame longer than 0.1 s from overshooting the target size.
      const float fraction = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
      for (std::size_t i = 0; i < items.size(); ++i) {
        GameObject& item = *items[i];
        // Items scrolled off screen keep whatever state they have; visible ones are switched on.
        if (!IsOutOfScreen(item) && !item.activeSelf()) item.SetActive(true);
        float target = deselectedSize;
        // Exact comparison of floats works here because nearest was copied out of this same list.
        // If two items tie, both grow and the later index stays in minItemNum.
        if (distance[i] == nearest) {
          minItemNum = static_cast<int>(i);
          CURRENT_ITEM_IND = static_cast<int>(i);
          // The selection is remembered only when there is a listener, so one added later is still
          // told about the item already in the centre. It is stored before the call, so a handler
          // reads the new selection.
          if (!OnSelect.empty() && selectedObject.get() != &item) {
            selectedObject = engine::Ref<GameObject>(item);
            OnSelect(item);
          }
          target = selectedSize;
        }
        engine::Transform& t = item.transform();
        t.SetLocalScale(engine::Lerp(t.localScale(), Vector3(target), fraction));
      }
      // The glide waits while the user drags, or it would pull against the pointer. The panel
      // moves opposite to the items: for item 2 with a gap of 150 the target is -300, or 300 when
      // spacing is negative.
      if (!isDragging)
        LerpToItem(static_cast<float>(minItemNum) * (spacing >= 0.0f
                                                         ? -static_cast<float>(itemDistance)
                                                         : static_cast<float>(itemDistance)));
    }
  }
  // Runs even when the layout is not valid, so Curve has to check each item itself.
  if (circular) Curve();
}

void ScrollSnapLayoutGroup::LerpToItem(float position) {
  if (!scrollPanel) return;
  // A frame of 0.01 s covers 0.4 of what remains: from 0 towards -300 the panel goes to -120, then
  // -192. From 0.025 s upwards it lands in one step.
  const float fraction = std::clamp(engine::Time::deltaTime() * 40.0f, 0.0f, 1.0f);
  engine::Vector2 anchored = scrollPanel->anchoredPosition();
  const int axis = vertical() ? 1 : 0;
  anchored[axis] = engine::Mathf::Lerp(anchored[axis], position, fraction);
  scrollPanel->SetAnchoredPosition(anchored);
}

void ScrollSnapLayoutGroup::Curve() {
  const float step = rightCircular ? curveAmount : -curveAmount;
  const float fraction = std::clamp(engine::Time::deltaTime() / 0.2f, 0.0f, 1.0f);
  const int count = static_cast<int>(items.size());
  if (CURRENT_ITEM_IND < 0) return;
  for (int i = 0; i < count; ++i) {
    GameObject* item = items[static_cast<std::size_t>(i)].get();
    if (!item) continue;
    // The offset grows with the number of places from the selected item. With item 2 selected and
    // a step of 35, items 0 to 4 aim for 70, 35, 0, 35 and 70; without rightCircular the same
    // values are negative. Each item keeps its y while z is drawn to 0.
    const float targetX = static_cast<float>(std::abs(i - CURRENT_ITEM_IND)) * step;
    engine::Transform& t = item->transform();
    const Vector3 p = t.localPosition();
    t.SetLocalPosition(engine::Lerp(p, Vector3(targetX, p.y, 0.0f), fraction));
  }
}

void ScrollSnapLayoutGroup::CreateAllPanels() {
  if (auto* view = GetComponent<engine::RectTransform>()) view->Stretch();
  // The panel and the mark are created only when missing, so a repeated call keeps those already
  // assigned.
  if (!scrollPanel) {
    engine::RectTransform& panel =
        engine::RectTransform::Create("PutItemsUnderThisObject", &transform());
    panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel.transform().SetLocalScale(Vector3(1.0f));
    panel.transform().SetLocalPosition(Vector3(0.0f));
    scrollPanel = engine::Ref<engine::RectTransform>(panel);
    putItemsUnderThisObject = engine::Ref<GameObject>(panel.gameObject());
  }
  if (!centerTransform) {
    engine::RectTransform& centre = engine::RectTransform::Create("CenterTransform", &transform());
    centre.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    centre.transform().SetLocalPosition(Vector3(0.0f));
    centre.transform().SetLocalScale(Vector3(1.0f));
    centerTransform = engine::Ref<engine::Transform>(centre.transform());
  }
  // Has to follow the creation of the panel, which becomes the content here. Inertia and edge
  // limits are off because LerpToItem does the settling, and the first and last items must be able
  // to reach the centre.
  if (auto* scroll = GetComponent<engine::ScrollRect>()) {
    scroll->horizontal = !vertical();
    scroll->vertical = vertical();
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    scroll->content = scrollPanel;
  }
  if (auto* image = GetComponent<engine::Image>())
    image->color = engine::Color(0.0f, 0.0f, 0.0f, 0.3f);
}
