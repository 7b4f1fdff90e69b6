// The engine log: plain lines, no levels. The game writes its diagnostic texts here and tests
// read them back, so a line is kept exactly as written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one line to the current sink (standard error unless a capture is installed).
void Log(std::string_view line);

// Captures every line logged while it lives; captures nest, the innermost one receives.
class LogCapture final {
public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view line) const;           // an exact line
  bool ContainsSubstring(std::string_view part) const;  // any line holding part
  void Clear() { lines_.clear(); }

private:
  friend void Log(std::string_view line);
  std::vector<std::string> lines_;
  bool echo_ = false;
  LogCapture* outer_ = nullptr;
};

}  // namespace engine
