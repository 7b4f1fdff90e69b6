// A scroll view turned into a one-line carousel: items sit in a row (or column) at a fixed
// spacing, the one nearest the centre mark grows and is reported once, and a released list glides
// until that item rests in the centre. Items are the active direct children of the content panel
// at the time the layout is built; items added later count only after Initialize().
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"
#include "platform/ui/pointer_events.h"

enum class ScrollType { Horizontal = 0, Verical = 1 };

class ScrollSnapLayoutGroup final : public engine::Behaviour,
                                    public engine::BeginDragHandler,
                                    public engine::EndDragHandler {
public:
  using Select = engine::Event<engine::GameObject&>;

  ScrollType scrollType = ScrollType::Horizontal;
  ScrollType currentScrollType = ScrollType::Horizontal;
  bool circular = false;
  bool rightCircular = false;
  float curveAmount = 35.0f;
  std::vector<engine::Ref<engine::GameObject>> items;
  float spacing = 150.0f;
  float selectedSize = 2.0f;
  float deselectedSize = 1.0f;
  float offsetToHideItems = 50.0f;
  engine::Ref<engine::RectTransform> scrollPanel;
  engine::Ref<engine::Transform> centerTransform;
  std::vector<float> distance;
  bool isDragging = false;
  bool initializeDone = false;
  int itemDistance = 0;
  int minItemNum = 0;
  engine::Ref<engine::GameObject> selectedObject;
  float currentSpacing = 0.0f;
  Select OnSelect;
  engine::Ref<engine::GameObject> putItemsUnderThisObject;
  engine::Ref<engine::Camera> cam;
  engine::Vector3 initialPos{0.0f, 0.0f, 0.0f};
  int CURRENT_ITEM_IND = 0;

  void Awake() override { Initialize(); }
  void Update() override;
  void OnBeginDrag(engine::PointerEventData&) override { isDragging = true; }
  void OnEndDrag(engine::PointerEventData&) override { isDragging = false; }

  void Initialize();
  void SetItems();
  void SetHorizontalSpacing();
  void SetVerticalSpacing();
  void SetHorizontalDistance();
  void SetVerticalDistance();
  int GetItemCount() const;
  void RefreshList();
  // Takes effect at the next rebuild: the item then sits at the centre.
  void MoveTo(engine::GameObject& item);
  void Tap(engine::GameObject& item);
  bool IsOutOfScreen(engine::GameObject& item) const;

  // The set-up an editor would run once when the component is added: the view stretched to its
  // parent, a content panel and a centre mark when missing, the scroll view on one axis without
  // inertia, and a dimmed background.
  void CreateAllPanels();

private:
  bool vertical() const { return scrollType == ScrollType::Verical; }
  void BuildLayout();
  void LerpToItem(float position);
  void Curve();
};
