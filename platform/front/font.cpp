// Glyph rasterising with stb_truetype (its implementation is compiled here, file-local), shelf
// packing into a fixed atlas, and line layout. Glyphs are rasterised at a few bucket sizes and
// scaled to the size asked for, so a size change never re-rasterises the whole string.
#include "platform/front/font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

// Defined here so that the header needs no stb_truetype. The info keeps pointing into file_, so
// those bytes must stay in place as long as the font is used.
struct Font::StbFont {
  stbtt_fontinfo info{};
};

namespace {

// Must stay in ascending order: BucketFor takes the first size that fits.
constexpr int kBuckets[] = {12, 16, 24, 32, 48, 64, 96, 128};
// Empty pixels between neighbours in the atlas, so that linear filtering at a glyph's edge doesn't
// pick up the next one.
constexpr int kPadding = 1;

// Allows a bitmap to be enlarged by up to a tenth before moving to the next bucket: 13 pixels
// still use 12 (limit 13.2), 14 use 16. Sizes beyond the last bucket are stretched from 128.
int BucketFor(float pixels) {
  for (int b : kBuckets)
    if (pixels <= static_cast<float>(b) * 1.1f) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

bool IsSpace(std::uint32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

}  // namespace

// Never fails: a malformed sequence yields U+FFFD and skips a single byte, so decoding picks up
// again at the next valid lead byte. Each code point takes at least one byte, which makes the
// reserved size an upper bound.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int length = b0 < 0x80           ? 1
                 : (b0 >> 5) == 0x6  ? 2
                 : (b0 >> 4) == 0xE  ? 3
                 : (b0 >> 3) == 0x1E ? 4
                                     : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// A file that can't be read or parsed leaves valid_ false and does not throw. Layout then returns
// an empty result and atlasTexture returns 0, so callers need no check of their own.
Font::Font(const std::filesystem::path& path) : stb_(std::make_unique<StbFont>()) {
  std::ifstream in(path, std::ios::binary);
  if (in) file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (file_.empty() ||
      !stbtt_InitFont(&stb_->info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
    Log("Renderer: font " + path.string() + " could not be read; texts are not drawn");
    return;
  }
  valid_ = true;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&stb_->info, &ascent, &descent, &gap);
  // From here on metrics are in em, to be multiplied by the text size. The descent is negative in
  // stb, so subtracting it adds: 0.8, -0.2 and a gap of 0.1 make a line height of 1.1.
  unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&stb_->info, 1.0f);
  ascent_ = static_cast<float>(ascent) * unitsToEm_;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * unitsToEm_;
  // With neither table present Kerning returns 0 at once, which spares a lookup for each pair of
  // characters.
  kerning_ = stb_->info.kern != 0 || stb_->info.gpos != 0;
  atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
}

Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// Measured on first use and kept. A code point the font lacks gets index 0, the font's own
// missing-glyph shape, and so still has an advance and a picture.
const Font::Metrics& Font::MetricsFor(std::uint32_t codepoint) {
  auto [it, added] = metrics_.try_emplace(codepoint);
  if (added) {
    Metrics& m = it->second;
    m.index = stbtt_FindGlyphIndex(&stb_->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&stb_->info, m.index, &advance, &bearing);
    m.advance = static_cast<float>(advance) * unitsToEm_;
  }
  return it->second;
}

float Font::Kerning(int leftIndex, int rightIndex) const {
  if (!kerning_) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&stb_->info, leftIndex, rightIndex)) *
         unitsToEm_;
}

