// The rating prompt: when it is due (after a given level, or long after it was last shown), its
// zoom-and-fade showing and closing, the flag that the player chose to rate, the store link, and
// the outcome told to analytics. The rate button elsewhere uses the same flag and link.
#pragma once

#include <string>

#include "game/services/pref_keys.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"
#include "platform/ui/fwd.h"

class RateService final : public engine::Behaviour {
public:
  static inline const std::string ALREADY_RATED{PrefKeys::ALREADY_RATED};
  static inline const std::string DAILY_RATE_TIME{PrefKeys::DAILY_RATE_TIME};
  static constexpr int MAX_HOURS_TO_SHOW_DAILY_RATE = 259200;

  // Published at creation when none is live.
  static inline engine::Static<engine::Ref<RateService>> Instance;

  engine::Ref<engine::Canvas> canvas;  // on only while the prompt shows
  engine::Ref<engine::Image> panel;    // the full-screen dimming
  engine::Ref<engine::GameObject> popUpBox;
  bool debug = false;  // the time trigger counts seconds instead of hours
  int afterNumOFLevelShowRateUs = 3;
  bool isLevelRateShowing = false;  // the level trigger fired; never cleared
  bool isOpen = false;
  // The game scene asks whether the prompt is due when it opens, and shows it if so.
  bool showWhenDueAtStart = false;

  void Awake() override;
  void Start() override;

  bool IsToShowDailyRating();
  // Stamps the present moment, then opens the prompt.
  void ShowRatingPopUp();
  // The prompt's buttons.
  void Rate();
  void Close();

  // Stores 1 under "ALREADY_RATED".
  static void SetFlagToRate();
  // "ALREADY_RATED" is not 0.
  static bool IsAlreadyRated();
  // Opens GetURL() with the platform's URL opener.
  static void RateAction();
  // "market://details?id=" + the application identifier.
  static std::string GetURL();
  static void RequestReview() {}

  void FadePanel(float alpha);
  static void SaveCurrentTime(const std::string& key);

  engine::Routine Open();
  engine::Routine IE_Close();

private:
  std::string Reason() const;
};
