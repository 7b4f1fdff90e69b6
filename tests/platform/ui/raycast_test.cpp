// The UI ray test: the topmost raycast-target graphic wins (later siblings and children over
// earlier ones, higher-sorting canvases over lower), and what is inactive, disabled, not a ray
// target, clipped away, turned round or on a canvas without a raycaster is passed through.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Places images by screen rectangle on the fixture's canvas, where y grows upwards and one unit is
// one pixel, and asks the current EventSystem what lies under a point. TopAt reduces a ray to the
// first object hit, while RaycastAll lists the hits from the top down so that order and depth can
// be checked. Scene changes are followed by a new ray without a frame step, so the answer must
// come from the present state; the pointer test steps frames because input is sampled there. The
// draw list is held against the same order, since what is drawn last must be hit first.
class UiRaycast : public testing::UiWorld {
protected:
  // Gives null when nothing is hit, so read a member through it just where a hit is certain.
  GameObject* TopAt(Vector2 p) { return EventSystem::Current().Raycast(p).gameObject.get(); }
};

TEST_F(UiRaycast, TheTopmostGraphicIsHit) {
  // Back spans 100 to 400 on both axes and Front 200 to 500, so (250, 250) lies in both, (120,
  // 350) in Back alone and (450, 450) in Front alone.
  Image& back = ImageAt("Back", root, {100, 100, 300, 300});
  Image& front = ImageAt("Front", root, {200, 200, 300, 300});
  Image& child = ImageAt("Child", back.transform(), {0, 0, 50, 50});  // inside Back, under Front

  EXPECT_EQ(TopAt({120, 120}), &child.gameObject()) << "a child draws over its parent";
  EXPECT_EQ(TopAt({120, 350}), &back.gameObject());
  EXPECT_EQ(TopAt({250, 250}), &front.gameObject()) << "a later sibling covers an earlier one";
  EXPECT_EQ(TopAt({450, 450}), &front.gameObject());
  EXPECT_EQ(TopAt({600, 100}), nullptr);

  std::vector<RaycastResult> all;
  EventSystem::Current().RaycastAll({250, 250}, all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject.get(), &front.gameObject());
  EXPECT_EQ(all[1].gameObject.get(), &back.gameObject());
  EXPECT_GT(all[0].depth, all[1].depth);

  // Moving Front before Back in the sibling order puts Back on top.
  front.transform().SetAsFirstSibling();
  EXPECT_EQ(TopAt({250, 250}), &back.gameObject());
}

// A graphic that takes no rays still has its place in the draw order the depths tell.
TEST_F(UiRaycast, DepthsCountTheGraphicsThatTakeNoRays) {
  Image& back = ImageAt("Back", root, {100, 100, 300, 300});
  // Between covers (250, 250) too, so it is missing from the hits because of its flag and not its
  // place; it still takes one depth, which puts Front two above Back.
  ImageAt("Between", root, {150, 150, 300, 300}).raycastTarget = false;
  Image& front = ImageAt("Front", root, {200, 200, 300, 300});
  std::vector<RaycastResult> all;
  EventSystem::Current().RaycastAll({250, 250}, all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject.get(), &front.gameObject());
  EXPECT_EQ(all[1].gameObject.get(), &back.gameObject());
  EXPECT_EQ(all[0].depth, all[1].depth + 2);
}

TEST_F(UiRaycast, HigherSortingCanvasWinsWhateverTheCreationOrder) {
  Canvas& popUp = Canvas::Create("PopUp");
  popUp.sortingOrder = 10;
  Canvas& hud = Canvas::Create("Hud");
  hud.sortingOrder = 5;
  // The point (100, 1200) lies in all three images, so the canvas order alone decides. PopUp is
  // created before Hud, which lets a high order be told apart from a late creation.
  Image& dim = ImageAt("Panel", popUp.transform(), {0, 0, 720, 1280});
  ImageAt("Coins", hud.transform(), {0, 1180, 200, 100});
  ImageAt("Background", root, {0, 0, 720, 1280});

  EXPECT_EQ(TopAt({100, 1200}), &dim.gameObject());
  popUp.sortingOrder = 0;
  EXPECT_EQ(TopAt({100, 1200})->name, "Coins");
  // Equal orders: the canvas enabled later draws on top.
  hud.sortingOrder = 0;
  EXPECT_EQ(TopAt({100, 1200})->name, "Coins");
}

