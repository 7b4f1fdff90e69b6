// Offer timers. Elapsed time is measured on the calendar, so a stamp from 23:30 on 31 December
// reads back correctly in the new year.
#include "game/economy/incentive_service.h"

#include "game/services/timestamp_text.h"
#include "game/ui/score_manager.h"
#include "platform/core/application.h"
#include "platform/core/prefs.h"

void IncentiveService::Awake() {
  if (!Instance->get()) Instance = engine::Ref<IncentiveService>(this);
}

void IncentiveService::SaveCurrentTime(const std::string& key) {
  engine::Prefs::SetString(key, TimestampText::Now());
}

std::optional<engine::DateTime> IncentiveService::GetTime(std::string_view timeString) const {
  return TimestampText::Read(timeString);
}

bool IncentiveService::IsToShowDailyOffer() {
  const std::string stamp = engine::Prefs::GetString(DAILY_OFFER_TIME, "");
  if (stamp.empty()) {
    // Only this first call writes a stamp. Once the answer is true it stays true until
    // SaveCurrentTime is called again with this key.
    SaveCurrentTime(DAILY_OFFER_TIME);
    return false;
  }
  const std::optional<engine::DateTime> taken = GetTime(stamp);
  if (!taken) return true;
  // The limit itself counts: a stamp from 20:00 gives true from 02:00 the next day.
  return TimestampText::HoursBetween(*taken, engine::Application::LocalNow()) >=
         MAX_HOURS_TO_SHOW_DAILY_OFFER;
}

bool IncentiveService::IsToShowFirstTimeOffer() const {
  // A flag that was never stored reads as 0, so a new player still gets the offer.
  return engine::Prefs::GetInt(FIRST_TIME_OFFER, 0) == 0;
}

void IncentiveService::SetFlagToFirstTimeOffer() {
  engine::Prefs::SetInt(FIRST_TIME_OFFER, 1);
}

bool IncentiveService::IsFBLiked() {
  return engine::Prefs::GetInt(IS_LIKED, 0) == 1;
}

void IncentiveService::SetFlagToFBLiked() {
  engine::Prefs::SetInt(IS_LIKED, 1);
}

engine::Vector3 IncentiveService::GetInitPosition() {
  // isLeft tells that the previous position was the left one: false gives -400 and becomes true,
  // so the next call gives 400 and clears it again.
  const engine::Vector3 position{isLeft ? 400.0f : -400.0f, 0.0f, 0.0f};
  isLeft = !isLeft;
  return position;
}

bool IncentiveService::IsToGiveStar() {
  return ScoreManager::score % 10 == 0;
}
