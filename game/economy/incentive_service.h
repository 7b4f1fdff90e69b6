// The offer timers and flags: when the daily offer was last taken, whether the first-time offer
// has been taken, and whether the player liked the game's social page. It stamps and answers;
// it shows nothing. Times are timestamp texts read through the engine's local clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/services/pref_keys.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class IncentiveService final : public engine::Behaviour {
public:
  static inline const std::string DAILY_OFFER_TIME{PrefKeys::DAILY_OFFER_TIME};
  static inline const std::string FIRST_TIME_OFFER{PrefKeys::FIRST_TIME_OFFER};
  static inline const std::string IS_LIKED{PrefKeys::IS_LIKED};
  static constexpr int MAX_HOURS_TO_SHOW_DAILY_OFFER = 6;

  // Published at creation when none is live.
  static inline engine::Static<engine::Ref<IncentiveService>> Instance;

  bool isLeft = false;

  void Awake() override;

  // Stores the timestamp text of the present moment under key.
  static void SaveCurrentTime(const std::string& key);
  // The local date-time of a timestamp text; empty (logged) when the text is not one.
  std::optional<engine::DateTime> GetTime(std::string_view timeString) const;
  // The first time (nothing stored) stamps now and answers false; then true once at least
  // 6 hours have passed since the stamp. A stamp that cannot be read counts as long ago.
  bool IsToShowDailyOffer();
  bool IsToShowFirstTimeOffer() const;
  static void SetFlagToFirstTimeOffer();
  static bool IsFBLiked();
  static void SetFlagToFBLiked();
  // (-400, 0, 0) and (400, 0, 0) by turns, starting on the left.
  engine::Vector3 GetInitPosition();
  // The current score is a multiple of 10 (0 included).
  static bool IsToGiveStar();
};
