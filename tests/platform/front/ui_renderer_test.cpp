// The UI pass on read-back pixels: images in their colour at their screen rectangle, fills,
// masks, canvas order and labels; plus the radial fill's geometry on its own.
#include "platform/front/ui_renderer.h"

#include <gtest/gtest.h>

#include "platform/media/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "window_world.h"

namespace engine {
namespace {

// The camera clears to blue, so a blue pixel means that no UI was drawn there. Canvas units are
// pixels counted from the bottom-left, as in the shot, so a rectangle given to ImageAt or Label
// can be sampled with the same numbers. Siblings draw in the order they are made, so a white
// backdrop has to come before the labels that stand on it.
class UiRendererTest : public testing::WindowWorld {
protected:
  void SetUp() override {
    WindowWorld::SetUp();
    MakeCamera(Colors::blue);
  }
  // A rect whose screen rectangle on the unscaled canvas is exactly r.
  static RectTransform& Box(Transform& parent, Rect r) {
    RectTransform& rt = RectTransform::Create("Box", &parent);
    // With both anchors on the parent's bottom-left corner, the size delta is the whole size; with
    // the pivot there too, the anchored position is the box's own bottom-left corner. Under a
    // parent that is itself a box, r therefore counts from that box's corner and not from the
    // screen's.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.size());
    rt.SetAnchoredPosition(r.position());
    return rt;
  }
  Image& ImageAt(Rect r, const Color& color, Transform* parent = nullptr) {
    // Without a parent the image goes on the fixture's canvas; tests pass one to reach another
    // canvas or a mask.
    Image& image = Box(parent ? *parent : root, r).gameObject().AddComponent<Image>();
    image.color = color;
    return image;
  }
  Text& Label(Rect r, const std::string& s, TextAnchor alignment = TextAnchor::UpperLeft) {
    Text& t = Box(root, r).gameObject().AddComponent<Text>();
    t.text = s;
    t.fontSize = 40;
    // Black, so that DarkIn can count the glyphs.
    t.color = Colors::black;
    t.alignment = alignment;
    return t;
  }
  // Dark pixels (any channel below 80) inside a screen rectangle.
  static int DarkIn(const Texture2D& shot, Rect r) {
    int n = 0;
    // The upper bounds are left out, so rectangles that touch share no pixel.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        const Color32 c = shot.GetPixel32(x, y);
        // All three channels have to be low, so neither the blue clear colour nor red text counts
        // as ink.
        if (c.r < 80 && c.g < 80 && c.b < 80) ++n;
      }
    return n;
  }

  // Made while the fixture is constructed, before SetUp runs. The order of these two fields
  // matters: members are initialised as declared, and root is read from canvas.
  Canvas& canvas = Canvas::Create("Canvas");
  Transform& root = canvas.transform();
};

TEST_F(UiRendererTest, ImageFillsItsScreenRectInItsColour) {
  ImageAt({100, 200, 300, 150}, Colors::red);
  auto shot = RenderAndCapture();
  // The rectangle covers columns 100 to 399 and rows 200 to 349. The samples lie a pixel or two
  // inside its corners and two or so outside each side, so a shift or a wrong size of a few pixels
  // shows.
  EXPECT_TRUE(Near(shot->GetPixel32(101, 201), 255, 0, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(398, 348), 255, 0, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(250, 275), 255, 0, 0, 8));
  for (auto [x, y] : {std::pair{98, 275}, {402, 275}, {250, 198}, {250, 352}})
    EXPECT_TRUE(Near(shot->GetPixel32(x, y), 0, 0, 255, 8)) << x << "," << y;
}

TEST_F(UiRendererTest, LaterSiblingsAndCanvasesCoverEarlierOnes) {
  ImageAt({100, 100, 200, 200}, Colors::red);
  ImageAt({150, 150, 200, 200}, Colors::green);
  Canvas& top = Canvas::Create("Top");
  top.sortingOrder = 5;
  ImageAt({200, 200, 50, 50}, Colors::white, &top.transform());
  // A canvas that sorts below still draws under the first one.
  Canvas& under = Canvas::Create("Under");
  // This canvas is made last, so creation order alone would put its black square on top. The
  // sample at (130, 130) must be red, which only the sorting order can bring about.
  under.sortingOrder = -1;
  ImageAt({120, 120, 30, 30}, Colors::black, &under.transform());
  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(120, 120), 255, 0, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(160, 160), 0, 255, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(225, 225), 255, 255, 255, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(130, 130), 255, 0, 0, 8));
}

