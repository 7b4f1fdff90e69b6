// Image encoding and decoding behind the texture and the screen capture. Pixel rows are
// bottom-first on our side; the codec flips them to and from the files' top-first order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::detail {

struct DecodedImage {
  int width = 0;
  int height = 0;
  int channels = 0;                  // 3 (RGB) or 4 (RGBA)
  std::vector<std::uint8_t> pixels;  // rows bottom-first, packed
};

// channels is 3 or 4; pixels holds width x height x channels bytes, rows bottom-first.
// Returns no bytes when the encoder fails.
std::vector<std::uint8_t> EncodePNG(std::span<const std::uint8_t> pixels, int width, int height,
                                    int channels);

// PNG or JPEG bytes; images without alpha decode to 3 channels, the rest to 4. On failure the
// reason is written to error.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> encoded, std::string& error);

}  // namespace engine::detail
