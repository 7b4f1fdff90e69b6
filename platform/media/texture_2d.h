// Texture asset: pixels kept on the CPU, rows bottom-first (pixel (0, 0) is the bottom-left
// corner, the order the GPU expects). Edits show on screen after Apply(), which bumps version().
// PNG encoding and decoding flip the rows, since PNG stores the top row first. A painted texture
// holds no pixels until something reads or edits them: a headless run, which never draws, never
// pays for them. Textures are used on the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// A colour as four bytes; converts to and from Color (0..1) with rounding.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  static Color32 From(const Color& c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  friend bool operator==(const Color32&, const Color32&) = default;
};

// A rectangle of whole pixels, x and y from the bottom-left corner.
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
};

class Texture2D final {
public:
  static constexpr int kMaxSize = 16384;

  // A size outside 1..kMaxSize is logged and clamped. New pixels are opaque black (RGB24) or
  // transparent black (RGBA32).
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
            bool mipChain = true);
  // A texture whose pixels paint sets (starting from the constructor's blank pixels) on their
  // first read or edit. Painting does not count as an edit: version() stays as it was.
  static std::shared_ptr<Texture2D> Painted(int width, int height, TextureFormat format,
                                            bool mipChain, std::function<void(Texture2D&)> paint);

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  int bytesPerPixel() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

  // Reads outside the texture clamp to the nearest edge pixel; writes outside are ignored.
  // RGB24 stores no alpha: it reads back as 1.
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  // Bilinear sample at texture coordinates u, v in 0..1 (clamped), as the window would filter.
  Color GetPixelBilinear(float u, float v) const;

  // Row by row from the bottom-left, width x height entries. A list of another length is
  // refused and logged.
  std::vector<Color> GetPixels() const;
  bool SetPixels(std::span<const Color> pixels);
  std::vector<Color32> GetPixels32() const;
  bool SetPixels32(std::span<const Color32> pixels);
  void Fill(const Color& c);

  // Copies a rectangle of the screen (ScreenCapture's frame source) into this texture with its
  // bottom-left corner at (destX, destY). Parts outside the screen or the texture are skipped.
  void ReadPixels(const RectInt& source, int destX, int destY);

  // Hands the edits to the window (it uploads again when version() changed).
  void Apply() { ++version_; }
  std::uint64_t version() const { return version_; }

  // Changes size and format; the pixels are reset as in the constructor.
  void Reinitialize(int width, int height, TextureFormat format);

  // PNG of the pixels (RGB or RGBA as the format is), top row first as PNG files are.
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Replaces size, format and pixels with a decoded PNG (RGB24 for images without alpha,
  // RGBA32 otherwise) and applies. Undecodable bytes are logged and leave the texture as it was.
  bool LoadImage(std::span<const std::uint8_t> encoded);
  static std::shared_ptr<Texture2D> FromPNG(std::span<const std::uint8_t> encoded);

  // Raw bytes in format order, rows bottom-first, rows packed without padding: upload as is
  // with an unpack alignment of 1.
  const std::vector<std::uint8_t>& data() const {
    Paint();
    return data_;
  }
  std::vector<std::uint8_t>& mutableData() {
    Paint();
    return data_;
  }

private:
  void Paint() const {
    if (paint_) PaintNow();
  }
  void PaintNow() const;

  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(bytesPerPixel());
  }
  void Write(std::size_t offset, const Color32& c);
  Color32 Read(std::size_t offset) const;

  int width_ = 1;
  int height_ = 1;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = true;
  // Filled on first use when the texture is painted: reading pixels does not change the texture.
  mutable std::vector<std::uint8_t> data_;
  mutable std::function<void(Texture2D&)> paint_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
