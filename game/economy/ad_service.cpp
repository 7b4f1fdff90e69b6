// Advertising hooks: each hands its request to the engine's advertising network and returns.
#include "game/economy/ad_service.h"

#include <utility>

#include "platform/services/ad_network.h"

void AdService::Awake() {
  if (!Instance->get()) Instance = engine::Ref<AdService>(this);
}

void AdService::ShowBanner() {
  engine::AdNetwork::Current().ShowBanner();
}

void AdService::HideBanner() {
  engine::AdNetwork::Current().HideBanner();
}

void AdService::ShowInterstitialAd() {
  engine::AdNetwork::Current().ShowInterstitial();
}

void AdService::CheckToShowFullScreenAd() {
  engine::AdNetwork::Current().CheckFullScreenAd();
}

void AdService::ShowVideoAd(std::function<void(bool)> callback) {
  isRewarded = callback;
  // The caller's reaction runs even if this service went with its scene meanwhile: a watched
  // video is owed its reward.
  engine::Ref<AdService> self(this);
  engine::AdNetwork::Current().ShowRewardedVideo(
      [self, callback = std::move(callback)](bool watched) {
        if (AdService* service = self.get()) service->isRewarded = nullptr;
        if (callback) callback(watched);
      });
}

engine::Routine AdService::LoadRewardedAdAgain() {
  co_await engine::WaitForSeconds{2.0f};
}
