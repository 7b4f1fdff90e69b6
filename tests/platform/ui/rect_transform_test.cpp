// Rect layout: anchors, pivot, size and offsets give the expected box on screen, on a plain and a
// scaled canvas; the Transform and the rect stay one position; parents and the screen resizing
// keep anchored children where their anchors say.
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/screen.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiWorld;

// Lays out rects under the fixture's 720 x 1280 canvas and holds the resulting boxes against
// values worked out by hand, with y growing upwards from the lower left. Positions, sizes and
// offsets are set in canvas units while ScreenRect answers in pixels, so the two differ once the
// screen size changes the scale. Results are read straight after the setters, without a frame
// step, so layout must be current at once. This helper allows 0.01 on each component for float
// rounding, and its text tells which case failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// The anchors and pivot are fractions, of the parent and of the rect itself; position and size are
// in canvas units, and screen is in pixels like the expected box.
struct LayoutCase {
  std::string name;
  Vector2 screen;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen pixels
};

class RectLayout : public UiWorld {};

// The size is the anchor span plus sizeDelta, and the lower-left corner is the anchor point plus
// anchoredPosition minus pivot times size, all multiplied by the canvas scale. For "centred,
// offset" x is 360 + 30 - 50 = 340 and y is 640 - 40 - 30 = 570. For "stretched both ways" the
// width is 720 - 40 = 680 and x is 360 - 10 - 340 = 10. On the 1080-wide screen the scale is 1.5,
// so x is (360 - 50) x 1.5 = 465.
TEST_F(RectLayout, AnchorsPivotAndSizeGiveTheScreenRect) {
  const std::vector<LayoutCase> cases = {
      {"centred",
       {720, 1280},
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 100},
       {310, 590, 100, 100}},
      {"centred, offset",
       {720, 1280},
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {30, -40},
       {100, 60},
       {340, 570, 100, 60}},
      {"top-left corner",
       {720, 1280},
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -20},
       {200, 50},
       {10, 1210, 200, 50}},
      {"bottom-right corner",
       {720, 1280},
       {1, 0},
       {1, 0},
       {1, 0},
       {-5, 5},
       {100, 40},
       {615, 5, 100, 40}},
      {"pivot away from anchor",
       {720, 1280},
       {0, 0},
       {0, 0},
       {1, 1},
       {300, 400},
       {100, 50},
       {200, 350, 100, 50}},
      {"stretched both ways",
       {720, 1280},
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-10, -10},
       {-40, -60},
       {10, 20, 680, 1220}},
      {"stretched across, fixed height",
       {720, 1280},
       {0, .5f},
       {1, .5f},
       {.5f, .5f},
       {0, 100},
       {-100, 80},
       {50, 700, 620, 80}},
      {"scaled canvas, top-left",
       {1440, 2560},
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -20},
       {200, 50},
       {20, 2420, 400, 100}},
      {"scaled canvas, stretched",
       {1440, 2560},
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-20, -20},
       {20, 20, 1400, 2520}},
      {"wider screen matched on width",
       {1080, 1920},
       {.5f, 0},
       {.5f, 0},
       {.5f, 0},
       {0, 10},
       {100, 100},
       {465, 15, 150, 150}},
  };
  for (const LayoutCase& c : cases) {
    // The size set by one case lasts into the next, so each case sets its own before it lays out
    // its rect.
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    RectTransform& rt = RectTransform::Create(c.name, &root);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(rt.ScreenRect(), c.expected, c.name);
    EXPECT_TRUE(rt.ContainsScreenPoint(c.expected.center())) << c.name;
    // Two pixels past the upper-right corner is clear of any rounding at the edge.
    EXPECT_FALSE(rt.ContainsScreenPoint(c.expected.max() + Vector2(2, 2))) << c.name;
    Destroy(rt.gameObject());
    Step();
  }
}