TEST_F(UiRendererTest, TranslucentImageBlendsAndKeepsTheFrameOpaque) {
  // Covers the whole screen, so the middle mixes half red with half of the blue behind it: 127.5
  // in each channel.
  ImageAt({0, 0, 720, 1280}, {1, 0, 0, 0.5f});
  auto shot = RenderAndCapture();
  const Color32 c = shot->GetPixel32(360, 640);
  EXPECT_NEAR(c.r, 128, 6);
  EXPECT_NEAR(c.b, 128, 6);
  std::vector<std::uint8_t> rgba;
  // Reads the alpha left in the framebuffer itself; a blend that weighted alpha like colour would
  // leave 0.75, or 191.
  ASSERT_TRUE(ScreenCapture::Read({360, 640, 1, 1}, rgba));
  EXPECT_EQ(rgba[3], 255);
}

TEST_F(UiRendererTest, FilledImagesShowTheirFraction) {
  Image& bar = ImageAt({100, 100, 400, 40}, Colors::red);
  bar.type = Image::Type::Filled;
  bar.fillMethod = Image::FillMethod::Horizontal;
  bar.fillAmount = 0.25f;
  Image& dial = ImageAt({100, 400, 200, 200}, Colors::green);
  dial.type = Image::Type::Filled;
  dial.fillMethod = Image::FillMethod::Radial360;
  dial.fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
  dial.fillAmount = 0.25f;
  auto shot = RenderAndCapture();
  // A quarter of 400 pixels ends the bar at column 200, and the samples lie ten pixels to either
  // side. The dial's centre is (200, 500), so its three samples fall in the middle of three
  // different quadrants.
  EXPECT_TRUE(Near(shot->GetPixel32(190, 120), 255, 0, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(210, 120), 0, 0, 255, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(250, 550), 0, 255, 0, 8)) << "top-right";
  EXPECT_TRUE(Near(shot->GetPixel32(150, 550), 0, 0, 255, 8)) << "top-left";
  EXPECT_TRUE(Near(shot->GetPixel32(250, 450), 0, 0, 255, 8)) << "bottom-right";
  dial.fillAmount = 0.0f;
  // The same dial is drawn again with only the amount changed, so the quadrant that was green has
  // to fall back to the clear colour.
  shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(250, 550), 0, 0, 255, 8)) << "nothing at 0";
}

TEST_F(UiRendererTest, SpritePictureKeepsItsAspectWhenAsked) {
  auto texture = std::make_shared<Texture2D>(4, 2);
  texture->Fill(Colors::white);
  texture->Apply();
  Image& image = ImageAt({100, 100, 200, 200}, Colors::green);
  image.sprite = Sprite::Create(texture);
  image.preserveAspect = true;  // 2:1 in a square: a 200 x 100 band in the middle
  auto shot = RenderAndCapture();
  // The band takes rows 150 to 250. Row 200 is inside it, while rows 110 and 290 are inside the
  // square but outside the band, so a stretched picture would turn them green.
  EXPECT_TRUE(Near(shot->GetPixel32(200, 200), 0, 255, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(200, 110), 0, 0, 255, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(200, 290), 0, 0, 255, 8));
}

