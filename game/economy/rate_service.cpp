// The rating prompt. Both triggers read the level and the stored stamp afresh on every query;
// the time threshold is the same number in both modes, so outside debug mode only the level
// trigger ever makes the prompt due.
#include "game/economy/rate_service.h"

#include "game/economy/ad_service.h"
#include "game/flow/level_controller.h"
#include "game/services/analytics_service.h"
#include "game/services/timestamp_text.h"
#include "game/util/actions.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

void RateService::Awake() {
  if (!Instance->get()) Instance = engine::Ref<RateService>(this);
}

void RateService::Start() {
  if (showWhenDueAtStart && IsToShowDailyRating()) ShowRatingPopUp();
}

// A query with side effects: it can set isLevelRateShowing, which Reason() reads later, and it can
// write the first stamp.
bool RateService::IsToShowDailyRating() {
  if (IsAlreadyRated()) return false;
  const std::string stamp = engine::Prefs::GetString(DAILY_RATE_TIME, "");
  // Equality, not a minimum: with the default 3 this matches only while the current level index is
  // 4. It comes before the stamp checks, so a recent showing does not hold it back.
  if (LevelController::GetCurrentLevelIndex() == afterNumOFLevelShowRateUs + 1) {
    isLevelRateShowing = true;
    return true;
  }
  // With no stamp yet, the wait starts at this query instead of making the prompt due at once.
  if (stamp.empty()) {
    SaveCurrentTime(DAILY_RATE_TIME);
    return false;
  }
  // A stamp that cannot be read counts as long ago, so the prompt is due rather than stuck.
  const auto shown = TimestampText::Read(stamp);
  if (!shown) return true;
  const double hours = TimestampText::HoursBetween(*shown, engine::Application::LocalNow());
  // In debug mode a stamp 72 hours old gives 72 * 3600 = 259200, which just meets the threshold.
  const double elapsed = debug ? hours * 3600.0 : hours;
  return elapsed >= MAX_HOURS_TO_SHOW_DAILY_RATE;
}

void RateService::ShowRatingPopUp() {
  // Stamped before Open() runs, so the time count restarts even if the box or canvas is missing
  // and nothing appears.
  SaveCurrentTime(DAILY_RATE_TIME);
  StartCoroutine(Open());
}

std::string RateService::Reason() const {
  return isLevelRateShowing ? "4th level finished" : "daily rate";
}

void RateService::Rate() {
  AnalyticsService::RateUs(Reason(), 5);
  // Stored before the store link opens, so the prompt stays away from now on whether or not the
  // player leaves a rating there.
  SetFlagToRate();
  StartCoroutine(IE_Close());
  RateAction();
}

// Leaves the rated flag alone, so the prompt can come due again; analytics gets 0 where Rate()
// sends 5.
void RateService::Close() {
  if (AdService* ads = AdService::Instance->get()) ads->CheckToShowFullScreenAd();
  AnalyticsService::RateUs(Reason(), 0);
  StartCoroutine(IE_Close());
}

void RateService::SetFlagToRate() {
  engine::Prefs::SetInt(ALREADY_RATED, 1);
}

bool RateService::IsAlreadyRated() {
  return engine::Prefs::GetInt(ALREADY_RATED, 0) != 0;
}

void RateService::RateAction() {
  engine::Application::OpenURL(GetURL());
}

std::string RateService::GetURL() {
  return "market://details?id=" + engine::Application::identifier();
}

void RateService::SaveCurrentTime(const std::string& key) {
  engine::Prefs::SetString(key, TimestampText::Now());
}

void RateService::FadePanel(float alpha) {
  engine::Image* image = panel.get();
  if (!image) return;
  // A fade to full starts from transparent, whatever alpha the last fade left; other targets start
  // from the current alpha.
  if (alpha == 1.0f) {
    engine::Color c = image->color;
    c.a = 0.0f;
    image->color = c;
  }
  StartCoroutine(Actions::FadeTo(*image, alpha, 0.2f));
}

engine::Routine RateService::Open() {
  engine::GameObject* box = popUpBox.get();
  if (!box || !canvas) co_return;
  box->SetActive(true);
  canvas->gameObject().SetActive(true);
  FadePanel(1.0f);
  box->transform().SetLocalScale(engine::Vector3(0.0f));
  co_await Actions::ZoomTo(*box, {1.1f, 1.1f, 0.0f}, 0.2f);
  // Settles back from the 1.1 overshoot without being awaited, so isOpen turns true while this
  // last zoom still runs.
  StartCoroutine(Actions::ZoomTo(*box, {1.0f, 1.0f, 0.0f}, 0.2f));
  isOpen = true;
}

engine::Routine RateService::IE_Close() {
  engine::GameObject* box = popUpBox.get();
  if (!box || !canvas) co_return;
  // Not awaited, so the dimming fades during the first zoom.
  if (engine::Image* image = panel.get()) StartCoroutine(Actions::FadeTo(*image, 0.0f, 0.2f));
  co_await Actions::ZoomTo(*box, {1.1f, 1.1f, 0.0f}, 0.2f);
  co_await Actions::ZoomTo(*box, {0.0f, 0.0f, 0.0f}, 0.2f);
  // Switched off only after both zooms, or the closing animation would be cut short.
  canvas->gameObject().SetActive(false);
  isOpen = false;
}