// Fills a shelf from left to right and opens the next one beyond the tallest glyph so far when the
// width runs out. Starting at x = 1, glyphs 10 and 14 wide land at 1 and 12, and the next goes to
// 27. False means there is no room left; x and y are then untouched.
bool Font::Pack(int width, int height, int& x, int& y) {
  if (width + 2 * kPadding > kAtlasSize) return false;
  if (shelfX_ + width + kPadding > kAtlasSize) {
    shelfX_ = kPadding;
    shelfY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kPadding > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

Font::Bitmap Font::BitmapFor(std::uint32_t codepoint, int bucket) {
  // The bucket goes in the upper 32 bits and the code point in the lower, so one character has a
  // separate entry for each size.
  const std::uint64_t key = (static_cast<std::uint64_t>(bucket) << 32) | codepoint;
  if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;

  Bitmap b;
  const int index = MetricsFor(codepoint).index;
  const float scale = unitsToEm_ * static_cast<float>(bucket);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&stb_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) {
    // Glyphs without ink are remembered as empty too, so they aren't measured again at each use.
    bitmaps_.emplace(key, b);
    return b;
  }
  int ax = 0, ay = 0;
  if (!Pack(w, h, ax, ay)) {
    // Full: draw without this glyph for the rest of the frame and start the atlas afresh next.
    if (!fullWarned_) {
      fullWarned_ = true;
      Log("Renderer: the glyph atlas is full; it is rebuilt at the next frame");
    }
    resetPending_ = true;
    // Returned without being kept in bitmaps_, so the glyph is tried again once BeginFrame has
    // emptied the atlas.
    return b;
  }
  // Atlas rows run bottom-first like every texture of ours; stb writes top-first, so flip.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  stbtt_MakeGlyphBitmap(&stb_->info, pixels.data(), w, h, w, scale, scale, index);
  for (int row = 0; row < h; ++row) {
    // For a glyph 3 rows high placed at ay = 10, stb's row 0 goes to atlas row 12 and its row 2 to
    // row 10.
    const int atlasRow = ay + (h - 1 - row);
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                atlas_.begin() + static_cast<std::ptrdiff_t>(atlasRow) * kAtlasSize + ax);
  }
  // Widens the range of rows waiting for upload to cover this glyph. The bottom is exclusive, and
  // -1 stands for nothing waiting.
  dirtyTop_ = dirtyTop_ < 0 ? ay : std::min(dirtyTop_, ay);
  dirtyBottom_ = std::max(dirtyBottom_, ay + h);

  // Dividing by the bucket stores offsets and sizes in em, independent of the raster size: 24
  // pixels in bucket 48 are 0.5 em, drawn 15 wide at text size 30.
  const float inv = 1.0f / static_cast<float>(bucket);
  const float atlas = static_cast<float>(kAtlasSize);
  b.empty = false;
  // stb's box has y down from the baseline; ours is y up.
  b.offset = {static_cast<float>(x0) * inv, static_cast<float>(-y1) * inv};
  b.size = {static_cast<float>(w) * inv, static_cast<float>(h) * inv};
  b.uvMin = {static_cast<float>(ax) / atlas, static_cast<float>(ay) / atlas};
  b.uvMax = {static_cast<float>(ax + w) / atlas, static_cast<float>(ay + h) / atlas};
  bitmaps_.emplace(key, b);
  return b;
}

// Call it before the frame's first layout. The reset waits until here because quads already laid
// out point at places in the old atlas; a layout kept across a reset has to be made again. Metrics
// don't depend on the atlas and stay.
void Font::BeginFrame() {
  if (!resetPending_) return;
  resetPending_ = false;
  bitmaps_.clear();
  std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
  shelfX_ = shelfY_ = kPadding;
  shelfHeight_ = 0;
  // Marks the full height as changed, so old glyphs are overwritten in the texture as well.
  dirtyTop_ = 0;
  dirtyBottom_ = kAtlasSize;
}

// Needs a current GL context. Ask for it after the frame's layouts, since it uploads the rows they
// added.
GLuint Font::atlasTexture() {
  if (!valid_) return 0;
  if (!texture_) {
    // Rows go up as glyphs reach them: most of the atlas stays empty, and sending all of it
    // (4 MB) was a good part of the first frame.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    rowsSent_ = 0;
  }
  if (dirtyTop_ >= 0) {
    // Filtering reads the row under the lowest glyph too; rows never sent go up with them.
    const int top = std::min(dirtyTop_, rowsSent_);
    const int bottom = std::min(kAtlasSize, dirtyBottom_ + 1);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed single bytes, while GL assumes rows aligned to 4 by default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, kAtlasSize, bottom - top, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.data() + static_cast<std::ptrdiff_t>(top) * kAtlasSize);
    rowsSent_ = std::max(rowsSent_, bottom);
    dirtyTop_ = dirtyBottom_ = -1;
  }
  return texture_;
}

