// Advertising hooks: each forwards to the installed provider, if any, and returns.
#include "game/economy/ad_service.h"

#include <utility>

void AdService::Awake() {
  if (!Instance->get()) Instance = engine::Ref<AdService>(this);
}

void AdService::ShowBanner() {
  if (AdProvider* p = provider->get()) p->ShowBanner();
}

void AdService::HideBanner() {
  if (AdProvider* p = provider->get()) p->HideBanner();
}

void AdService::ShowInterstitialAd() {
  if (AdProvider* p = provider->get()) p->ShowInterstitialAd();
}

void AdService::CheckToShowFullScreenAd() {
  if (AdProvider* p = provider->get()) p->CheckToShowFullScreenAd();
}

void AdService::ShowVideoAd(std::function<void(bool)> callback) {
  if (AdProvider* p = provider->get()) p->ShowVideoAd(std::move(callback));
}

engine::Routine AdService::LoadRewardedAdAgain() {
  co_await engine::WaitForSeconds{2.0f};
}
