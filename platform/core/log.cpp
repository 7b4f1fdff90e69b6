/*
 * Sends each log line to the innermost live LogCapture, or to stderr when there is none. Captures
 * form a stack linked through outer_, so they must be destroyed in reverse order of construction.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
}

void Log(std::string_view line) {
  if (g_capture) {
    g_capture->lines_.emplace_back(line);
    // An echoing capture falls through and also prints the line.
    if (!g_capture->echo_) return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

LogCapture::LogCapture(bool echo) : echo_(echo), outer_(g_capture) {
  g_capture = this;
}

LogCapture::~LogCapture() {
  g_capture = outer_;
}

bool LogCapture::Contains(std::string_view line) const {
  for (const auto& l : lines_)
    if (l == line) return true;
  return false;
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
