// Fuzzes the timestamp text a preference value holds (hand-edited or cut short). A text that
// reads as a time must be a real one, write back to text that reads as the same time, and give a
// finite number of hours to now.
#include <cmath>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/services/timestamp_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietEngine();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto time = TimestampText::Read(text);
  if (!time) return 0;
  if (!time->IsValid()) fuzz::Fail("a timestamp read as a time that is not valid");
  const auto again = TimestampText::Read(TimestampText::Write(*time));
  if (!again || !(*again == *time)) fuzz::Fail("a timestamp does not read back as itself");
  const double hours = TimestampText::HoursBetween(*time, engine::DateTime{2026, 12, 25, 12, 0, 0});
  if (!std::isfinite(hours)) fuzz::Fail("hours since a timestamp are not finite");
  return 0;
}
