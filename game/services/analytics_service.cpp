// Level reports. "level_count" counts level starts since installation; the finish reads it
// unchanged, so a start and its finish carry the same count.
#include "game/services/analytics_service.h"

#include <cstdint>

#include "game/flow/level_controller.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/services/publisher_sdk.h"

namespace {

const char* TrueFalse(bool b) {
  return b ? "True" : "False";
}

}  // namespace

void AnalyticsService::Awake() {
  auto& sdk = engine::PublisherSdk::Current();
  sdk.SetReadyListener([] { OnSdkReady(); });
  sdk.Initialize();
}

void AnalyticsService::LevelStart(const std::string& levelName, bool levelRandom) {
  const int count = engine::Prefs::GetInt(LEVEL_COUNT_KEY, 0) + 1;
  engine::Prefs::SetInt(LEVEL_COUNT_KEY, count);
  engine::Log("analytics_service: LevelStart: levelName: " + levelName +
              " level_random: " + TrueFalse(levelRandom) + " count " + std::to_string(count));
  const int level = LevelController::GetCurrentLevelIndex();
  ReportEvent(LEVEL_STARTED, {{"level_number", level},
                              {"level_name", levelName},
                              {"level_random", levelRandom},
                              {"level_count", count}});
  engine::PublisherSdk::Current().LevelStarted(static_cast<std::int64_t>(level), nullptr, "");
}

void AnalyticsService::LevelFinish(bool win, const std::string& levelName, int time,
                                   bool levelRandom) {
  const int count = engine::Prefs::GetInt(LEVEL_COUNT_KEY, 0);
  const int level = LevelController::GetCurrentLevelIndex();
  ReportEvent(LEVEL_ACHIEVED, {{"level_number", level},
                               {"result", std::string(win ? "win" : "lose")},
                               {"level_name", levelName},
                               {"time", time},
                               {"level_random", levelRandom},
                               {"level_count", count}});
  auto& sdk = engine::PublisherSdk::Current();
  if (win)
    sdk.LevelCompleted(static_cast<std::int64_t>(level), nullptr, "");
  else
    sdk.LevelFailed(static_cast<std::int64_t>(level), nullptr, "");
  engine::Log("analytics_service: LevelFinish: levelName: " + levelName +
              " level_random: " + TrueFalse(levelRandom) + " count " + std::to_string(count));
}

void AnalyticsService::RateUs(const std::string& reason, int rateResult) {
  ReportEvent("rate_us", {{"show_reason", reason}, {"rate_result", rateResult}});
  engine::Log("analytics_service: rate_us");
}

void AnalyticsService::Report(const std::string& sceneName) {
  // Carried to the report hook with no parameters, so that the analytics log shows the buttons.
  ReportEvent(sceneName, {});
}

void AnalyticsService::ReportEvent(const std::string& eventName, const AnalyticsPayload& payload) {
  onReport->Raise(eventName, payload);
}
