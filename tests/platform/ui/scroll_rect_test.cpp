// Scroll views driven by the scripted pointer: a drag moves the content along the allowed axis
// only, raises begin and end of drag once for every listener on the scroll view's object, turns
// a press on a card into a scroll rather than a click, glides on with inertia, and keeps the
// content inside the view as its movement type says.
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace engine {
namespace {

// What a snapping list does: it only needs to know whether a drag is under way.
class DragWatcher final : public Behaviour, public BeginDragHandler, public EndDragHandler {
public:
  int begins = 0, ends = 0;
  bool dragging = false;
  void OnBeginDrag(PointerEventData&) override {
    ++begins;
    dragging = true;
  }
  void OnEndDrag(PointerEventData&) override {
    ++ends;
    dragging = false;
  }
};

class ScrollView : public testing::UiWorld {
protected:
  // A 400 x 600 view at (100, 300) with a 400 x 1500 content whose top starts at the view's top.
  ScrollView() {
    view = &Box("ScrollView", root, {100, 300, 400, 600});
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask2D>();
    content = &RectTransform::Create("Content", &view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1500});
    content->SetAnchoredPosition({0, 0});
    scroll = &view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    watcher = &view->gameObject().AddComponent<DragWatcher>();
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  DragWatcher* watcher = nullptr;
};

TEST_F(ScrollView, ADragMovesTheContentAlongTheAllowedAxisOnly) {
  scroll->inertia = false;
  Scripted().Press({300, 500});
  Step();
  Scripted().MovePointer({305, 503});  // under the drag threshold
  Step();
  EXPECT_EQ(watcher->begins, 0);
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));

  Scripted().MovePointer({350, 600});  // diagonally: 50 across, 100 up
  Step();
  EXPECT_EQ(watcher->begins, 1);
  EXPECT_TRUE(watcher->dragging);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 100)) << "follows the finger from the press";
  Scripted().MovePointer({200, 700});
  Step();
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200));
  Scripted().Release({200, 700});
  Step();
  EXPECT_EQ(watcher->begins, 1);
  EXPECT_EQ(watcher->ends, 1);
  EXPECT_FALSE(scroll->isDragging());
  Step(30);
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200)) << "no inertia: it stays";

  // The same drag on a horizontal-only view moves the content across only.
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  Drag({300, 500}, {250, 700});
  EXPECT_EQ(content->anchoredPosition(), Vector2(-50, 200));
  EXPECT_EQ(watcher->begins, 2);
  EXPECT_EQ(watcher->ends, 2);
}

TEST_F(ScrollView, DraggingAcrossACardScrollsInsteadOfClicking) {
  int clicks = 0;
  ButtonAt("Card", content->transform(), {50, 1200, 300, 200}, &clicks);  // top of the content
  Click({250, 700});
  ASSERT_EQ(clicks, 1) << "a tap on the card is a click";
  Drag({250, 700}, {250, 780});
  EXPECT_EQ(clicks, 1) << "a drag that starts on the card is not";
  EXPECT_EQ(watcher->begins, 1);
  EXPECT_GT(content->anchoredPosition().y, 60.0f);
}

TEST_F(ScrollView, AFlickGlidesOnWithInertiaAndSlowsToAStop) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag({300, 400}, {300, 600}, 4);  // 50 px a frame
  const float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 1000.0f);
  Step(10);
  const float later = content->anchoredPosition().y;
  EXPECT_GT(later, released + 50.0f) << "keeps moving after the finger lifts";
  RunFor(5);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  const float rest = content->anchoredPosition().y;
  Step(10);
  EXPECT_EQ(content->anchoredPosition().y, rest);
  EXPECT_LE(rest, 900.0f) << "clamped: the content's bottom stops at the view's bottom";
}

TEST_F(ScrollView, ClampedAndElasticEdges) {
  scroll->inertia = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag({300, 800}, {300, 500});  // pulling the top down past the view's top
  EXPECT_EQ(content->anchoredPosition().y, 0.0f);
  Drag({300, 350}, {300, 890}, 10);
  Drag({300, 350}, {300, 890}, 10);  // 1080 up in total, only 900 to scroll
  EXPECT_NEAR(content->anchoredPosition().y, 900.0f, 0.01f);

  scroll->movementType = ScrollRect::MovementType::Elastic;
  Scripted().Press({300, 400});
  Step();
  Scripted().MovePointer({300, 700});
  Step();
  const float pulled = content->anchoredPosition().y;
  EXPECT_GT(pulled, 900.0f) << "elastic: can be pulled past the end";
  EXPECT_LT(pulled, 1200.0f) << "but less than the finger moved";
  Scripted().Release({300, 700});
  Step();
  RunFor(1);
  EXPECT_NEAR(content->anchoredPosition().y, 900.0f, 0.5f) << "springs back";
}

TEST_F(ScrollView, NormalizedPositionAndValueChanged) {
  scroll->inertia = false;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "top of the content shows";
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 900.0f, 0.01f);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(content->anchoredPosition().y, 450.0f, 0.01f);

  int changes = 0;
  Vector2 last{-1, -1};
  scroll->onValueChanged.Add([&](Vector2 v) {
    ++changes;
    last = v;
  });
  Step();
  changes = 0;
  Drag({300, 500}, {300, 590}, 3);
  EXPECT_GE(changes, 1);
  EXPECT_NEAR(last.y, (900.0f - 540.0f) / 900.0f, 0.01f);
}

}  // namespace
}  // namespace engine
