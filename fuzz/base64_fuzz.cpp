// Fuzzes Base64 both ways: text that decodes must re-encode to text that decodes to the same
// bytes, and any bytes must survive an encode and decode unchanged.
#include <span>
#include <string_view>

#include "fuzz_support.h"
#include "platform/media/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto decoded = engine::Base64::Decode(text)) {
    const auto again = engine::Base64::Decode(engine::Base64::Encode(*decoded));
    if (!again || *again != *decoded) fuzz::Fail("decoded bytes do not survive a re-encode");
  }
  const std::span<const std::uint8_t> bytes(data, size);
  const auto round = engine::Base64::Decode(engine::Base64::Encode(bytes));
  if (!round || !std::equal(round->begin(), round->end(), bytes.begin(), bytes.end()))
    fuzz::Fail("bytes do not survive an encode and decode");
  return 0;
}
