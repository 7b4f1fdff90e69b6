// The one place through which the screens ask for advertising: a banner, a full-screen ad between
// plays and a rewarded video. Each request goes to the engine's advertising network and returns
// at once; a rewarded video reports later, through the caller's callback, whether it was watched
// to the end.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"

class AdService final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<AdService>> Instance;

  // Ad unit identifiers and pacing (scene settings, for the network behind the hooks).
  std::string AndroidBannerID, AndroidInterstitialID, AndroidRewardedID;
  std::string iOSBannerID, iOSInterstitialID, iOSRewardedID;
  int MAX_COUNT_TO_SHOW_FULLSCREEN_AD = 1;
  int CURRENT_COUNT = 1;
  std::function<void(bool)> isRewarded;  // the callback of the video now showing
  float timer = 0.0f;                    // seconds
  float adInterval = 70.0f;              // seconds between full-screen ads

  void Awake() override;

  static void ShowBanner();
  static void HideBanner();
  void ShowInterstitialAd();
  void CheckToShowFullScreenAd();
  // isRewarded(true) once the video has been watched to the end, isRewarded(false) when it was
  // closed early or could not be shown; never inside this call.
  void ShowVideoAd(std::function<void(bool)> isRewarded);
  // Waits 2 s of game time and ends.
  engine::Routine LoadRewardedAdAgain();
};