namespace {

// Length of a tag at text[i] ('<'), or 0 when it is not one; the same rule the UI's character
// count uses, so a typewriter limit and the drawing agree on what is a character.
std::size_t TagLength(std::string_view text, std::size_t i, std::string_view& name,
                      std::string_view& value, bool& closing) {
  // At most text.size(), even for a '<' at the very end, which keeps the compare below within its
  // allowed range. For "<size=20>" the result is 9 with value "20", for "</b>" it is 4.
  std::size_t j = i + 1;
  closing = j < text.size() && text[j] == '/';
  if (closing) ++j;
  static constexpr std::string_view kNames[] = {"b", "i", "size", "color"};
  for (std::string_view n : kNames) {
    if (text.compare(j, n.size(), n) != 0) continue;
    std::size_t k = j + n.size();
    if (k >= text.size()) return 0;
    const bool takesValue = n == "size" || n == "color";
    name = n;
    value = {};
    // An opening size or color needs a value, so "<size>" stays visible text while "</size>" is a
    // tag.
    if (text[k] == '>') return (closing || !takesValue) ? k + 1 - i : 0;
    // The name was only a prefix, as "b" is in "<bold>": try the other names.
    if (closing || !takesValue || text[k] != '=') continue;
    const std::size_t valueStart = k + 1;
    for (++k; k < text.size(); ++k) {
      if (text[k] == '>') {
        if (k <= valueStart) return 0;
        value = text.substr(valueStart, k - valueStart);
        return k + 1 - i;
      }
      if (text[k] == '<' || text[k] == '\n') return 0;
    }
    return 0;
  }
  return 0;
}

// Accepts a named color or six or eight hex digits after '#', with or without double quotes; six
// digits mean full alpha. "#FF8000" gives 255, 128, 0, 255 before scaling to 0..1. Hex digits may
// be in either case, names must be lower case. On failure out is not touched, which ParseText
// relies on to keep the current color.
bool ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2)
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    unsigned value[4] = {0, 0, 0, 255};
    for (std::size_t c = 0; c < v.size() / 2; ++c) {
      unsigned byte = 0;
      for (std::size_t k = 0; k < 2; ++k) {
        const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(v[c * 2 + k])));
        const int digit = (h >= '0' && h <= '9')   ? h - '0'
                          : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                                                   : -1;
        if (digit < 0) return false;
        byte = byte * 16 + static_cast<unsigned>(digit);
      }
      value[c] = byte;
    }
    out = {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
    return true;
  }
  static const std::pair<std::string_view, unsigned> kNamed[] = {
      {"black", 0x000000},   {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x008000},
      {"blue", 0x0000FF},    {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},   {"aqua", 0x00FFFF},
      {"magenta", 0xFF00FF}, {"grey", 0x808080},   {"gray", 0x808080},   {"orange", 0xFFA500},
      {"purple", 0x800080},  {"brown", 0xA52A2A},  {"lime", 0x00FF00},   {"navy", 0x000080},
      {"teal", 0x008080},    {"silver", 0xC0C0C0}, {"maroon", 0x800000}, {"olive", 0x808000}};
  for (const auto& [name, rgb] : kNamed)
    if (v == name) {
      out = ColorFromHex(rgb);
      return true;
    }
  return false;
}

}  // namespace

