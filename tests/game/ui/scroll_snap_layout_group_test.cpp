// The carousel driven by a finger on a 720 x 1280 canvas: where a released list comes to rest,
// which card grows, and how often a newly centred card is reported.
#include "game/ui/scroll_snap_layout_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class ScrollSnapTest : public engine::testing::UiWorld {
protected:
  // A full-screen list with `count` cards, built the way the scene builder does.
  ScrollSnapLayoutGroup& Build(int count, float spacing) {
    DeferredWake wake;
    RectTransform& view = RectTransform::Create("List", &root);
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<ScrollRect>();
    auto& list = view.gameObject().AddComponent<ScrollSnapLayoutGroup>();
    list.CreateAllPanels();
    list.spacing = spacing;
    for (int i = 0; i < count; ++i) {
      RectTransform& card =
          RectTransform::Create("card" + std::to_string(i), &list.scrollPanel->transform());
      card.SetSizeDelta({100, 100});
      card.gameObject().AddComponent<Image>();
    }
    list.OnSelect.Add([this](GameObject& item) { selected.push_back(item.name); });
    return list;
  }
  static float Scale(ScrollSnapLayoutGroup& list, int i) {
    return list.items[static_cast<std::size_t>(i)]->transform().localScale().x;
  }

  std::vector<std::string> selected;
};

TEST_F(ScrollSnapTest, ReleasedListGlidesToTheNearestCardAndGrowsIt) {
  struct Case {
    float spacing;
    float dragX;  // how far the finger moves
    float restX;  // where the content panel comes to rest
  };
  for (const Case c : {Case{150, -280, -300}, Case{-150, 280, 300}}) {
    SCOPED_TRACE(c.spacing);
    ScrollSnapLayoutGroup& list = Build(3, c.spacing);
    Step();
    Drag({360 + 100, 640}, {360 + 100 + c.dragX, 640});
    EXPECT_FALSE(list.isDragging);
    RunFor(1.0);
    EXPECT_NEAR(list.scrollPanel->anchoredPosition().x, c.restX, 0.5f);
    EXPECT_EQ(list.minItemNum, 2);
    EXPECT_NEAR(Scale(list, 2), 2.0f, 0.01f);
    EXPECT_NEAR(Scale(list, 0), 1.0f, 0.01f);
    EXPECT_NEAR(Scale(list, 1), 1.0f, 0.01f);
    // Each newly centred card is told once, however many frames it stays centred.
    EXPECT_EQ(selected, (std::vector<std::string>{"card0", "card1", "card2"}));
    list.gameObject().SetActive(false);
    selected.clear();
  }
}

TEST_F(ScrollSnapTest, SingleCardNeverSnapsScalesOrReports) {
  ScrollSnapLayoutGroup& list = Build(1, 150);
  Step();
  Drag({460, 640}, {300, 640});
  RunFor(1.0);
  EXPECT_FALSE(list.initializeDone);
  EXPECT_NEAR(list.scrollPanel->anchoredPosition().x, -160.0f, 0.5f);
  EXPECT_NEAR(Scale(list, 0), 1.0f, 0.0001f);
  EXPECT_TRUE(selected.empty());
}

TEST_F(ScrollSnapTest, MoveToThenRebuildCentresTheCard) {
  ScrollSnapLayoutGroup& list = Build(4, 150);
  Step();
  list.MoveTo(*list.items[3]);
  EXPECT_TRUE(log().Contains("(-450, 0, 0)"));
  EXPECT_NEAR(list.scrollPanel->anchoredPosition().x, 0.0f, 0.5f);  // nothing moved yet
  list.Initialize();
  Step();
  EXPECT_NEAR(list.items[3]->transform().position().x, list.centerTransform->position().x, 0.5f);
  RunFor(0.5);
  EXPECT_EQ(list.minItemNum, 3);
  EXPECT_EQ(selected.back(), "card3");
}

TEST_F(ScrollSnapTest, DestroyedCardStopsSnappingUntilReinitialised) {
  ScrollSnapLayoutGroup& list = Build(3, 150);
  Step();
  Destroy(*list.items[1]);
  Step();
  EXPECT_FALSE(list.initializeDone);
  list.Initialize();
  EXPECT_TRUE(list.initializeDone);
  EXPECT_EQ(list.items.size(), 2u);
}

TEST_F(ScrollSnapTest, HiddenCardsStayOffUntilBackOnScreen) {
  ScrollSnapLayoutGroup& list = Build(8, 150);
  Step();
  GameObject& far = *list.items[7];  // 1050 px right of the centre: off the 720 px screen
  GameObject& near = *list.items[1];
  far.SetActive(false);
  near.SetActive(false);
  Step();
  EXPECT_FALSE(far.activeSelf());
  EXPECT_TRUE(near.activeSelf());
}

}  // namespace