// Plain images and pictures draw with different programs; in turns, each keeps its own look.
TEST_F(UiRendererTest, PlainImagesAndPicturesTakeTurns) {
  auto yellow = std::make_shared<Texture2D>(2, 2);
  yellow->Fill({1, 1, 0, 1});
  yellow->Apply();
  // Four squares side by side, plain and pictured in turn, so each draw follows one of the other
  // kind. The last multiplies blue by yellow to black, which also tells a drawn square from the
  // blue background.
  ImageAt({0, 0, 100, 100}, Colors::red);
  ImageAt({100, 0, 100, 100}, Colors::white).sprite = Sprite::Create(yellow);
  ImageAt({200, 0, 100, 100}, Colors::green);
  ImageAt({300, 0, 100, 100}, {0, 0, 1, 1}).sprite = Sprite::Create(yellow);  // blue on yellow
  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(50, 50), 255, 0, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(150, 50), 255, 255, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(250, 50), 0, 255, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(350, 50), 0, 0, 0, 8));
}

TEST_F(UiRendererTest, MaskClipsWhatLiesOutsideIt) {
  RectTransform& viewport = Box(root, {100, 100, 200, 200});
  viewport.gameObject().AddComponent<RectMask2D>();
  // Placed relative to the viewport, so on screen it spans 50 to 350 both ways while the mask
  // spans 100 to 300. The samples at (90, 150) and (310, 310) are within the image and stay blue
  // only through the clipping.
  ImageAt({-50, -50, 400, 400}, Colors::red, &viewport.transform());
  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(150, 150), 255, 0, 0, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(90, 150), 0, 0, 255, 8));
  EXPECT_TRUE(Near(shot->GetPixel32(310, 310), 0, 0, 255, 8));
}

TEST_F(UiRendererTest, TextDrawsInItsRectangleAtItsAlignment) {
  ImageAt({0, 0, 720, 1280}, Colors::white);
  Text& left = Label({20, 1000, 680, 100}, "Hello", TextAnchor::UpperLeft);
  Text& right = Label({20, 800, 680, 100}, "World", TextAnchor::MiddleRight);
  auto shot = RenderAndCapture();
  EXPECT_GT(DarkIn(*shot, {20, 1000, 200, 100}), 200) << "left label, left part";
  EXPECT_EQ(DarkIn(*shot, {400, 1000, 300, 100}), 0);
  EXPECT_GT(DarkIn(*shot, {500, 800, 200, 100}), 200) << "right label, right part";
  EXPECT_EQ(DarkIn(*shot, {20, 800, 300, 100}), 0);
  EXPECT_EQ(DarkIn(*shot, {0, 0, 720, 700}), 0) << "nothing below the labels";
  // Typewriter limit 0 hides every glyph.
  left.maxVisibleCharacters = 0;
  // The two labels are emptied in different ways, one by the limit and one by its string, and a
  // single strip over both has to come out without ink.
  right.text = "";
  shot = RenderAndCapture();
  EXPECT_EQ(DarkIn(*shot, {0, 700, 720, 500}), 0);
}

TEST_F(UiRendererTest, TextWrapsInsideItsWidthAndTruncatesBelowItsHeight) {
  ImageAt({0, 0, 720, 1280}, Colors::white);
  // The box is 200 wide and 100 high. At font size 40 a line takes about 47 pixels (1.164 times
  // the size, as measured further down), so two lines fit and the rest has to be cut. The areas
  // checked keep five pixels away from the box.
  Text& t = Label({100, 700, 200, 100}, "one two three four five six seven eight nine ten");
  auto shot = RenderAndCapture();
  EXPECT_GT(DarkIn(*shot, {100, 700, 200, 100}), 300);
  EXPECT_EQ(DarkIn(*shot, {305, 600, 400, 250}), 0) << "wrapped, nothing to the right";
  EXPECT_EQ(DarkIn(*shot, {100, 500, 300, 195}), 0) << "truncated, nothing below";
  // Lines past the second now run on below row 700, into the same area that had to be empty
  // before.
  t.verticalOverflow = Text::VerticalWrapMode::Overflow;
  shot = RenderAndCapture();
  EXPECT_GT(DarkIn(*shot, {100, 500, 300, 195}), 100) << "overflowing lines show below";
}

