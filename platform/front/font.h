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
  int maxCharacters = -1;  // stop after this many characters (-1: all)
};

struct GlyphQuad {
  Vector2 min{0, 0}, max{0, 0};      // layout units, y up, origin at the block's top-left
  Vector2 uvMin{0, 0}, uvMax{0, 0};  // in the atlas, v up
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  float width = 0;   // widest line
  float height = 0;  // from the first line's top to the last line's bottom
  int lineCount = 0;
  int characterCount = 0;  // characters laid out, spaces included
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

  TextLayout Layout(std::string_view utf8, const TextStyle& style);
  // Width of a single line at the given style, without rasterising anything.
  float MeasureLine(std::string_view utf8, float size);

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
  GLuint texture_ = 0;
};

// Decodes UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
