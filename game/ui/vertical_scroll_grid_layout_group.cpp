// The vertical grid list's set-up and its jump to an item's row.
#include "game/ui/vertical_scroll_grid_layout_group.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

// Finds or builds the content panel and hands it to the ScrollRect; MoveTo later shifts that same
// panel. A set scrollPanel marks the work as done, so a second call changes nothing.
void VerticalScrollGridLayoutGroup::CreatePanels() {
  if (scrollPanel) return;
  if (auto* view = GetComponent<engine::RectTransform>()) view->Stretch();
  if (!putItemsUnderThisObject) {
    engine::RectTransform& panel =
        engine::RectTransform::Create("PutItemsUnderThisObject", &transform());
    panel.Stretch();
    // With the pivot on the top edge, height changes made by the fitter extend the panel downward
    // and the first row stays put.
    panel.SetPivot({0.5f, 1.0f});
    panel.transform().SetLocalScale(engine::Vector3(1.0f));
    panel.transform().SetLocalPosition(engine::Vector3(0.0f));
    panel.gameObject().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::MinSize;
    panel.gameObject().AddComponent<engine::GridLayoutGroup>().childAlignment =
        engine::TextAnchor::UpperCenter;
    putItemsUnderThisObject = engine::Ref<engine::GameObject>(panel.gameObject());
  }
  scrollPanel = putItemsUnderThisObject->GetComponent<engine::RectTransform>();
  if (auto* scroll = GetComponent<engine::ScrollRect>()) {
    scroll->horizontal = false;
    scroll->content = scrollPanel;
  }
  if (auto* image = GetComponent<engine::Image>())
    image->color = engine::Color(0.0f, 0.0f, 0.0f, 0.3f);
}

void VerticalScrollGridLayoutGroup::MoveTo(engine::GameObject& item) {
  if (!scrollPanel) return;
  engine::Transform& panel = scrollPanel->transform();
  // Cancels the item's own offset within the panel: an item at local y -240 puts the panel at y
  // 240, level with its parent's origin. This holds for direct children of an unscaled panel.
  panel.SetLocalPosition({panel.localPosition().x, -item.transform().localPosition().y, 0.0f});
}
