// The menu's progress widgets: the level text and dots, and the badge row.
#include "game/flow/level_info_view.h"

#include "game/flow/level_status_view.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace {

// These tests assemble the widgets by hand, let them start up, and read back text, colours and
// active flags. The level text and dots take their value from the stored "Level" preference, so a
// test has to write it before the view starts. The badge row takes its level from
// currentLevelIndex instead and is filled by a direct call to Init.
class LevelInfoTest : public engine::testing::TestWorld {
protected:
  LevelInfoView& MakeInfo() {
    // The guard covers the whole assembly, so the text, the dots and completedColor are assigned
    // before it goes out of scope on return.
    engine::DeferredWake wake;
    auto& go = engine::GameObject::Create("LevelInfo");
    auto& view = go.AddComponent<LevelInfoView>();
    view.levelText =
        &engine::GameObject::Create("Text", &go.transform()).AddComponent<engine::Text>();
    for (int i = 0; i < 5; ++i) {
      auto& dot = engine::GameObject::Create("Dot", &go.transform()).AddComponent<engine::Image>();
      dot.color = grey;
      view.dots.push_back(&dot);
    }
    view.completedColor = green;
    return view;
  }
  // Counts by exact colour equality, so a dot left in a blend between grey and green does not
  // count.
  int ColouredDots(const LevelInfoView& view) {
    int n = 0;
    for (const auto& d : view.dots) n += d->color == green;
    return n;
  }
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  const engine::Color green{0, 1, 0, 1};
};

TEST_F(LevelInfoTest, ShowsTheLevelNumberAndItsPlaceInTheBlockOfFive) {
  struct Case {
    int stored;  // -1: absent
    const char* text;
    int dots;
  };
  // The stored value is zero-based: the text shows stored + 1 and the dots show stored % 5 + 1. So
  // 4 fills all five dots, 5 wraps to one, and 12 gives 12 % 5 + 1 = 3.
  const Case cases[] = {{-1, "LEVEL 1", 1},
                        {3, "LEVEL 4", 4},
                        {4, "LEVEL 5", 5},
                        {5, "LEVEL 6", 1},
                        {12, "LEVEL 13", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The absent case has to stay first in the table, because nothing in the loop removes the key
    // once a later case has written it.
    if (c.stored >= 0) engine::Prefs::SetInt("Level", c.stored);
    LevelInfoView& view = MakeInfo();
    Step();
    EXPECT_EQ(view.levelText->text, c.text);
    EXPECT_EQ(ColouredDots(view), c.dots);
    // The coloured ones are the first ones.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(view.dots[i]->color == green, i < c.dots) << i;
  }
}

TEST_F(LevelInfoTest, NoDotsIsFine) {
  LevelInfoView& view = MakeInfo();
  view.dots.clear();
  Step();
  EXPECT_EQ(view.levelText->text, "LEVEL 1");
}

TEST_F(LevelInfoTest, BadgeRowNumbersBlocksOfFiveAndSwitchesOnTheOnesReached) {
  // Expected is the first number of the block of five: 1 to 5 give 1, 6 to 10 give 6, 11 to 15
  // give 11. The pairs sit on both sides of each border.
  EXPECT_EQ(LevelStatusView::FirstBadgeNumber(1), 1);
  EXPECT_EQ(LevelStatusView::FirstBadgeNumber(5), 1);
  EXPECT_EQ(LevelStatusView::FirstBadgeNumber(6), 6);
  EXPECT_EQ(LevelStatusView::FirstBadgeNumber(10), 6);
  EXPECT_EQ(LevelStatusView::FirstBadgeNumber(11), 11);
  EXPECT_EQ(LevelStatusView::FirstBadgeNumber(15), 11);

  auto& row = engine::GameObject::Create("Row").AddComponent<LevelStatusView>();
  std::vector<engine::Text*> texts;
  for (int i = 0; i < 5; ++i) {
    auto& badge = engine::GameObject::Create("Badge", &row.transform());
    // The row is handed only the badge object, so the label must carry this name for the row to
    // find it.
    texts.push_back(
        &engine::GameObject::Create(LevelStatusView::BADGE_TEXT_NAME, &badge.transform())
             .AddComponent<engine::Text>());
    row.levels.push_back(&badge);
  }
  // Level 8 lies in the block 6 to 10, so the badges read 6 to 10 and the first three are on.
  row.currentLevelIndex = 8;
  row.Init();
  EXPECT_TRUE(log().Contains("Current level 8"));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(texts[i]->text, std::to_string(6 + i));
    EXPECT_EQ(row.levels[i]->activeSelf(), 6 + i <= 8) << i;
  }
}

}  // namespace
