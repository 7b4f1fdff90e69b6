// What texts and images report: characters a label renders (code points, rich-text tags left
// out, malformed bytes one each, a typewriter limit), and the parts of a rectangle a filled or
// aspect-keeping image covers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

TEST(TextCount, VisibleCharacters) {
  struct Case {
    std::string text;
    bool rich;
    int expected;
  };
  const Case cases[] = {
      {"", true, 0},
      {"1500", true, 4},
      {"1.55K", true, 5},
      {"h\xC3\xA9llo", true, 5},              // é is two bytes
      {"\xE6\x97\xA5\xE6\x9C\xAC", true, 2},  // two CJK characters
      {"\xF0\x9F\x98\x80!", true, 2},         // an emoji and a mark
      {"<b>12</b>", true, 2},
      {"<b>12</b>", false, 9},
      {"<size=40>LEVEL</size> 3", true, 7},
      {"<color=#ffcc00>50</color> COINS!", true, 9},
      {"a<b", true, 3},       // not a tag
      {"<size=>x", true, 8},  // a tag without a value is text
      {"<u>x</u>", true, 8},  // not a tag we style by
      {"\xFF", true, 1},      // a stray byte
      {"\xE6\x97", true, 2},  // a cut-off sequence: byte by byte
      {"\xC0\x80", true, 2},  // overlong form
      {"line\nline", true, 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountVisibleCharacters(c.text, c.rich), c.expected) << '"' << c.text << '"';
}

class Graphics : public testing::UiWorld {};

TEST_F(Graphics, RenderedCharacterCountFollowsTextAndLimit) {
  Text& t = Box("Score", root, {0, 0, 200, 50}).gameObject().AddComponent<Text>();
  t.text = "12";
  EXPECT_EQ(t.renderedCharacterCount(), 2);
  t.text = "HELLO";
  t.maxVisibleCharacters = 3;
  EXPECT_EQ(t.renderedCharacterCount(), 3);
  t.maxVisibleCharacters = 0;
  EXPECT_EQ(t.renderedCharacterCount(), 0);
  t.maxVisibleCharacters = 10;
  EXPECT_EQ(t.renderedCharacterCount(), 5);
  t.fontSize = 30;
  EXPECT_FLOAT_EQ(t.preferredWidth(), 75);
  EXPECT_FLOAT_EQ(t.preferredHeight(), 30);
}

TEST_F(Graphics, FilledImageCoversItsFraction) {
  Image& bar = ImageAt("Hp", root, {0, 0, 200, 20});
  bar.type = Image::Type::Filled;
  bar.fillMethod = Image::FillMethod::Horizontal;
  const Rect full{0, 0, 200, 20};
  struct Case {
    float amount;
    int origin;
    Rect expected;
  };
  const Case cases[] = {
      {0.25f, 0, {0, 0, 50, 20}}, {0.25f, 1, {150, 0, 50, 20}}, {1.5f, 0, {0, 0, 200, 20}},
      {-5.0f, 0, {0, 0, 0, 20}},  {NAN, 0, {0, 0, 0, 20}},
  };
  for (const Case& c : cases) {
    bar.fillAmount = c.amount;
    bar.fillOrigin = c.origin;
    EXPECT_EQ(bar.GetFilledRect(full), c.expected) << c.amount << " from " << c.origin;
  }
  bar.fillMethod = Image::FillMethod::Vertical;
  bar.fillAmount = 0.5f;
  bar.fillOrigin = 1;
  EXPECT_EQ(bar.GetFilledRect(full), (Rect{0, 10, 200, 10})) << "from the top";
  bar.fillMethod = Image::FillMethod::Radial360;
  EXPECT_EQ(bar.GetFilledRect(full), full) << "radial: the renderer cuts the wedge";
  bar.type = Image::Type::Simple;
  bar.fillMethod = Image::FillMethod::Horizontal;
  EXPECT_EQ(bar.GetFilledRect(full), full) << "only filled images fill";
}

TEST_F(Graphics, PreserveAspectFitsTheSpriteInsideTheRect) {
  Image& picture = ImageAt("Environment", root, {0, 0, 200, 100});
  const Rect r{0, 0, 200, 100};
  EXPECT_EQ(picture.GetDrawingRect(r, 1.0f), r) << "off: stretched over the rect";
  picture.preserveAspect = true;
  EXPECT_EQ(picture.GetDrawingRect(r, 1.0f), (Rect{50, 0, 100, 100}));
  EXPECT_EQ(picture.GetDrawingRect(r, 4.0f), (Rect{0, 25, 200, 50}));
  EXPECT_EQ(picture.GetDrawingRect(r, 0.0f), r) << "unknown aspect";
}

}  // namespace
}  // namespace engine