TEST_F(UiRaycast, PassesThroughWhatCannotBeHit) {
  Image& below = ImageAt("Below", root, {0, 0, 400, 400});
  Image& top = ImageAt("Top", root, {0, 0, 400, 400});
  // The pivot change leaves the anchored position at (0, 0), which would shift the box to -200 to
  // 200; the next line brings it back to 0 to 400 with the pivot on p.
  top.rectTransform().SetPivot({0.5f, 0.5f});  // turning about its centre keeps it over p
  top.rectTransform().SetAnchoredPosition({200, 200});
  const Vector2 p{200, 200};
  ASSERT_EQ(TopAt(p), &top.gameObject());

  // Each change from here on is undone before the next, so every expectation tests one cause.
  top.raycastTarget = false;
  EXPECT_EQ(TopAt(p), &below.gameObject()) << "not a ray target";
  top.raycastTarget = true;

  top.gameObject().SetActive(false);
  EXPECT_EQ(TopAt(p), &below.gameObject()) << "inactive object";
  top.gameObject().SetActive(true);

  top.SetEnabled(false);
  EXPECT_EQ(TopAt(p), &below.gameObject()) << "disabled graphic";
  top.SetEnabled(true);

  top.transform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(TopAt(p), &below.gameObject()) << "turned round, showing its back";
  top.transform().SetLocalEulerAngles({0, 0, 0});

  top.transform().SetLocalScale({0, 0, 0});
  EXPECT_EQ(TopAt(p), &below.gameObject()) << "a closed pop-up scaled to zero";
  top.transform().SetLocalScale({1, 1, 1});

  root.gameObject().SetActive(false);
  EXPECT_EQ(TopAt(p), nullptr) << "inactive canvas";
  root.gameObject().SetActive(true);

  canvas.GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(TopAt(p), nullptr) << "canvas without an enabled raycaster";
  canvas.GetComponent<GraphicRaycaster>()->SetEnabled(true);

  // No frame is stepped before the next ray, so the object must stop taking rays as soon as
  // Destroy is called.
  Destroy(top.gameObject());
  EXPECT_EQ(TopAt(p), &below.gameObject()) << "destroyed object";
}

TEST_F(UiRaycast, AMaskClipsItsChildren) {
  RectTransform& viewport = Box("Viewport", root, {100, 100, 200, 200});
  viewport.gameObject().AddComponent<RectMask2D>();
  // Card spans 250 to 450 across and the viewport ends at 300, so x = 260 is in both and x = 350
  // in the card alone.
  Image& card = ImageAt("Card", viewport.transform(), {150, 0, 200, 200});  // half outside
  EXPECT_EQ(TopAt({260, 150}), &card.gameObject());
  EXPECT_EQ(TopAt({350, 150}), nullptr) << "outside the viewport";

  const std::vector<UIDrawItem> items = BuildUIDrawList();
  // The viewport carries a mask but no graphic, so the card is the one item to draw.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].clipped);
  EXPECT_EQ(items[0].clipRect, (Rect{100, 100, 200, 200}));
}

TEST_F(UiRaycast, TheDrawListFollowsTheRayOrderBackwards) {
  Canvas& top = Canvas::Create("Top");
  top.sortingOrder = 1;
  Image& a = ImageAt("A", root, {0, 0, 100, 100});
  Text& label = a.gameObject().AddComponent<Text>();  // second graphic on one object
  label.text = "Hi";
  Image& b = ImageAt("B", root, {0, 0, 100, 100});
  b.color = {1, 0, 0, 0.5f};
  b.tintColor = {0.5f, 0.5f, 0.5f, 1};
  Image& c = ImageAt("C", top.transform(), {50, 50, 100, 100});
  // Its clear colour keeps it out of the draw list, which leaves four items from five graphics. It
  // ends at 10, so it has no part in the ray at (60, 60) either.
  ImageAt("Invisible", root, {0, 0, 10, 10}).color = Colors::clear;

  const std::vector<UIDrawItem> items = BuildUIDrawList();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].graphic, &a);
  EXPECT_EQ(items[1].graphic, &label);
  EXPECT_EQ(items[2].graphic, &b);
  EXPECT_EQ(items[3].graphic, &c);
  EXPECT_EQ(items[3].canvas, &top);
  // Colour and tint multiply channel by channel: red 1 x 0.5 gives 0.5, and alpha 0.5 x 1 stays
  // 0.5.
  EXPECT_EQ(items[2].color, (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(items[3].corners[0], Vector3(50, 50, 0));
  EXPECT_EQ(items[3].corners[2], Vector3(150, 150, 0));

  std::vector<RaycastResult> hits;
  EventSystem::Current().RaycastAll({60, 60}, hits);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].graphic.get(), &c);
  EXPECT_EQ(hits[1].graphic.get(), &b);
  EXPECT_EQ(hits[2].graphic.get(), &label);
}

TEST_F(UiRaycast, PointerOverUiIsKnownAfterInputIsSampled) {
  ImageAt("Button", root, {0, 0, 200, 200});
  Scripted().MovePointer({100, 100});
  // The pointer query reads what the last step sampled, so each move needs a step before it is
  // asked.
  Step();
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
  Scripted().MovePointer({500, 500});
  Step();
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());

  // One canvas asked on its own, as a game helper does.
  std::vector<RaycastResult> hits;
  canvas.GetComponent<GraphicRaycaster>()->Raycast({100, 100}, hits);
  EXPECT_EQ(hits.size(), 1u);
  Canvas& other = Canvas::Create("Other");
  hits.clear();
  // A raycaster answers for its own canvas: Button lies under this point, but on the fixture's
  // canvas and not on Other.
  other.GetComponent<GraphicRaycaster>()->Raycast({100, 100}, hits);
  EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace engine
