// The stand-ins keep a record of the calls made to them for tests to read. Only the most recent
// ones are kept, so that a long run (the autopilot, a soak of thousands of plays) does not grow
// with every call.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

inline constexpr std::size_t kRecentCallsKept = 1024;

// Appends entry; past the limit the older half is dropped at once (amortised, not per call).
template <class T>
void RecordRecent(std::vector<T>& record, T entry) {
  if (record.size() >= kRecentCallsKept)
    record.erase(record.begin(), record.begin() + kRecentCallsKept / 2);
  record.push_back(std::move(entry));
}

}  // namespace engine
