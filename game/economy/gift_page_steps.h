// Small steps the two gift pages share: switching a referenced object, the score counters and a
// sound of the sound manager, each doing nothing when its object or service is gone.
#pragma once

#include "game/ui/score_manager.h"
#include "game/ui/sound_manager.h"
#include "platform/core/game_object.h"

namespace gift_page {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

inline void ShowCounters(bool value) {
  if (ScoreManager* scores = ScoreManager::Instance->get()) SetActive(scores->rubyParent, value);
}

inline void PlaySound(engine::Ref<engine::AudioSource> SoundManager::*source) {
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->*source);
}

}  // namespace gift_page
