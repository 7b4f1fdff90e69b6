// Analytics log lines. The time is the local clock's, in ISO form with milliseconds, so that
// lines of one frame keep their order when sorted and read the same in every locale.
#include "game/services/analytics_log.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace {

std::string IsoTime(const engine::DateTime& t) {
  char buffer[40];
  std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month,
                t.day, t.hour, t.minute, t.second, t.millisecond);
  return buffer;
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path path) : path_(std::move(path)) {
  out_.open(path_, std::ios::out | std::ios::app);
  if (!out_.is_open()) {
    engine::Log("analytics_service: cannot write the analytics log \"" + path_.string() +
                "\"; events are not recorded");
    return;
  }
  token_ = AnalyticsService::onReport->Add(
      [this](const std::string& name, const AnalyticsPayload& payload) { Write(name, payload); });
}

AnalyticsLog::~AnalyticsLog() {
  if (token_ != 0) AnalyticsService::onReport->Remove(token_);
}

std::string AnalyticsLog::Line(const std::string& name, const AnalyticsPayload& payload,
                               const std::string& time) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // An entry, not its structured bindings, goes into the lambda: the browser build's compiler
  // does not capture bindings.
  for (const auto& entry : payload)
    std::visit([&values, &entry](const auto& v) { values[entry.first] = v; }, entry.second);
  nlohmann::ordered_json line;
  line["name"] = name;
  line["payload"] = std::move(values);
  line["time"] = time;
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsLog::Write(const std::string& name, const AnalyticsPayload& payload) {
  if (failed_) return;
  out_ << Line(name, payload, IsoTime(engine::Application::LocalNow())) << '\n';
  out_.flush();
  if (!out_) {
    failed_ = true;
    engine::Log("analytics_service: writing the analytics log \"" + path_.string() +
                "\" failed; further events are not recorded");
  }
}
