// The video offer's count-down and its two buttons.
#include "game/economy/ui_video_offer.h"

#include "game/economy/ad_service.h"
#include "game/ui/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

// Runs the offer's count-down and reports its outcome through events. Enabling refills deltaTime,
// Update drains it, and Click or Close stops it. Click then asks the ad service for the video,
// whose answer decides which of the two finish events is raised.
void UIVideoOffer::OnEnable() {
  deltaTime = 1.0f;
  isRunning = true;
  if (engine::GameObject* skip = skipButton.get()) skip->SetActive(false);
}

void UIVideoOffer::Update() {
  if (!isRunning) return;
  if (deltaTime > 0.0f) {
    // At 0.125 per second the fraction falls from 1 to 0.6 in 3.2 s, when the skip button appears,
    // and to 0 in 8 s.
    deltaTime -= engine::Time::deltaTime() * kCountDownSpeed;
    if (deltaTime < kSkipShownBelow)
      if (engine::GameObject* skip = skipButton.get()) skip->SetActive(true);
    if (engine::Image* fill = fillImage.get()) fill->fillAmount = deltaTime;
    return;
  }
  // Cleared before the event, so running out raises onClosed once and not on every later frame.
  isRunning = false;
  onClosed.Raise();
}

void UIVideoOffer::Click() {
  isRunning = false;
  onVideoStarted.Raise();
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->button);
  AdService* ads = AdService::Instance->get();
  if (!ads) {
    engine::Log("UIVideoOffer: no ad service to show the video");
    return;
  }
  // The answer comes frames later; the offer may have gone with its scene by then.
  engine::Ref<UIVideoOffer> self(this);
  ads->ShowVideoAd([self](bool watched) {
    UIVideoOffer* offer = self.get();
    if (!offer) return;
    if (watched)
      offer->onVideoFinished.Raise();
    else
      offer->onVideoNotFinished.Raise();
  });
}

void UIVideoOffer::Close() {
  isRunning = false;
  onClosed.Raise();
}