TEST_F(RectLayout, OffsetsSetTheCornersInsideStretchedAnchors) {
  RectTransform& rt = RectTransform::Create("Panel", &root);
  rt.SetAnchors({0, 0}, {1, 1});
  // offsetMin is measured from the lower-left anchor and offsetMax from the upper-right one, so
  // the box runs from (10, 20) to (720 - 30, 1280 - 40), which is 680 x 1220. sizeDelta is
  // offsetMax minus offsetMin, here (-40, -60).
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  ExpectRect(rt.ScreenRect(), {10, 20, 680, 1220}, "offsets");
  EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
  EXPECT_EQ(rt.sizeDelta(), Vector2(-40, -60));
  // The local rect has its origin at the pivot; with the default centre pivot it starts at minus
  // half the size, -340 and -610.
  ExpectRect(rt.rect(), {-340, -610, 680, 1220}, "local rect about the pivot");

  // What a page switcher does to a fresh page: zero offsets fill the parent.
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  ExpectRect(rt.ScreenRect(), {0, 0, 720, 1280}, "fills the canvas");
  // A centred pivot in a box that fills the canvas falls on the canvas's own pivot, so the local
  // position is zero.
  EXPECT_EQ(rt.transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(RectLayout, TransformAndAnchoredPositionAreOnePosition) {
  RectTransform& rt = RectTransform::Create("Item", &root);
  rt.SetAnchors({0, 1}, {0, 1});  // the anchor is the canvas's top-left, 360 x 640 from centre
  rt.SetAnchoredPosition({50, -60});
  // From the canvas centre the anchor is at (-360, 640), and adding (50, -60) gives (-310, 580).
  EXPECT_EQ(rt.transform().localPosition(), Vector3(-310, 580, 0));

  // A tween or script moving the Transform moves the rect.
  rt.transform().SetLocalPosition({-300, 600, 5});
  // The same sum backwards: -300 + 360 = 60 and 600 - 640 = -40. The depth has no anchor and
  // passes through as 5.
  EXPECT_EQ(rt.anchoredPosition(), Vector2(60, -40));
  EXPECT_EQ(rt.anchoredPosition3D(), Vector3(60, -40, 5));
  rt.transform().SetPosition({100, 200, 0});
  // World units are screen pixels here, so the centre pivot lands on (100, 200) and the default
  // 100 x 100 box starts 50 to the left and 50 below.
  ExpectRect(rt.ScreenRect(), {50, 150, 100, 100}, "moved in world space");
}

TEST_F(RectLayout, ParentAndScreenChangesKeepAnchoredChildrenInPlace) {
  RectTransform& panel = RectTransform::Create("Panel", &root);
  panel.SetSizeDelta({400, 300});
  RectTransform& badge = RectTransform::Create("Badge", &panel.transform());
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetPivot({1, 1});
  badge.SetSizeDelta({40, 40});
  badge.SetAnchoredPosition({-5, -5});
  // The panel is centred on (360, 640), so its top-right corner is (560, 790); taking off the 5 of
  // offset and the 40 of size gives (515, 745).
  ExpectRect(badge.ScreenRect(), {515, 745, 40, 40}, "in the panel's top-right corner");

  panel.SetSizeDelta({600, 500});
  // The corner moves to (660, 890) as the panel grows by 100 on each side, and the badge moves by
  // the same 100 while its anchored position stays as set.
  ExpectRect(badge.ScreenRect(), {615, 845, 40, 40}, "follows the grown panel's corner");
  EXPECT_EQ(badge.anchoredPosition(), Vector2(-5, -5));

  // A rect pinned to the screen's top-right corner stays there on another screen size.
  RectTransform& corner = RectTransform::Create("Corner", &root);
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({50, 50});
  // The resize comes after the rect is laid out, so the rect must follow it by itself. Its 50
  // units become 75 pixels, and 1080 - 75 = 1005.
  Screen::SetSize(1080, 1920);  // scale 1.5 on a 720-wide reference
  ExpectRect(corner.ScreenRect(), {1005, 1845, 75, 75}, "top-right of the larger screen");
}

// Place sets anchors, size and anchored position in one step; it must leave the rect, its
// Transform and its children exactly as the three setters one after the other do, also for a
// rect whose Transform was moved before and one that carries children.
TEST_F(RectLayout, PlaceIsTheThreeSettersInOneStep) {
  struct PlaceCase {
    const char* name;
    Vector2 anchorMin, anchorMax, size, position;
    bool movedBefore;
  };
  const PlaceCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {120, 80}, {0, 0}, false},
      {"top-left corner", {0, 1}, {0, 1}, {90, 40}, {50, -60}, false},
      {"stretched", {0, 0}, {1, .5f}, {-20, 10}, {5, 7}, false},
      {"moved by a script first", {1, 0}, {1, 0}, {30, 30}, {-15, 15}, true},
  };
  RectTransform& panel = RectTransform::Create("Panel", &root);
  panel.SetSizeDelta({400, 300});
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Twins under one parent: one goes through Place, the other through the separate setters, and
    // then they are compared.
    RectTransform& placed = RectTransform::Create("Placed", &panel.transform());
    RectTransform& stepped = RectTransform::Create("Stepped", &panel.transform());
    RectTransform& childOfPlaced = RectTransform::Create("Child", &placed.transform());
    RectTransform& childOfStepped = RectTransform::Create("Child", &stepped.transform());
    for (RectTransform* child : {&childOfPlaced, &childOfStepped}) {
      // Anchored to its parent's top-right corner, a child moves when the parent's size changes,
      // so a Place that did not pass the new size on would show in the child's position.
      child->SetAnchors({1, 1}, {1, 1});
      child->SetAnchoredPosition({-4, -4});
    }
    // The depth of 2 is there to be compared as well: both ways must leave the same local position
    // in all three coordinates.
    if (c.movedBefore)
      for (RectTransform* rt : {&placed, &stepped}) rt->transform().SetLocalPosition({33, 44, 2});

    placed.Place(c.anchorMin, c.anchorMax, c.size, c.position);
    stepped.SetAnchors(c.anchorMin, c.anchorMax);
    stepped.SetSizeDelta(c.size);
    stepped.SetAnchoredPosition(c.position);

    EXPECT_EQ(placed.transform().localPosition(), stepped.transform().localPosition());
    EXPECT_EQ(placed.anchoredPosition(), c.position);
    EXPECT_EQ(placed.sizeDelta(), stepped.sizeDelta());
    EXPECT_EQ(childOfPlaced.transform().localPosition(),
              childOfStepped.transform().localPosition());
    ExpectRect(childOfPlaced.ScreenRect(), childOfStepped.ScreenRect(), "the child follows");
  }
}