TEST_F(UiRendererTest, RichTextColoursItsSpans) {
  ImageAt({0, 0, 720, 1280}, Colors::white);
  Label({20, 1000, 680, 100}, "<color=#ff0000>RRRR</color>");
  auto shot = RenderAndCapture();
  int red = 0;
  for (int y = 1000; y < 1100; ++y)
    for (int x = 20; x < 300; ++x) {
      const Color32 c = shot->GetPixel32(x, y);
      if (c.r > 200 && c.g < 60 && c.b < 60) ++red;
    }
  EXPECT_GT(red, 200);
  // The label's own colour is black, so tag characters drawn as text would show up as dark pixels,
  // while the red letters do not count.
  EXPECT_EQ(DarkIn(*shot, {20, 1000, 680, 100}), 0) << "the tags themselves are not drawn";
}

TEST_F(UiRendererTest, LayoutMeasuresLabelsInTheWindowFont) {
  Text& t = Label({0, 0, 100, 100}, "HELLO");
  t.fontSize = 30;
  const float width = t.preferredWidth();
  // For five letters at size 30 the bounds come to 2 and 5 times the font size. No frame is
  // rendered here: the label is measured directly.
  EXPECT_GT(width, 60);  // DejaVu capitals are wider than half an em
  EXPECT_LT(width, 150);
  t.text = "HELLO HELLO";
  // Two words plus the space between them, hence more than double.
  EXPECT_GT(t.preferredWidth(), 2 * width);
  t.text = "A\nB";
  // Two lines of 30 * 1.164 give about 69.8.
  EXPECT_NEAR(t.preferredHeight(), 2 * 30 * 1.164f, 3);
}

TEST(RadialFill, CoversTheExpectedShare) {
  // Area of the fan's polygon as a share of the unit square.
  auto area = [](const std::vector<Vector2>& fan) {
    // Sums the triangles that share the first point. Absolute values make the winding irrelevant,
    // and overlapping triangles would push the sum past the expected share. Fewer than three
    // points give 0.
    float a = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
      const Vector2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
      a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
  };
  using M = Image::FillMethod;
  struct Case {
    M method;
    int origin;
    bool clockwise;
    float amount, expected;
  };
  // The amounts are chosen so that the share of the angle and the share of the area agree on a
  // square. An eighth of a turn from an axis is a triangle of 0.5 * 0.5 * 0.5 = 0.125, but a
  // sixteenth would cover 0.052 and not 0.0625.
  const Case cases[] = {
      {M::Radial360, 0, true, 0.25f, 0.25f},   {M::Radial360, 2, false, 0.5f, 0.5f},
      {M::Radial360, 1, true, 0.125f, 0.125f}, {M::Radial360, 3, true, 1.0f, 1.0f},
      {M::Radial180, 0, true, 0.5f, 0.5f},     {M::Radial180, 1, false, 1.0f, 1.0f},
      {M::Radial90, 0, true, 0.5f, 0.5f},      {M::Radial90, 2, false, 1.0f, 1.0f},
      {M::Radial90, 3, true, 2.0f, 1.0f},  // clamped
  };
  for (const Case& c : cases)
    EXPECT_NEAR(area(RadialFillPolygon(c.method, c.origin, c.clockwise, c.amount)), c.expected,
                0.002f)
        << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
  EXPECT_TRUE(RadialFillPolygon(M::Radial360, 0, true, 0.0f).empty());
  // NaN fails every ordered comparison, so it can slip through a clamp; it has to count as no
  // fill.
  EXPECT_TRUE(RadialFillPolygon(M::Radial360, 0, true, NAN).empty());
  // From the top, clockwise, a quarter lies right of the centre line and above the middle.
  for (Vector2 p : RadialFillPolygon(M::Radial360, 2, true, 0.25f)) {
    // The centre (0.5, 0.5) lies on both limits, so a little slack is left for rounding.
    EXPECT_GE(p.x, 0.5f - 1e-4f);
    EXPECT_GE(p.y, 0.5f - 1e-4f);
  }
}

}  // namespace
}  // namespace engine
