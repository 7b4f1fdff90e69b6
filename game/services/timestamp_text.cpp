// Writing and reading the timestamp text. The reader is strict about the shape (six decimal fields)
// and the calendar, since the text may have been edited by hand or cut short by a full disk.
#include "game/services/timestamp_text.h"

#include <array>
#include <charconv>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace {

void LogUnreadable(std::string_view text, std::string_view why) {
  engine::Log("Game Timestamp - Could not read the time \"" + std::string(text) + "\" (" +
              std::string(why) + "); treating it as never");
}

}  // namespace

std::string TimestampText::Write(const engine::DateTime& t) {
  return std::to_string(t.year) + "_" + std::to_string(t.month) + "_" + std::to_string(t.day) +
         "_" + std::to_string(t.hour) + "_" + std::to_string(t.minute) + "_" +
         std::to_string(t.second);
}

std::string TimestampText::Now() {
  return Write(engine::Application::LocalNow());
}

std::optional<engine::DateTime> TimestampText::Read(std::string_view text) {
  if (text.empty()) return std::nullopt;

  std::array<int, 6> fields{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('_', start);
    const std::string_view part =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (count == fields.size()) {
      LogUnreadable(text, "more than six fields");
      return std::nullopt;
    }
    // Digits only: no sign, no blanks, nothing after the number.
    int value = 0;
    const char* first = part.data();
    const char* last = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (part.empty() || part.front() == '-' || part.front() == '+' || ec != std::errc() ||
        ptr != last) {
      LogUnreadable(text, "field " + std::to_string(count + 1) + " is not a number");
      return std::nullopt;
    }
    fields[count++] = value;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (count != fields.size()) {
    LogUnreadable(text, "expected six fields, found " + std::to_string(count));
    return std::nullopt;
  }

  const engine::DateTime time{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
  if (!time.IsValid()) {
    LogUnreadable(text, "not a real date and time");
    return std::nullopt;
  }
  return time;
}

double TimestampText::HoursBetween(const engine::DateTime& from, const engine::DateTime& to) {
  return static_cast<double>(to.ToSeconds() - from.ToSeconds()) / 3600.0;
}
