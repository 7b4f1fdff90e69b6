// The failed-check path: the log line, then the debug stop unless it was turned off.
#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"

namespace engine {
namespace {
#ifdef NDEBUG
bool g_stops = false;
#else
bool g_stops = true;
#endif
}  // namespace

bool CheckStopsEnabled() {
  return g_stops;
}

void CheckStops(bool enabled) {
  g_stops = enabled;
}

namespace detail {
void CheckFailed(const std::string& message, const char* file, int line) {
  Log(message);
  if (!g_stops) return;
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, message.c_str());
  std::abort();
}
}  // namespace detail

}  // namespace engine