// Looks for tags byte by byte, which works because '<' never occurs inside a multi-byte UTF-8
// character. Text between tags is decoded in runs, each code point with the index of the style in
// force. What TagLength refuses stays as text, and a tag left open applies to the end.
StyledText ParseText(std::string_view utf8, const SpanStyle& base, bool richText, float baseSize) {
  StyledText out;
  out.styles.push_back(base);
  struct Open {
    std::string_view name;
    SpanStyle before;
  };
  std::vector<Open> open;
  SpanStyle current = base;
  std::uint16_t currentIndex = 0;
  // Reuses an equal style when there is one, so going back to an earlier look adds no entry and
  // styles stays short.
  auto use = [&](const SpanStyle& s) {
    current = s;
    for (std::size_t k = 0; k < out.styles.size(); ++k)
      if (out.styles[k] == s) {
        currentIndex = static_cast<std::uint16_t>(k);
        return;
      }
    if (out.styles.size() < 65535) out.styles.push_back(s);
    currentIndex = static_cast<std::uint16_t>(out.styles.size() - 1);
  };
  std::size_t plainStart = 0;
  auto flushPlain = [&](std::size_t end) {
    if (end <= plainStart) return;
    for (std::uint32_t c : DecodeUtf8(utf8.substr(plainStart, end - plainStart))) {
      out.codepoints.push_back(c);
      out.styleOf.push_back(currentIndex);
    }
  };
  std::size_t i = 0;
  while (richText && i < utf8.size()) {
    if (utf8[i] != '<') {
      ++i;
      continue;
    }
    std::string_view name, value;
    bool closing = false;
    const std::size_t length = TagLength(utf8, i, name, value, closing);
    if (length == 0) {
      ++i;
      continue;
    }
    // Must come before the style changes: the text ahead of the tag still belongs to the old one.
    flushPlain(i);
    if (closing) {
      // Close the innermost open tag of that name, and whatever was opened inside it.
      for (std::size_t k = open.size(); k-- > 0;)
        if (open[k].name == name) {
          // Copied out because the resize destroys the entry it comes from. In "<b><i>x</b>y" the
          // closing b drops the i as well, and y is plain. A closing tag that matches nothing open
          // just disappears from the text.
          const SpanStyle restored = open[k].before;
          open.resize(k);
          use(restored);
          break;
        }
    } else {
      SpanStyle next = current;
      if (name == "b") next.bold = true;
      if (name == "i") next.italic = true;
      // Multiplying by the base alpha lets colored parts fade along with the rest. When the value
      // can't be read the tag still opens, with the style unchanged, so its closing tag finds its
      // partner.
      if (name == "color" && ParseColor(value, next.color)) next.color.a *= base.color.a;
      if (name == "size") {
        char* end = nullptr;
        // strtof needs a terminated string, which a view into the text is not. The number must use
        // up the whole value; size=30 with a base size of 20 gives a scale of 1.5.
        const std::string number(value);
        const float v = std::strtof(number.c_str(), &end);
        if (end && *end == '\0' && v > 0.0f && std::isfinite(v) && baseSize > 0.0f)
          next.scale = v / baseSize;
      }
      open.push_back({name, current});
      use(next);
    }
    i += length;
    plainStart = i;
  }
  flushPlain(utf8.size());
  return out;
}

TextLayout Font::Layout(std::string_view utf8, const TextStyle& style, const Color& color) {
  SpanStyle base;
  base.color = color;
  return Layout(ParseText(utf8, base, false), style);
}

