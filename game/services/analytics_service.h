// Reports what the player does. The level notifications go to the publisher SDK; every event is
// also assembled as a named payload for ReportEvent, which raises onReport (the analytics log
// listens there when asked for; otherwise nothing does). All operations but the creation step
// are static.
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

  // Event names the callers pass to Report.
  static inline const std::string MENU_SCENE = "menu_scene";
  static inline const std::string GAME_OVER_SCENE = "game_over_scene";
  static inline const std::string GAME_PLAY_SCENE = "game_play_scene";
  static inline const std::string PAUSE_SCENE = "pause_scene";
  static inline const std::string REVIVIAL_SCENE = "revival_scene";
  static inline const std::string PURCHASE_SCENE = "purchase_scene";
  static inline const std::string RATE_OFFERED = "rate_offered";
  static inline const std::string RATE_CLICKED = "rate_clicked";
  static inline const std::string CHARACTER_UNLOCK_OFFERED = "character_unlock_offered";
  static inline const std::string CHARACTER_UNLOCK_OFFER_TAKEN = "character_unlocked";
  static inline const std::string CHARACTED_PURCHASED = "character_purchased";
  static inline const std::string FREE_GIFT_OFFERED = "free_gift_offered";
  static inline const std::string FREE_GIFT_TAKEN = "free_gift_taken";
  static inline const std::string COIN_VIDEO_OFFERED_FROM_GAMEOVER =
      "coin_video_offered_from_gameover";
  static inline const std::string COIN_VIDEO_TAKEN_FROM_GAMEOVER = "coin_video_taken_from_gameover";
  static inline const std::string COIN_VIDEO_OFFERED_FROM_PURCHASE_PAGE =
      "coin_video_offered_from_purchase_page";
  static inline const std::string COIN_VIDEO_TAKEN_FROM_PURCHASE_PAGE =
      "coin_video_taken_from_purchase_page";
  static inline const std::string SHARE_BUTTON_CLICKED = "share_button_clicked";
  static inline const std::string FB_LIKE_OFFERED = "fb_like_offered";
  static inline const std::string FB_LIKE_CLICKED = "fb_like_clicked";
  static inline const std::string BANNER_SHOWN = "banner_shown";
  static inline const std::string AD_SHOWN_INTERSTITIAL = "ad_shown_interstitial";
  static inline const std::string OMC_SHOWN = "omc_shown";
  static inline const std::string GAME_START = "game_start";
  static inline const std::string LEVEL_STARTED = "level_start";
  static inline const std::string LEVEL_ACHIEVED = "level_finish";

  // Raised by ReportEvent with every assembled event.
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

  static void VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                const std::string& result);
  static void VideoAdsStarted(const std::string& adType, const std::string& placement,
                              const std::string& result);
  static void VideoAdsWatched(const std::string& adType, const std::string& placement,
                              const std::string& result);
  // currencyType "soft" is a coin purchase and reports its currency as "Virtual".
  static void PaymentSucceed(const std::string& ID, const std::string& currencyType, float price,
                             const std::string& currency);
  static void SkinUnlock(const std::string& ID);
  static void Technical(const std::string& stepName);

  // The report hook every event goes through.
  static void ReportEvent(const std::string& eventName, const AnalyticsPayload& payload);

  // Hooks with nothing behind them in this game.
  static void LevelProgress(int) {}
  static void LogAchievedLevelEvent(const std::string&) {}
  static void LogInitiatedCheckoutEvent(const std::string&, const std::string&, int, bool,
                                        const std::string&, double) {}
  static void LogPurchasedEvent(int, const std::string&, const std::string&, const std::string&,
                                double) {}
  static void ReportAppEvent(const std::string&) {}
  static void ReportSocialEvent(const std::string&) {}
  static void OnSocialSdkInitialized() {}
  static void OnSocialSdkHideUnity(bool) {}

private:
  static void OnSdkReady() {}
  static void ReportVideoAds(const std::string& eventName, const std::string& adType,
                             const std::string& placement, const std::string& result);
};
