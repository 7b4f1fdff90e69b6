// The one place through which the screens ask for advertising: a banner, a full-screen ad between
// plays and a rewarded video. The game ships without an advertising provider, so every hook
// returns at once and the video callback is not called; a provider installed in `provider` is
// handed each request instead and must keep the callers' expectations (see AdProvider).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"

// What a provider behind the hooks does. Every call must return at once; ShowVideoAd calls its
// callback later, with true when the video was watched to the end and false otherwise.
class AdProvider {
public:
  virtual ~AdProvider() = default;
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowInterstitialAd() {}
  virtual void CheckToShowFullScreenAd() {}
  virtual void ShowVideoAd(std::function<void(bool)> /*isRewarded*/) {}
};

class AdService final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<AdService>> Instance;
  // None in the game; tests and a future provider install one.
  static inline engine::Static<std::shared_ptr<AdProvider>> provider;

  // Ad unit identifiers (scene settings).
  std::string AndroidBannerID, AndroidInterstitialID, AndroidRewardedID;
  std::string iOSBannerID, iOSInterstitialID, iOSRewardedID;
  int MAX_COUNT_TO_SHOW_FULLSCREEN_AD = 1;
  int CURRENT_COUNT = 1;
  std::function<void(bool)> isRewarded;  // the pending rewarded-video callback
  float timer = 0.0f;                    // seconds
  float adInterval = 70.0f;              // seconds between full-screen ads

  void Awake() override;

  static void ShowBanner();
  static void HideBanner();
  void ShowInterstitialAd();
  void CheckToShowFullScreenAd();
  void ShowVideoAd(std::function<void(bool)> isRewarded);
  // Waits 2 s of game time and ends.
  engine::Routine LoadRewardedAdAgain();
};
