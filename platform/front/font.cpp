// Glyph rasterising with stb_truetype (its implementation is compiled here, file-local), shelf
// packing into a fixed atlas, and line layout. Glyphs are rasterised at a few bucket sizes and
// scaled to the size asked for, so a size change never re-rasterises the whole string.
#include "platform/front/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

struct Font::StbFont {
  stbtt_fontinfo info{};
};

namespace {

constexpr int kBuckets[] = {12, 16, 24, 32, 48, 64, 96, 128};
constexpr int kPadding = 1;

int BucketFor(float pixels) {
  for (int b : kBuckets)
    if (pixels <= static_cast<float>(b) * 1.1f) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

bool IsSpace(std::uint32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

}  // namespace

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
  unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&stb_->info, 1.0f);
  ascent_ = static_cast<float>(ascent) * unitsToEm_;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * unitsToEm_;
  kerning_ = stb_->info.kern != 0 || stb_->info.gpos != 0;
  atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
}

Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
}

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
  const std::uint64_t key = (static_cast<std::uint64_t>(bucket) << 32) | codepoint;
  if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;

  Bitmap b;
  const int index = MetricsFor(codepoint).index;
  const float scale = unitsToEm_ * static_cast<float>(bucket);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&stb_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) {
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
    return b;
  }
  // Atlas rows run bottom-first like every texture of ours; stb writes top-first, so flip.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  stbtt_MakeGlyphBitmap(&stb_->info, pixels.data(), w, h, w, scale, scale, index);
  for (int row = 0; row < h; ++row) {
    const int atlasRow = ay + (h - 1 - row);
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                atlas_.begin() + static_cast<std::ptrdiff_t>(atlasRow) * kAtlasSize + ax);
  }
  dirtyTop_ = dirtyTop_ < 0 ? ay : std::min(dirtyTop_, ay);
  dirtyBottom_ = std::max(dirtyBottom_, ay + h);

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

void Font::BeginFrame() {
  if (!resetPending_) return;
  resetPending_ = false;
  bitmaps_.clear();
  std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
  shelfX_ = shelfY_ = kPadding;
  shelfHeight_ = 0;
  dirtyTop_ = 0;
  dirtyBottom_ = kAtlasSize;
}

GLuint Font::atlasTexture() {
  if (!valid_) return 0;
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    dirtyTop_ = dirtyBottom_ = -1;
  } else if (dirtyTop_ >= 0) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kAtlasSize, dirtyBottom_ - dirtyTop_, GL_RED,
                    GL_UNSIGNED_BYTE,
                    atlas_.data() + static_cast<std::ptrdiff_t>(dirtyTop_) * kAtlasSize);
    dirtyTop_ = dirtyBottom_ = -1;
  }
  return texture_;
}

float Font::MeasureLine(std::string_view utf8, float size) {
  if (!valid_) return 0.0f;
  float width = 0.0f;
  int previous = -1;
  for (std::uint32_t c : DecodeUtf8(utf8)) {
    if (c == '\n') break;
    const Metrics& m = MetricsFor(c);
    if (previous >= 0) width += Kerning(previous, m.index);
    width += m.advance;
    previous = m.index;
  }
  return width * size;
}

TextLayout Font::Layout(std::string_view utf8, const TextStyle& style) {
  TextLayout out;
  if (!valid_ || utf8.empty()) return out;
  const std::vector<std::uint32_t> text = DecodeUtf8(utf8);
  const float size = style.size;
  const float wrap = style.wrapWidth > 0.0f ? style.wrapWidth / size : 0.0f;  // in em
  const int bucket = BucketFor(style.rasterPixels);

  // Break into lines of [begin, end) code point ranges, measuring each in em.
  struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0;
  };
  std::vector<Line> lines;
  auto advanceOf = [this](std::uint32_t c, int& previous) {
    const Metrics& m = MetricsFor(c);
    const float kern = previous >= 0 ? Kerning(previous, m.index) : 0.0f;
    previous = m.index;
    return kern + m.advance;
  };
  auto widthOf = [&](std::size_t begin, std::size_t end) {
    int previous = -1;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += advanceOf(text[i], previous);
    return w;
  };
  std::size_t lineStart = 0;
  while (lineStart <= text.size()) {
    std::size_t hardEnd = lineStart;
    while (hardEnd < text.size() && text[hardEnd] != '\n') ++hardEnd;
    if (wrap <= 0.0f) {
      lines.push_back({lineStart, hardEnd, widthOf(lineStart, hardEnd)});
    } else {
      // Greedy wrapping at spaces; a word longer than the width breaks between characters.
      std::size_t begin = lineStart;
      while (true) {
        int previous = -1;
        float w = 0;
        std::size_t i = begin, lastSpace = std::string::npos;
        while (i < hardEnd) {
          const float a = advanceOf(text[i], previous);
          if (w + a > wrap && i > begin && !IsSpace(text[i])) break;
          if (IsSpace(text[i])) lastSpace = i;
          w += a;
          ++i;
        }
        if (i >= hardEnd) {
          lines.push_back({begin, hardEnd, widthOf(begin, hardEnd)});
          break;
        }
        std::size_t end = (lastSpace != std::string::npos && lastSpace > begin) ? lastSpace : i;
        std::size_t next = end;
        while (next < hardEnd && IsSpace(text[next])) ++next;
        std::size_t trimmed = end;
        while (trimmed > begin && IsSpace(text[trimmed - 1])) --trimmed;
        lines.push_back({begin, trimmed, widthOf(begin, trimmed)});
        begin = next;
        if (begin >= hardEnd) break;
      }
    }
    lineStart = hardEnd + 1;
  }

  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const float reference = wrap > 0.0f ? wrap : widest;
  const float advanceY = lineHeight_ * style.lineSpacing;
  out.lineCount = static_cast<int>(lines.size());
  out.width = widest * size;
  out.height = (lineHeight_ + advanceY * static_cast<float>(lines.size() - 1)) * size;

  int budget = style.maxCharacters < 0 ? static_cast<int>(text.size()) : style.maxCharacters;
  for (std::size_t li = 0; li < lines.size() && budget > 0; ++li) {
    const Line& line = lines[li];
    float x = style.align == TextAlign::Left     ? 0.0f
              : style.align == TextAlign::Center ? (reference - line.width) * 0.5f
                                                 : reference - line.width;
    const float baseline = -ascent_ - advanceY * static_cast<float>(li);
    int previous = -1;
    for (std::size_t i = line.begin; i < line.end && budget > 0; ++i, --budget) {
      const std::uint32_t c = text[i];
      const Metrics& m = MetricsFor(c);
      if (previous >= 0) x += Kerning(previous, m.index);
      previous = m.index;
      ++out.characterCount;
      if (!IsSpace(c)) {
        const Bitmap b = BitmapFor(c, bucket);
        if (!b.empty) {
          GlyphQuad q;
          q.min = Vector2(x + b.offset.x, baseline + b.offset.y) * size;
          q.max = q.min + b.size * size;
          q.uvMin = b.uvMin;
          q.uvMax = b.uvMax;
          out.glyphs.push_back(q);
        }
      }
      x += m.advance;
    }
  }
  return out;
}

}  // namespace engine
