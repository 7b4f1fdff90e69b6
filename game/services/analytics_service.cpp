// Level reports. "level_count" counts level starts since installation; the finish reads it
// unchanged, so a start and its finish carry the same count.
#include "game/services/analytics_service.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/flow/level_controller.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/services/publisher_sdk.h"
#include "platform/services/reachability.h"

namespace {

// Only the engine log lines use these words; the payloads carry the bool itself, which the
// analytics log writes as a JSON true or false.
const char* TrueFalse(bool b) {
  return b ? "True" : "False";
}

// The shortest text that reads back as the same price ("0.99", "250"). printf rather than
// to_chars: the browser build's standard library lacks the floating-point to_chars.
std::string FloatText(float value) {
  char buffer[32];
  // Whole prices are written whole: "%g" would make 250 "2.5e+02".
  if (std::fabs(value) < 1e9f && std::floor(value) == value) {
    // The range test above also turns away infinity and NaN, and keeps the text to nine digits and
    // a sign, well within the buffer.
    std::snprintf(buffer, sizeof(buffer), "%.0f", static_cast<double>(value));
    return buffer;
  }
  // Tries one more significant digit each round until the text reads back equal: 0.99f gives "1"
  // at one digit, which fails, then "0.99" at two, which is returned.
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(value));
    // Parsed with strtof because the comparison has to happen at float precision; 0.99 read as a
    // double differs from 0.99f widened to one.
    if (std::strtof(buffer, nullptr) == value) return buffer;
  }
  // Nine significant digits identify every finite float, so this needs no check. NaN also ends
  // here, since it never compares equal to itself.
  std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
  return buffer;
}

}  // namespace

void AnalyticsService::Awake() {
  auto& sdk = engine::PublisherSdk::Current();
  // The service comes back with every reload of the game scene; the SDK starts once.
  if (sdk.initialized()) return;
  // Set before Initialize, so the listener is already in place whenever the SDK becomes ready.
  sdk.SetReadyListener([] { OnSdkReady(); });
  sdk.Initialize();
}

void AnalyticsService::LevelStart(const std::string& levelName, bool levelRandom) {
  // A missing key reads as 0, so the first start counts as 1. The new value is stored before
  // anything is reported, and LevelFinish later reads it from there.
  const int count = engine::Prefs::GetInt(LEVEL_COUNT_KEY, 0) + 1;
  engine::Prefs::SetInt(LEVEL_COUNT_KEY, count);
  engine::Log("analytics_service: LevelStart: levelName: " + levelName +
              " level_random: " + TrueFalse(levelRandom) + " count " + std::to_string(count));
  const int level = LevelController::GetCurrentLevelIndex();
  // The payload is a map sorted by key, so the order written here does not reach the log:
  // level_count comes out first.
  ReportEvent(LEVEL_STARTED, {{"level_number", level},
                              {"level_name", levelName},
                              {"level_random", levelRandom},
                              {"level_count", count}});
  engine::PublisherSdk::Current().LevelStarted(static_cast<std::int64_t>(level), nullptr, "");
}

void AnalyticsService::LevelFinish(bool win, const std::string& levelName, int time,
                                   bool levelRandom) {
  // Read without adding one: if the start stored 7, its finish reports 7 too.
  const int count = engine::Prefs::GetInt(LEVEL_COUNT_KEY, 0);
  const int level = LevelController::GetCurrentLevelIndex();
  // The result is made a std::string explicitly so that the variant holds text; under older
  // conversion rules a bare character pointer would become a bool.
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

// Shared body of the three video ad reports, which differ only in the event name. The connection
// state is sampled at the moment of the report, not when the ad was requested.
void AnalyticsService::ReportVideoAds(const std::string& eventName, const std::string& adType,
                                      const std::string& placement, const std::string& result) {
  ReportEvent(eventName, {{"ad_type", adType},
                          {"placement", placement},
                          {"result", result},
                          {"connection", engine::Reachability::Current().IsReachable()}});
  engine::Log("analytics_service: " + eventName + " " + adType + " " + placement + " " + result);
}

void AnalyticsService::VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                         const std::string& result) {
  ReportVideoAds("video_ads_available", adType, placement, result);
}

void AnalyticsService::VideoAdsStarted(const std::string& adType, const std::string& placement,
                                       const std::string& result) {
  ReportVideoAds("video_ads_started", adType, placement, result);
}

void AnalyticsService::VideoAdsWatched(const std::string& adType, const std::string& placement,
                                       const std::string& result) {
  ReportVideoAds("video_ads_watch", adType, placement, result);
}

void AnalyticsService::PaymentSucceed(const std::string& ID, const std::string& currencyType,
                                      float price, const std::string& currency) {
  // For "soft" the currency argument is ignored and "Virtual" is sent; any other type passes it
  // through, so "USD" stays "USD". The type itself is reported unchanged under inapp_type.
  ReportEvent("payment_succeed", {{"inapp_id", ID},
                                  {"currency", currencyType == "soft" ? "Virtual" : currency},
                                  {"price", price},
                                  {"inapp_type", currencyType}});
  engine::Log("analytics_service: payment_succeed " + FloatText(price));
}

void AnalyticsService::SkinUnlock(const std::string& ID) {
  ReportEvent("skin_unlock", {{"skin_name", ID}, {"unlock_type", std::string("soft")}});
  engine::Log("analytics_service: skin_unlock " + ID);
}

void AnalyticsService::Technical(const std::string& stepName) {
  ReportEvent("technical", {{"step_name", stepName}});
}

// Callers build the payload as a temporary that ends with this call, so a listener that needs it
// afterwards must take a copy.
void AnalyticsService::ReportEvent(const std::string& eventName, const AnalyticsPayload& payload) {
  onReport->Raise(eventName, payload);
}
