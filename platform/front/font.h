// The window's font: a TrueType file read once, glyphs rasterised on demand into one coverage
// atlas (red channel), and a line layout with alignment and wrapping that every text drawer
// (3D text, UI texts) shares. Sizes are in em: a layout at size 1 is one em per unit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/front/gl.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  float size = 1.0f;           // em size in layout units
  float rasterPixels = 32.0f;  // about how many pixels an em covers on screen
  float lineSpacing = 1.0f;    // multiple of the font's line height
  TextAlign align = TextAlign::Left;
  float wrapWidth = 0.0f;  // break lines at spaces to fit this width (0: no wrapping)
  float maxHeight = 0.0f;  // drop the lines below this depth, keeping the first (0: keep all)
  int maxCharacters = -1;  // draw only the first this many code points (-1: all)
};

// How a run of characters looks: rich-text tags and a label's font style set these.
struct SpanStyle {
  Color color{1, 1, 1, 1};
  float scale = 1.0f;  // times the layout's size
  bool bold = false;
  bool italic = false;
  friend bool operator==(const SpanStyle&, const SpanStyle&) = default;
};

// Code points, each with the index of its span style.
struct StyledText {
  std::vector<std::uint32_t> codepoints;
  std::vector<std::uint16_t> styleOf;
  std::vector<SpanStyle> styles;
};

// Plain text in one style, or, with richText, text whose <b> <i> <size=n> <color=#rrggbb[aa]>
// (or a colour name) tags set the style of what they enclose; sizes are in the units of
// baseSize (the label's font size). Tags are not shown; anything that is not a well-formed tag
// shows as written.
StyledText ParseText(std::string_view utf8, const SpanStyle& base, bool richText,
                     float baseSize = 0.0f);

struct GlyphQuad {
  Vector2 min{0, 0}, max{0, 0};      // layout units, y up, origin at the block's top-left
  Vector2 uvMin{0, 0}, uvMax{0, 0};  // in the atlas, v up
  Color color{1, 1, 1, 1};
  float slantBottom = 0, slantTop = 0;  // x shift of the bottom and top edges (italic)
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  float width = 0;   // widest line
  float height = 0;  // from the first line's top to the last line's bottom
  int lineCount = 0;
};

class Font {
public:
  // Reads the file; a missing or unreadable font is logged once, and layouts come out empty.
  explicit Font(const std::filesystem::path& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool valid() const { return valid_; }
  // One line's height (ascent + descent + gap) in em.
  float lineHeight() const { return lineHeight_; }
  float ascent() const { return ascent_; }

  // Lays the text out; without glyphs only the sizes are worked out (nothing is rasterised).
  TextLayout Layout(const StyledText& text, const TextStyle& style, bool withGlyphs = true);
  TextLayout Layout(std::string_view utf8, const TextStyle& style,
                    const Color& color = Colors::white);

  // Call once per frame before any layout: an atlas that filled up during the last frame is
  // emptied here (never mid-frame, where it would spoil layouts already made).
  void BeginFrame();
  // The atlas texture, uploaded if glyphs were added since the last call. Needs the GL context.
  GLuint atlasTexture();
  int glyphsInAtlas() const { return static_cast<int>(bitmaps_.size()); }

private:
  struct Metrics {
    int index = 0;      // glyph index in the font (0: the font's missing-glyph box)
    float advance = 0;  // em
  };
  struct Bitmap {
    Vector2 offset{0, 0}, size{0, 0};  // em: the bitmap's box from the pen position, y up
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    bool empty = true;  // nothing to draw (a space), or no room this frame
  };
  const Metrics& MetricsFor(std::uint32_t codepoint);
  Bitmap BitmapFor(std::uint32_t codepoint, int bucketPixels);
  float Kerning(int leftIndex, int rightIndex) const;
  bool Pack(int width, int height, int& x, int& y);

  std::vector<std::uint8_t> file_;
  struct StbFont;
  std::unique_ptr<StbFont> stb_;
  bool valid_ = false;
  float lineHeight_ = 1.2f, ascent_ = 0.9f;

  float unitsToEm_ = 1.0f;
  bool kerning_ = false;

  static constexpr int kAtlasSize = 2048;
  std::unordered_map<std::uint32_t, Metrics> metrics_;
  std::unordered_map<std::uint64_t, Bitmap> bitmaps_;  // (bucket << 32) | codepoint
  std::vector<std::uint8_t> atlas_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool resetPending_ = false;
  bool fullWarned_ = false;
  int dirtyTop_ = -1, dirtyBottom_ = -1;  // rows changed since the last upload
  int rowsSent_ = 0;                      // the texture holds rows 0..rowsSent_-1
  GLuint texture_ = 0;
};

// Decodes UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
