// The one translation unit that compiles the image libraries. Decoding is limited to PNG and
// JPEG and to the texture size limit, so a hostile file cannot ask for a huge allocation.
#include "platform/media/png_codec.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/media/texture_2d.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

static_assert(engine::Texture2D::kMaxSize == STBI_MAX_DIMENSIONS);

namespace engine::detail {
namespace {

void FlipRows(std::vector<std::uint8_t>& pixels, int height, std::size_t rowBytes) {
  std::vector<std::uint8_t> tmp(rowBytes);
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = pixels.data() + static_cast<std::size_t>(top) * rowBytes;
    std::uint8_t* b = pixels.data() + static_cast<std::size_t>(bottom) * rowBytes;
    std::memcpy(tmp.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, tmp.data(), rowBytes);
  }
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePNG(std::span<const std::uint8_t> pixels, int width, int height,
                                    int channels) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      pixels.size() != rowBytes * static_cast<std::size_t>(height) ||
      rowBytes > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return {};
  std::vector<std::uint8_t> topFirst(pixels.begin(), pixels.end());
  FlipRows(topFirst, height, rowBytes);
  std::vector<std::uint8_t> out;
  if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, channels, topFirst.data(),
                              static_cast<int>(rowBytes)))
    return {};
  return out;
}

namespace {

// True unless a PNG's chunk says it is longer than the bytes left: the decoder would reserve what
// the chunk claims before finding the data missing, gigabytes for a file of a few bytes.
bool PngChunksFit(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;  // not PNG
  std::size_t at = 8;
  while (at + 8 <= bytes.size()) {  // a chunk's length and type: enough for the decoder to act
    const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                               (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
    if (length > bytes.size() - at - 8) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  return true;
}

// False when a JPEG's Huffman table lists more than 256 codes: the decoder's table holds 256 and
// would be written past its end (a fuzz finding). Walks the segments, and past each scan's data to
// the next marker, since progressive files define tables between scans.
bool JpegTablesFit(std::span<const std::uint8_t> b) {
  const std::size_t n = b.size();
  // The decoder takes any run of 0xFF before a marker, and skips stray bytes between segments.
  std::size_t at = 0;
  while (at < n && b[at] == 0xFF) ++at;
  if (at == 0 || at >= n || b[at] != 0xD8) return true;  // not JPEG
  ++at;
  while (at < n) {
    if (b[at] != 0xFF) {
      ++at;
      continue;
    }
    while (at < n && b[at] == 0xFF) ++at;
    if (at >= n) break;
    const std::uint8_t marker = b[at++];
    if (marker == 0xD9) break;                                           // end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (n - at < 2) break;
    const std::size_t length = (std::size_t{b[at]} << 8) | b[at + 1];
    if (length < 2) break;
    if (marker == 0xC4) {
      // As the decoder reads it: sixteen counts per table whatever the segment's length says,
      // zeros past the end of the file.
      long long left = static_cast<long long>(length) - 2;
      for (std::size_t q = at + 2; left > 0;) {
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += q + i < n ? b[q + i] : 0;
        if (codes > 256) return false;
        q += 17 + codes;
        left -= static_cast<long long>(17 + codes);
      }
    }
    if (length > n - at) break;
    at += length;
    if (marker == 0xDA)  // the scan's data runs to the next marker that is not a restart
      while (at + 1 < n &&
             !(b[at] == 0xFF && b[at + 1] != 0 && (b[at + 1] < 0xD0 || b[at + 1] > 0xD7)))
        ++at;
  }
  return true;
}

// The decoder's reason for the last failure; some of its paths fail without giving one.
const char* FailureReason(const char* fallback) {
  const char* reason = stbi_failure_reason();
  return reason && *reason ? reason : fallback;
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> encoded, std::string& error) {
  if (encoded.empty() ||
      encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = encoded.empty() ? "no data" : "data too large";
    return std::nullopt;
  }
  if (!PngChunksFit(encoded)) {
    error = "a chunk is longer than the file";
    return std::nullopt;
  }
  if (!JpegTablesFit(encoded)) {
    error = "a Huffman table lists more than 256 codes";
    return std::nullopt;
  }
  const int length = static_cast<int>(encoded.size());
  int w = 0, h = 0, fileChannels = 0;
  if (!stbi_info_from_memory(encoded.data(), length, &w, &h, &fileChannels)) {
    error = FailureReason("unknown format");
    return std::nullopt;
  }
  // Grey and grey+alpha widen to RGB and RGBA.
  const int channels = (fileChannels == 2 || fileChannels == 4) ? 4 : 3;
  stbi_uc* decoded = stbi_load_from_memory(encoded.data(), length, &w, &h, &fileChannels, channels);
  if (!decoded) {
    error = FailureReason("decode failed");
    return std::nullopt;
  }
  DecodedImage image;
  image.width = w;
  image.height = h;
  image.channels = channels;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
  image.pixels.assign(decoded, decoded + rowBytes * static_cast<std::size_t>(h));
  stbi_image_free(decoded);
  FlipRows(image.pixels, h, rowBytes);
  return image;
}

}  // namespace engine::detail
