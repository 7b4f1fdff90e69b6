// Automatic layout: a grid places its children in rows from the chosen corner, a content size
// fitter grows a scrolling list as items are added, and row groups place or share out space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class AutoLayout : public testing::UiWorld {
protected:
  std::vector<RectTransform*> AddChildren(RectTransform& parent, int n) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) {
      RectTransform& c = RectTransform::Create("Item" + std::to_string(i), &parent.transform());
      c.gameObject().AddComponent<Image>();
      out.push_back(&c);
    }
    return out;
  }
};

TEST_F(AutoLayout, GridPlacesChildrenInRowsFromTheStartCorner) {
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    // Lower-left corners on screen of the first four of five children.
    std::vector<Vector2> expected;
  };
  using C = GridLayoutGroup::Corner;
  using A = GridLayoutGroup::Axis;
  // The grid box is 400 x 400 at (100, 100); cells 100 x 80, spacing 10, 3 columns, padding 5.
  const std::vector<Case> cases = {
      {C::UpperLeft,
       A::Horizontal,
       TextAnchor::UpperLeft,
       {{105, 415}, {215, 415}, {325, 415}, {105, 325}}},
      {C::UpperRight,
       A::Horizontal,
       TextAnchor::UpperLeft,
       {{325, 415}, {215, 415}, {105, 415}, {325, 325}}},
      {C::UpperLeft,
       A::Vertical,
       TextAnchor::UpperLeft,
       {{105, 415}, {105, 325}, {215, 415}, {215, 325}}},
      {C::UpperLeft,
       A::Horizontal,
       TextAnchor::UpperCenter,
       {{140, 415}, {250, 415}, {360, 415}, {140, 325}}},
      {C::LowerLeft,
       A::Horizontal,
       TextAnchor::UpperLeft,
       {{105, 325}, {215, 325}, {325, 325}, {105, 415}}},
  };
  for (const Case& c : cases) {
    RectTransform& box = Box("Grid", root, {100, 100, 400, 400});
    GridLayoutGroup& grid = box.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 10};
    grid.padding = {5, 5, 5, 5};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    grid.childAlignment = c.alignment;
    if (c.axis == A::Vertical) {
      grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
      grid.constraintCount = 2;
    }
    const auto items = AddChildren(box, 5);
    Canvas::ForceUpdateCanvases();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const Rect r = items[i]->ScreenRect();
      EXPECT_NEAR(r.x, c.expected[i].x, 0.01f)
          << "case " << static_cast<int>(c.corner) << " item " << i;
      EXPECT_NEAR(r.y, c.expected[i].y, 0.01f)
          << "case " << static_cast<int>(c.corner) << " item " << i;
      EXPECT_EQ(r.size(), Vector2(100, 80));
    }
    Destroy(box.gameObject());
    Step();
  }
}

TEST_F(AutoLayout, AFitterGrowsAScrollingGridAsItemsAreAdded) {
  // The set-up of a vertical grid list: content stretched to the view, pivot at its top,
  // minimum-size fitter vertically, grid aligned upper centre.
  RectTransform& view = Box("View", root, {60, 200, 600, 800});
  RectTransform& content = RectTransform::Create("PutItemsUnderThisObject", &view.transform());
  content.Stretch();
  content.SetPivot({0.5f, 1});
  ContentSizeFitter& fitter = content.gameObject().AddComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::MinSize;
  GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid.childAlignment = TextAnchor::UpperCenter;
  grid.cellSize = {180, 250};
  grid.spacing = {20, 20};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;

  AddChildren(content, 3);
  Step();
  EXPECT_FLOAT_EQ(content.rect().height, 250);
  EXPECT_FLOAT_EQ(content.ScreenRect().yMax(), 1000) << "grows downwards from the view's top";
  auto more = AddChildren(content, 7);  // ten items: four rows
  Step();
  EXPECT_FLOAT_EQ(content.rect().height, 4 * 250 + 3 * 20);
  EXPECT_FLOAT_EQ(content.ScreenRect().yMax(), 1000);
  const Rect last = more.back()->ScreenRect();  // row 4, first column, centred in 600
  EXPECT_FLOAT_EQ(last.x, 60 + (600 - 580) / 2.0f);
  EXPECT_FLOAT_EQ(last.yMax(), 1000 - 3 * 270);

  more.back()->gameObject().SetActive(false);  // inactive children leave the layout
  Step();
  EXPECT_FLOAT_EQ(content.rect().height, 3 * 250 + 2 * 20);
}

TEST_F(AutoLayout, RowGroupsPlaceOrShareOutTheirWidth) {
  RectTransform& row = Box("Dots", root, {0, 0, 500, 100});
  HorizontalLayoutGroup& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.spacing = 10;
  group.childAlignment = TextAnchor::MiddleCenter;
  auto dots = AddChildren(row, 3);
  for (RectTransform* d : dots) d->SetSizeDelta({40, 40});
  Step();
  // 3 x 40 + 2 x 10 = 140 wide, centred in 500: starts at 180; vertically centred.
  EXPECT_EQ(dots[0]->ScreenRect(), (Rect{180, 30, 40, 40}));
  EXPECT_EQ(dots[2]->ScreenRect(), (Rect{280, 30, 40, 40}));

  group.childControlWidth = true;
  group.childForceExpandWidth = true;
  Step();
  // Each child's preferred width is 0 without a layout source; expanding shares out 480.
  EXPECT_FLOAT_EQ(dots[0]->rect().width, 160);
  EXPECT_FLOAT_EQ(dots[1]->ScreenRect().x, 170);

  LayoutElement& wide = dots[1]->gameObject().AddComponent<LayoutElement>();
  wide.preferredWidth = 200;
  group.childForceExpandWidth = false;
  Step();
  EXPECT_FLOAT_EQ(dots[1]->rect().width, 200);
  EXPECT_FLOAT_EQ(dots[0]->rect().width, 0);

  // A column group with a fitter sizes itself to a text's preferred height.
  RectTransform& column = Box("Column", root, {0, 500, 300, 10});
  column.gameObject().AddComponent<VerticalLayoutGroup>().childControlHeight = true;
  column.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  Text& label =
      RectTransform::Create("Label", &column.transform()).gameObject().AddComponent<Text>();
  label.fontSize = 20;
  label.text = "two\nlines";
  Step();
  EXPECT_FLOAT_EQ(column.rect().height, 40);
  Text::SetMeasureFunction([](const Text&) { return Vector2(100, 75); });
  Step();
  EXPECT_FLOAT_EQ(column.rect().height, 75) << "the window's font metrics take over";
}

}  // namespace
}  // namespace engine
