// The free gift page. The daily-offer stamp is written when the box is tapped, a second before
// the coins arrive, so the offer counts as taken from the tap on.
#include "game/economy/ui_free_gift.h"

#include <string>

#include "game/economy/gift_page_steps.h"
#include "game/economy/incentive_service.h"
#include "game/economy/store_manager.h"
#include "game/ui/score_manager.h"
#include "game/ui/sound_manager.h"
#include "game/util/actions.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/media/particle_system.h"
#include "platform/scene/animator.h"
#include "platform/ui/text.h"

using gift_page::PlaySound;
using gift_page::SetActive;
using gift_page::ShowCounters;

void UIFreeGift::OnEnable() {
  Instance = engine::Ref<UIFreeGift>(this);
  // A showing switched off while the box was opening must not leave the next one stuck with
  // no way out and no box to tap.
  isToClose = true;
  opened_ = false;
  SetActive(backButton, true);
  SetActive(tutorial, true);
  StartCoroutine(ShowGiftBox());
  ShowCounters(false);
}

void UIFreeGift::OnDisable() {
  Instance = engine::Ref<UIFreeGift>();
  ShowCounters(true);
}

engine::Routine UIFreeGift::ShowGiftBox() {
  SetActive(UIGiftBox, true);
  if (engine::Text* value = UIGiftValue.get()) value->gameObject().SetActive(false);
  engine::GameObject* holder = UIGiftBoxHolder.get();
  if (!holder) co_return;
  holder->transform().SetLocalPosition({0.0f, 530.0f, 0.0f});
  StartCoroutine(Actions::Move(*holder, {0.0f, 0.0f, 0.0f}, 0.2f));
  co_await engine::WaitForSeconds{0.17f};
  // The holder is looked up again after each wait: it may have gone meanwhile.
  if (!UIGiftBoxHolder.get()) co_return;
  co_await Actions::ZoomTo(*UIGiftBoxHolder.get(), {1.0f, 0.75f, 0.0f}, 0.1f);
  if (!UIGiftBoxHolder.get()) co_return;
  co_await Actions::ZoomTo(*UIGiftBoxHolder.get(), {1.0f, 1.0f, 0.0f}, 0.1f);
}

void UIFreeGift::OpenGiftBox() {
  // After the payout the page may be left again, but this showing has had its gift.
  if (!isToClose || opened_) return;
  isToClose = false;
  opened_ = true;
  StartCoroutine(StartToOpen());
}

engine::Routine UIFreeGift::StartToOpen() {
  IncentiveService::SaveCurrentTime(IncentiveService::DAILY_OFFER_TIME);
  IncentiveService::SetFlagToFirstTimeOffer();
  isToClose = false;
  SetActive(tutorial, false);
  SetActive(backButton, false);
  if (engine::Animator* animator = UIGiftBoxAnimator.get()) animator->SetTrigger("triggerToOpen");
  co_await engine::WaitForSeconds{1.0f};

  PlaySound(&SoundManager::celebrate);
  SetActive(UIGiftBox, false);
  GetRandomGiftValue();
  if (engine::Text* value = UIGiftValue.get()) value->gameObject().SetActive(true);
  if (engine::ParticleSystem* burst = coinParticleSystem.get()) burst->Play();
  SetActive(backButton, true);
  isToClose = true;
}

void UIFreeGift::Back() {
  if (isToClose) PlaySound(&SoundManager::button);
}

void UIFreeGift::GetRandomGiftValue() {
  if (giftvalues.empty()) {
    engine::Log("UIFreeGift: no gift values set; nothing to give");
    return;
  }
  const int value = giftvalues[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(giftvalues.size())))];
  StoreManager::GiveProduct(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY), value);
  if (engine::Text* text = UIGiftValue.get()) text->text = std::to_string(value);
}
