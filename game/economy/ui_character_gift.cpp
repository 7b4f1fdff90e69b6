// The character gift page. The counters come back through Back, not on disable: the page is left
// only through its back button, which the opening hides.
#include "game/economy/ui_character_gift.h"

#include "game/economy/gift_page_steps.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/ui/score_manager.h"
#include "game/ui/sound_manager.h"
#include "game/util/actions.h"
#include "platform/core/game_object.h"
#include "platform/media/particle_system.h"
#include "platform/scene/animator.h"

using gift_page::PlaySound;
using gift_page::SetActive;
using gift_page::ShowCounters;

// Runs the gift page as two coroutines gated by isToClose. Enabling the page slides the picture in
// and hides the counters; a tap on the box clears the flag and starts the opening, which sets it
// again at its end. While it is clear, further taps and Back do nothing. Back selects the referred
// item and brings the counters back, but does not switch the page off itself.
void UICharacterGift::OnEnable() {
  Instance = engine::Ref<UICharacterGift>(this);
  // An opening cut off by switching the page off would leave it with no way out.
  if (!isToClose) {
    isToClose = true;
    SetActive(UIBackButton, true);
  }
  StartCoroutine(ShowGiftBox());
  ShowCounters(false);
}

void UICharacterGift::OnDisable() {
  Instance = engine::Ref<UICharacterGift>();
}

engine::Routine UICharacterGift::ShowGiftBox() {
  SetActive(UIGiftBox, true);
  if (!UICar.get()) co_return;
  StartCoroutine(Actions::Move(*UICar.get(), {0.0f, 0.0f, 0.0f}, 0.2f));
  // The wait is 0.03 s shorter than the 0.2 s slide, so the squash to 0.9 width begins just before
  // the picture lands.
  co_await engine::WaitForSeconds{0.17f};
  if (!UICar.get()) co_return;
  co_await Actions::ZoomTo(*UICar.get(), {0.9f, 1.0f, 0.0f}, 0.1f);
  if (!UICar.get()) co_return;
  co_await Actions::ZoomTo(*UICar.get(), {1.0f, 1.0f, 0.0f}, 0.1f);
}

void UICharacterGift::OpenGiftBox() {
  if (!isToClose) return;
  isToClose = false;
  StartCoroutine(StartToOpen());
}

engine::Routine UICharacterGift::StartToOpen() {
  SetActive(UIBackButton, false);
  SetActive(UIUseCoinButton, false);
  if (engine::GameObject* box = UIGiftBox.get()) box->transform().SetParent(&transform(), true);
  if (UICar.get()) co_await Actions::Move(*UICar.get(), {20.0f, 0.0f, 0.0f}, 0.2f);

  if (engine::GameObject* box = UIGiftBox.get())
    StartCoroutine(Actions::Move(*box, {0.0f, 0.0f, 0.0f}, 0.2f));
  if (engine::GameObject* holder = UIGiftBoxHolder.get())
    StartCoroutine(Actions::ZoomTo(*holder, {1.5f, 1.5f, 0.0f}, 0.2f));
  // The box moves and its holder grows during this same 0.2 s, as both were started without being
  // awaited. With a picture, the trigger fires about 0.4 s after the tap and the back button
  // returns at about 1.4 s; without one, neither slide is waited for.
  if (UICar.get()) co_await Actions::Move(*UICar.get(), {-850.0f, 0.0f, 0.0f}, 0.2f);

  if (engine::Animator* animator = UIGiftBoxAnimator.get()) animator->SetTrigger("triggerToOpen");
  co_await engine::WaitForSeconds{1.0f};

  PlaySound(&SoundManager::celebrate);
  if (engine::ParticleSystem* burst = particle.get()) burst->Play();
  SetActive(UIGiftBox, false);
  SetActive(UIBackButton, true);
  isToClose = true;
  isFinished = true;
}

void UICharacterGift::Back() {
  if (!isToClose) return;
  PlaySound(&SoundManager::button);
  if (ItemInfo* card = info.get()) {
    if (PurchaseManager* purchases = PurchaseManager::Instance->get())
      purchases->Select(*card, true);
  }
  ShowCounters(true);
}
