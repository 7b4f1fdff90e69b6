// Reports what the player does. The level notifications go to the publisher SDK; every event is
// also assembled as a named payload for ReportEvent, which has no sink here (onReport lets a
// backend, or a test, listen). All operations but the creation step are static.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "game/services/pref_keys.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/process_static.h"

using AnalyticsValue = std::variant<int, float, bool, std::string>;
using AnalyticsPayload = std::map<std::string, AnalyticsValue>;

class AnalyticsService final : public engine::Behaviour {
public:
  static inline const std::string LEVEL_COUNT_KEY{PrefKeys::LEVEL_COUNT};
  static inline const std::string LEVEL_STARTED = "level_start";
  static inline const std::string LEVEL_ACHIEVED = "level_finish";

  // Raised by ReportEvent with every assembled event; nothing listens in the game.
  static inline engine::Static<engine::Event<const std::string&, const AnalyticsPayload&>> onReport;

  // Registers the (empty) ready listener with the SDK and starts its initialisation.
  void Awake() override;

  // A play starts: counts it under "level_count", logs, reports "level_start", tells the SDK.
  static void LevelStart(const std::string& levelName, bool levelRandom);
  // A play ends (before the level index advances): reports "level_finish", tells the SDK
  // completed or failed, logs.
  static void LevelFinish(bool win, const std::string& levelName, int time, bool levelRandom);
  // The rating prompt's outcome: rateResult 5 when the player chose to rate, 0 when closed.
  static void RateUs(const std::string& reason, int rateResult);
  // A button or page event by name, with no parameters.
  static void Report(const std::string& sceneName);

  // The report hook every event goes through.
  static void ReportEvent(const std::string& eventName, const AnalyticsPayload& payload);

private:
  static void OnSdkReady() {}
};
