// The vertical grid list: its set-up builds a grid content panel that grows with its items, and
// MoveTo brings an item's row to the top.
#include "game/ui/vertical_scroll_grid_layout_group.h"

#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class VerticalGridTest : public engine::testing::UiWorld {};

TEST_F(VerticalGridTest, SetUpMakesAGrowingGridAndMoveToBringsARowToTheTop) {
  RectTransform& view = RectTransform::Create("Grid List", &root);
  view.gameObject().AddComponent<Image>();
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  auto& list = view.gameObject().AddComponent<VerticalScrollGridLayoutGroup>();
  list.CreatePanels();
  ASSERT_TRUE(list.scrollPanel);
  GameObject& panel = list.scrollPanel->gameObject();
  EXPECT_EQ(panel.name, "PutItemsUnderThisObject");
  EXPECT_EQ(panel.GetComponent<ContentSizeFitter>()->verticalFit,
            ContentSizeFitter::FitMode::MinSize);
  EXPECT_EQ(panel.GetComponent<GridLayoutGroup>()->childAlignment, TextAnchor::UpperCenter);
  EXPECT_FALSE(scroll.horizontal);
  EXPECT_EQ(scroll.content.get(), list.scrollPanel.get());
  EXPECT_FLOAT_EQ(view.gameObject().GetComponent<Image>()->color.a, 0.3f);

  for (int i = 0; i < 12; ++i)
    RectTransform::Create("item" + std::to_string(i), &panel.transform());
  Canvas::ForceUpdateCanvases();
  GameObject& item = panel.transform().GetChild(9).gameObject();
  list.MoveTo(item);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, -item.transform().localPosition().y);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().z, 0.0f);

  list.CreatePanels();  // a second set-up keeps the panel it has
  EXPECT_EQ(view.transform().childCount(), 1);
}

}  // namespace
