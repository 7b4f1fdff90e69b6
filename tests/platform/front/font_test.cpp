// The window font: UTF-8 decoding, rich-text spans and line layout (wrapping, alignment,
// truncation, typewriter limits), measured in em so the checks hold at any size.
#include "platform/front/font.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace engine {
namespace {

class FontTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { font = new Font(HL_FONT_PATH); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  static Font* font;
};
Font* FontTest::font = nullptr;

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  using V = std::vector<std::uint32_t>;
  EXPECT_EQ(DecodeUtf8("Ab"), (V{'A', 'b'}));
  EXPECT_EQ(DecodeUtf8("h\xC3\xA9"), (V{'h', 0xE9}));
  EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC"), (V{0x20AC}));
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), (V{0x1F600}));
  EXPECT_EQ(DecodeUtf8("\xFF"
                       "a"),
            (V{0xFFFD, 'a'}));
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), (V{0xFFFD, 0xFFFD}));              // cut short
  EXPECT_EQ(DecodeUtf8("\xC0\x80"), (V{0xFFFD, 0xFFFD}));              // overlong
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (V{0xFFFD, 0xFFFD, 0xFFFD}));  // a surrogate
}

TEST(RichText, TagsStyleTheirSpansAndAreNotShown) {
  SpanStyle base;
  base.color = {1, 1, 1, 0.5f};
  const StyledText t =
      ParseText("a<b>b</b><color=#ff000080>c</color><size=20>d</size><i>e", base, true, 10);
  ASSERT_EQ(t.codepoints, (std::vector<std::uint32_t>{'a', 'b', 'c', 'd', 'e'}));
  auto style = [&](std::size_t i) { return t.styles[t.styleOf[i]]; };
  EXPECT_EQ(style(0), base);
  EXPECT_TRUE(style(1).bold);
  EXPECT_FALSE(style(2).bold);
  EXPECT_NEAR(style(2).color.r, 1.0f, 1e-3f);
  EXPECT_NEAR(style(2).color.a, 0.25f, 1e-2f) << "the tag's alpha times the label's";
  EXPECT_FLOAT_EQ(style(3).scale, 2.0f);
  EXPECT_TRUE(style(4).italic) << "an unclosed tag runs to the end";
  // What is not a tag shows as written; without rich text nothing is a tag.
  EXPECT_EQ(ParseText("<u>x</u>", base, true).codepoints.size(), 8u);
  EXPECT_EQ(ParseText("<size=>x", base, true).codepoints.size(), 8u);
  EXPECT_EQ(ParseText("a<b", base, true).codepoints.size(), 3u);
  EXPECT_EQ(ParseText("<b>x</b>", base, false).codepoints.size(), 8u);
  // A colour that does not parse keeps the colour in force.
  const StyledText bad = ParseText("<color=nope>x</color>", base, true);
  EXPECT_EQ(bad.styles[bad.styleOf[0]].color, base.color);
}

TEST_F(FontTest, LinesWrapAtSpacesAndAlign) {
  ASSERT_TRUE(font->valid());
  TextStyle style;
  const TextLayout one = font->Layout("hello world", style);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_NEAR(one.height, font->lineHeight(), 1e-4f);
  style.wrapWidth = one.width * 0.7f;
  const TextLayout wrapped = font->Layout("hello world", style);
  EXPECT_EQ(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.width, style.wrapWidth + 1e-4f);
  // A word longer than the width breaks between characters instead of overflowing.
  style.wrapWidth = 1.5f;
  const TextLayout longWord = font->Layout("abcdefghij", style);
  EXPECT_GT(longWord.lineCount, 2);
  EXPECT_LE(longWord.width, 1.5f + 1e-4f);
  // Right alignment pushes a short line to the right edge of the widest one.
  TextStyle right;
  right.align = TextAlign::Right;
  const TextLayout r = font->Layout("i\nmmmm", right);
  float firstLineMax = -1;
  for (const GlyphQuad& g : r.glyphs)
    if (g.max.y > -font->lineHeight() * 0.5f) firstLineMax = std::max(firstLineMax, g.max.x);
  EXPECT_NEAR(firstLineMax, r.width, 0.15f);
}

TEST_F(FontTest, TruncationAndTypewriterLimit) {
  TextStyle style;
  style.lineSpacing = 1.0f;
  style.maxHeight = font->lineHeight() * 2.5f;
  EXPECT_EQ(font->Layout("a\nb\nc\nd", style).lineCount, 2);
  style.maxHeight = font->lineHeight() * 0.2f;  // too small for any line: the first still shows
  EXPECT_EQ(font->Layout("a\nb", style).lineCount, 1);
  TextStyle limited;
  limited.maxCharacters = 2;
  EXPECT_EQ(font->Layout("abcd", limited).glyphs.size(), 2u);
  limited.maxCharacters = 3;  // the newline counts as one, as the label's count does
  EXPECT_EQ(font->Layout("a\nbc", limited).glyphs.size(), 2u);
  limited.maxCharacters = 0;
  EXPECT_TRUE(font->Layout("abcd", limited).glyphs.empty());
}

TEST_F(FontTest, SizesScaleTheLayout) {
  TextStyle small, big;
  big.size = 3.0f;
  const float w1 = font->Layout("Hangerline", small).width;
  const float w3 = font->Layout("Hangerline", big).width;
  EXPECT_NEAR(w3, 3 * w1, 1e-3f);
  EXPECT_TRUE(font->Layout("", small).glyphs.empty());
  // Glyphs outside the font still lay out (as the font's missing-glyph box).
  EXPECT_EQ(font->Layout("\xEE\x80\x80", small).glyphs.size(), 1u);
}

TEST(FontFile, MissingFileIsLoggedAndDrawsNothing) {
  LogCapture log;
  Font missing("/no/such/font.ttf");
  EXPECT_FALSE(missing.valid());
  EXPECT_TRUE(missing.Layout("abc", {}).glyphs.empty());
  EXPECT_TRUE(log.ContainsSubstring("font /no/such/font.ttf could not be read"));
}

}  // namespace
}  // namespace engine
