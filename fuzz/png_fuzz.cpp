// Fuzzes the image decoder with arbitrary file bytes: a decode either fails with a reason or gives
// an image whose pixel buffer matches its size.
#include <span>
#include <string>

#include "fuzz_support.h"
#include "platform/media/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto image = engine::detail::DecodeImage(std::span(data, size), error);
  if (!image) {
    if (error.empty()) fuzz::Fail("a failed decode gave no reason");
    return 0;
  }
  if (image->width <= 0 || image->height <= 0 || (image->channels != 3 && image->channels != 4) ||
      image->pixels.size() != static_cast<std::size_t>(image->width) *
                                  static_cast<std::size_t>(image->height) *
                                  static_cast<std::size_t>(image->channels))
    fuzz::Fail("a decoded image's pixels do not match its size");
  return 0;
}
