// Texture pixels and their conversions. Data is packed bottom-first in the texture's own format,
// so the window uploads data() without reshuffling.
#include "platform/media/texture_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/media/png_codec.h"
#include "platform/media/screen_capture.h"

namespace engine {
namespace {

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int ClampSize(int v, const char* what) {
  if (v >= 1 && v <= Texture2D::kMaxSize) return v;
  Log(std::string("Texture2D: ") + what + " " + std::to_string(v) + " outside 1.." +
      std::to_string(Texture2D::kMaxSize) + "; clamped");
  return std::clamp(v, 1, Texture2D::kMaxSize);
}

}  // namespace

Color32 Color32::From(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : mipChain_(mipChain) {
  Reinitialize(width, height, format);
  version_ = 1;
}

std::shared_ptr<Texture2D> Texture2D::Painted(int width, int height, TextureFormat format,
                                              bool mipChain,
                                              std::function<void(Texture2D&)> paint) {
  // Made 1 x 1 and given its size after, so the blank pixels are not allocated until painted.
  auto texture = std::make_shared<Texture2D>(1, 1, format, mipChain);
  texture->width_ = ClampSize(width, "width");
  texture->height_ = ClampSize(height, "height");
  texture->data_ = {};
  texture->paint_ = std::move(paint);
  if (!texture->paint_) texture->PaintNow();
  return texture;
}

void Texture2D::PaintNow() const {
  auto paint = std::move(paint_);
  paint_ = nullptr;
  // The object was made mutable (Painted owns it); only its pixels change here.
  auto& self = const_cast<Texture2D&>(*this);
  const std::uint64_t version = version_;
  self.data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                        static_cast<std::size_t>(bytesPerPixel()),
                    0);
  if (paint) paint(self);
  self.version_ = version;
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
  paint_ = nullptr;
  width_ = ClampSize(width, "width");
  height_ = ClampSize(height, "height");
  format_ = format;
  data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                   static_cast<std::size_t>(bytesPerPixel()),
               0);
  ++version_;
}

void Texture2D::Write(std::size_t offset, const Color32& c) {
  data_[offset] = c.r;
  data_[offset + 1] = c.g;
  data_[offset + 2] = c.b;
  if (format_ == TextureFormat::RGBA32) data_[offset + 3] = c.a;
}

Color32 Texture2D::Read(std::size_t offset) const {
  return {data_[offset], data_[offset + 1], data_[offset + 2],
          format_ == TextureFormat::RGBA32 ? data_[offset + 3] : std::uint8_t{255}};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Paint();
  Write(Offset(x, y), Color32::From(c));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  Paint();
  return Read(Offset(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)));
}

Color Texture2D::GetPixel(int x, int y) const {
  return GetPixel32(x, y).ToColor();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Texel centres sit at half-pixel positions.
  const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_) - 0.5f;
  const float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(height_) - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const Color bottom = glm::mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  const Color top = glm::mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return glm::mix(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
  Paint();
  std::vector<Color> out;
  out.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::size_t o = 0; o < data_.size(); o += static_cast<std::size_t>(bytesPerPixel()))
    out.push_back(Read(o).ToColor());
  return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  Paint();
  std::vector<Color32> out;
  out.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::size_t o = 0; o < data_.size(); o += static_cast<std::size_t>(bytesPerPixel()))
    out.push_back(Read(o));
  return out;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (pixels.size() != count) {
    Log("Texture2D '" + name + "': SetPixels with " + std::to_string(pixels.size()) +
        " pixels for " + std::to_string(count) + "; ignored");
    return false;
  }
  Paint();
  const auto step = static_cast<std::size_t>(bytesPerPixel());
  for (std::size_t i = 0; i < count; ++i) Write(i * step, Color32::From(pixels[i]));
  return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (pixels.size() != count) {
    Log("Texture2D '" + name + "': SetPixels32 with " + std::to_string(pixels.size()) +
        " pixels for " + std::to_string(count) + "; ignored");
    return false;
  }
  Paint();
  const auto step = static_cast<std::size_t>(bytesPerPixel());
  for (std::size_t i = 0; i < count; ++i) Write(i * step, pixels[i]);
  return true;
}

void Texture2D::Fill(const Color& c) {
  Paint();
  const Color32 c32 = Color32::From(c);
  for (std::size_t o = 0; o < data_.size(); o += static_cast<std::size_t>(bytesPerPixel()))
    Write(o, c32);
}

void Texture2D::ReadPixels(const RectInt& source, int destX, int destY) {
  // Clip in 64 bits: the rectangle comes from game code and may hold anything.
  const std::int64_t sw = ScreenCapture::width(), sh = ScreenCapture::height();
  auto clip = [](std::int64_t s, std::int64_t d, std::int64_t len, std::int64_t screen,
                 std::int64_t tex, std::int64_t& from, std::int64_t& to) {
    from = std::max<std::int64_t>({0, -s, -d});
    to = std::min<std::int64_t>({len, screen - s, tex - d});
  };
  std::int64_t x0, x1, y0, y1;
  clip(source.x, destX, source.width, sw, width_, x0, x1);
  clip(source.y, destY, source.height, sh, height_, y0, y1);
  if (x1 <= x0 || y1 <= y0) {
    Log("Texture2D '" + name + "': ReadPixels rectangle lies outside the screen or the texture");
    return;
  }
  if (x0 != 0 || y0 != 0 || x1 != source.width || y1 != source.height)
    Log("Texture2D '" + name + "': ReadPixels rectangle clipped to the screen and the texture");

  const RectInt rect{static_cast<int>(source.x + x0), static_cast<int>(source.y + y0),
                     static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  std::vector<std::uint8_t> rgba;
  if (!ScreenCapture::Read(rect, rgba)) {
    Log("Texture2D '" + name + "': the screen could not be read");
    return;
  }
  Paint();
  const int tx = static_cast<int>(destX + x0), ty = static_cast<int>(destY + y0);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const std::size_t s = (static_cast<std::size_t>(y) * static_cast<std::size_t>(rect.width) +
                             static_cast<std::size_t>(x)) *
                            4;
      Write(Offset(tx + x, ty + y), {rgba[s], rgba[s + 1], rgba[s + 2], rgba[s + 3]});
    }
  }
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  Paint();
  std::vector<std::uint8_t> png = detail::EncodePNG(data_, width_, height_, bytesPerPixel());
  if (png.empty()) Log("Texture2D '" + name + "': PNG encoding failed");
  return png;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> encoded) {
  std::string error;
  std::optional<detail::DecodedImage> image = detail::DecodeImage(encoded, error);
  if (!image) {
    Log("Texture2D '" + name + "': image not loaded (" + error + ")");
    return false;
  }
  paint_ = nullptr;
  width_ = image->width;
  height_ = image->height;
  format_ = image->channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32;
  data_ = std::move(image->pixels);
  Apply();
  return true;
}

std::shared_ptr<Texture2D> Texture2D::FromPNG(std::span<const std::uint8_t> encoded) {
  auto texture = std::make_shared<Texture2D>(1, 1);
  if (!texture->LoadImage(encoded)) return nullptr;
  return texture;
}

}  // namespace engine