TEST_F(RectLayout, ReparentingKeepsTheBoxOnScreen) {
  RectTransform& a = RectTransform::Create("A", &root);
  a.SetSizeDelta({200, 200});
  a.SetAnchoredPosition({-200, 0});
  RectTransform& b = RectTransform::Create("B", &root);
  b.SetAnchors({0, 0}, {0, 0});
  b.SetSizeDelta({300, 300});
  b.SetAnchoredPosition({500, 900});
  RectTransform& coin = RectTransform::Create("Coin", &a.transform());
  coin.SetSizeDelta({20, 20});
  const Rect before = coin.ScreenRect();
  // The true keeps the world position, so the anchored position has to be worked out anew against
  // B. The coin stays centred on (160, 640) although B's pivot is at (500, 900).
  coin.transform().SetParent(&b.transform(), true);
  ExpectRect(coin.ScreenRect(), before, "world position stays");
  EXPECT_EQ(coin.parentRect(), &b);
}

TEST_F(RectLayout, ARectScaledToZeroContainsNoPoint) {
  RectTransform& box = RectTransform::Create("PopUpBox", &root);
  box.SetSizeDelta({400, 400});
  box.transform().SetLocalScale({0, 0, 0});
  // The point is the box's own centre, so the zero scale is what makes it miss: a box without
  // extent has no way back from screen to local points.
  EXPECT_FALSE(box.ContainsScreenPoint({360, 640}));
  Vector2 local;
  EXPECT_FALSE(box.ScreenPointToLocalPoint({360, 640}, local));
  // The zoom of a dialog keeps depth scale 0; points still map back in x and y.
  box.transform().SetLocalScale({1, 1, 0});
  // With a depth scale of 0 the full 3D matrix has no inverse, so the mapping has to work on x and
  // y alone. The box is centred on (360, 640), which makes (400, 650) the local point (40, 10).
  EXPECT_TRUE(box.ContainsScreenPoint({360, 640}));
  ASSERT_TRUE(box.ScreenPointToLocalPoint({400, 650}, local));
  EXPECT_NEAR(local.x, 40, 1e-3f);
  EXPECT_NEAR(local.y, 10, 1e-3f);
}

TEST_F(RectLayout, CanvasScalerCases) {
  struct Case {
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 screen;
    float expected;
  };
  using M = CanvasScaler::ScreenMatchMode;
  // The reference is 720 x 1280, and each screen gives a width ratio and a height ratio. Match 0
  // takes the width's and 1 the height's. For 1440 x 640 the ratios are 2 and 0.5, and halfway
  // gives 1 because the blend is geometric; a plain average would give 1.25. For 1440 x 1920 they
  // are 2 and 1.5: Expand takes the smaller, Shrink the larger.
  const Case cases[] = {
      {M::MatchWidthOrHeight, 0, {720, 1280}, 1},  {M::MatchWidthOrHeight, 0, {1440, 1280}, 2},
      {M::MatchWidthOrHeight, 1, {1440, 1280}, 1}, {M::MatchWidthOrHeight, .5f, {1440, 640}, 1},
      {M::Expand, 0, {1440, 1920}, 1.5f},          {M::Shrink, 0, {1440, 1920}, 2},
  };
  CanvasScaler& scaler = *canvas.GetComponent<CanvasScaler>();
  for (const Case& c : cases) {
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f);
  }
  // A zero reference width would mean dividing by zero, so the factor must not be derived from it.
  scaler.referenceResolution = {0, 1280};
  EXPECT_EQ(scaler.ComputeScaleFactor({720, 1280}), 1.0f) << "bad reference falls back to 1";

  // Without an enabled scaler the canvas keeps the factor it is given; nonsense is refused.
  scaler.SetEnabled(false);
  canvas.SetScaleFactor(2);
  EXPECT_EQ(canvas.scaleFactor(), 2);
  canvas.SetScaleFactor(0);
  EXPECT_EQ(canvas.scaleFactor(), 2);
  EXPECT_TRUE(log().ContainsSubstring("scale factor must be a positive number"));
  // ComputeScaleFactor took its screens as arguments, so the real one is still 720 x 1280; at
  // scale 2 that is 360 x 640 units, centred on the pivot.
  ExpectRect(canvas.rectTransform().rect(), {-180, -320, 360, 640}, "canvas units at scale 2");
}

}  // namespace
}  // namespace engine