// Works in three steps: split into lines measured in em, place the baselines, then emit quads
// scaled by the text size. Without glyphs it stops after the second step and leaves the atlas
// alone, which makes measuring cheap.
TextLayout Font::Layout(const StyledText& text, const TextStyle& style, bool withGlyphs) {
  TextLayout out;
  const auto& cps = text.codepoints;
  if (!valid_ || cps.empty()) return out;
  const float size = style.size;
  const float wrap = style.wrapWidth > 0.0f ? style.wrapWidth / size : 0.0f;  // in em
  auto scaleAt = [&](std::size_t i) { return text.styles[text.styleOf[i]].scale; };

  // Break into lines of [begin, end) code point ranges, measuring each in em.
  struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0;
    float scale = 1;  // the largest character size on the line
  };
  std::vector<Line> lines;
  auto advanceOf = [&](std::size_t i, int& previous) {
    const Metrics& m = MetricsFor(cps[i]);
    // A previous index of -1 marks the start of a line, where there is nothing to kern against.
    const float kern = previous >= 0 ? Kerning(previous, m.index) : 0.0f;
    previous = m.index;
    return (kern + m.advance) * scaleAt(i);
  };
  auto addLine = [&](std::size_t begin, std::size_t end) {
    Line l{begin, end, 0.0f, 0.0f};
    int previous = -1;
    for (std::size_t i = begin; i < end; ++i) {
      l.width += advanceOf(i, previous);
      l.scale = std::max(l.scale, scaleAt(i));
    }
    // An empty line has no characters to take its height from, so it borrows the scale of its own
    // line break, or of the last character when it ends the text.
    if (l.scale <= 0.0f)
      l.scale = begin < cps.size() ? scaleAt(std::min(begin, cps.size() - 1)) : 1.0f;
    lines.push_back(l);
  };
  std::size_t lineStart = 0;
  // The <= gives a text that ends in a line break its last, empty line: "a\n" makes two.
  while (lineStart <= cps.size()) {
    std::size_t hardEnd = lineStart;
    while (hardEnd < cps.size() && cps[hardEnd] != '\n') ++hardEnd;
    if (wrap <= 0.0f) {
      addLine(lineStart, hardEnd);
    } else {
      // Greedy wrapping at spaces; a word longer than the width breaks between characters.
      std::size_t begin = lineStart;
      while (true) {
        int previous = -1;
        float w = 0;
        std::size_t i = begin, lastSpace = std::string::npos;
        while (i < hardEnd) {
          const float a = advanceOf(i, previous);
          // Requiring i > begin puts at least one character on each line, so a width narrower than
          // a character can't loop forever. Spaces may run past the edge, as they are trimmed at
          // the break.
          if (w + a > wrap && i > begin && !IsSpace(cps[i])) break;
          if (IsSpace(cps[i])) lastSpace = i;
          w += a;
          ++i;
        }
        if (i >= hardEnd) {
          addLine(begin, hardEnd);
          break;
        }
        // With characters 1 wide and room for 5, "aa bb cc" stops at the first c and goes back to
        // the space before it: the line is "aa bb" and the next one starts at "cc".
        const std::size_t end =
            (lastSpace != std::string::npos && lastSpace > begin) ? lastSpace : i;
        std::size_t next = end;
        while (next < hardEnd && IsSpace(cps[next])) ++next;
        // Spaces at the break don't count towards the width, or centered and right-aligned lines
        // would sit too far left.
        std::size_t trimmed = end;
        while (trimmed > begin && IsSpace(cps[trimmed - 1])) --trimmed;
        addLine(begin, trimmed);
        begin = next;
        if (begin >= hardEnd) break;
      }
    }
    lineStart = hardEnd + 1;
  }

  // Vertical placement; lines that would reach below maxHeight are dropped (never the first).
  std::vector<float> baselines;
  float top = 0.0f, bottom = 0.0f;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const float s = lines[li].scale;
    const float lineBottom = top - lineHeight_ * s;
    // A line fits when its em box does; the font's extra leading may hang below the limit.
    if (li > 0 && style.maxHeight > 0.0f && -(top - s) * size > style.maxHeight * 1.001f) {
      lines.resize(li);
      break;
    }
    baselines.push_back(top - ascent_ * s);
    bottom = lineBottom;
    top -= lineHeight_ * s * style.lineSpacing;
  }
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  // Lines are aligned within the wrap width, or within the widest line when there is no wrapping.
  // In a reference of 10, a line of 6 starts at 2 when centered and at 4 when right-aligned.
  const float reference = wrap > 0.0f ? wrap : widest;
  out.lineCount = static_cast<int>(lines.size());
  out.width = widest * size;
  out.height = -bottom * size;
  if (!withGlyphs) return out;

  // Limits what is drawn, not what is laid out, so lines keep their places while a text is typed
  // out. Line breaks count as characters too.
  const std::size_t limit =
      style.maxCharacters < 0 ? cps.size()
                              : std::min(cps.size(), static_cast<std::size_t>(style.maxCharacters));
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = style.align == TextAlign::Left     ? 0.0f
              : style.align == TextAlign::Center ? (reference - line.width) * 0.5f
                                                 : reference - line.width;
    const float baseline = baselines[li];
    int previous = -1;
    for (std::size_t i = line.begin; i < line.end && i < limit; ++i) {
      const std::uint32_t c = cps[i];
      const SpanStyle& span = text.styles[text.styleOf[i]];
      const Metrics& m = MetricsFor(c);
      if (previous >= 0) x += Kerning(previous, m.index) * span.scale;
      previous = m.index;
      if (!IsSpace(c)) {
        // The bitmap is chosen by rasterPixels while the quad is scaled by size, so sharpness can
        // be set apart from the layout's units.
        const Bitmap b = BitmapFor(c, BucketFor(style.rasterPixels * span.scale));
        if (!b.empty) {
          GlyphQuad q;
          q.min = Vector2(x + b.offset.x * span.scale, baseline + b.offset.y * span.scale) * size;
          q.max = q.min + b.size * span.scale * size;
          q.uvMin = b.uvMin;
          q.uvMax = b.uvMax;
          q.color = span.color;
          if (span.italic) {
            // A slant of about 12 degrees about the baseline.
            q.slantBottom = (q.min.y - baseline * size) * 0.21f;
            q.slantTop = (q.max.y - baseline * size) * 0.21f;
          }
          out.glyphs.push_back(q);
          if (span.bold) {
            // Drawn twice, the second a little to the right: a bolder stroke from one face.
            GlyphQuad again = q;
            const float shift = 0.045f * span.scale * size;
            again.min.x += shift;
            again.max.x += shift;
            out.glyphs.push_back(again);
          }
        }
      }
      // The same sum as in advanceOf, so the pen ends where the measured width says. Bold adds
      // nothing to it and takes no more room than plain text.
      x += m.advance * span.scale;
    }
  }
  return out;
}

}  // namespace engine
