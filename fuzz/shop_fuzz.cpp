// Fuzzes content/shop.json through the content loaders and checks.
#include "content_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContentFile(fuzz::ContentCopy(), "shop.json", data, size);
  return 0;
}
