// The sink behind the analytics report hook: while one exists, every reported event is appended
// to a file as one JSON line {"name", "payload", "time"} and flushed, so a designer can read what
// a session did even after a crash. A file that cannot be written costs one log line; the game
// goes on without it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "game/services/analytics_service.h"

class AnalyticsLog final {
public:
  explicit AnalyticsLog(std::filesystem::path path);
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  bool writing() const { return out_.is_open() && !failed_; }

  // One event as its JSON line (without the line end); time is the local time of the report.
  static std::string Line(const std::string& name, const AnalyticsPayload& payload,
                          const std::string& time);

private:
  void Write(const std::string& name, const AnalyticsPayload& payload);

  std::filesystem::path path_;
  std::ofstream out_;
  bool failed_ = false;
  std::uint64_t token_ = 0;
};
