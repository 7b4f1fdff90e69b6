// What the gift pages need around them: the sound manager with its button and celebrate
// sources, the store for the coin balance, and the score service with its counter group.
#pragma once

#include "game/economy/store_manager.h"
#include "game/ui/score_manager.h"
#include "game/ui/sound_manager.h"
#include "platform/core/core.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "support/test_world.h"

class GiftWorld : public engine::testing::TestWorld {
protected:
  engine::AudioSource* buttonSound = nullptr;
  engine::AudioSource* celebrateSound = nullptr;
  engine::GameObject* counters = nullptr;  // the score service's rubyParent

  GiftWorld() {
    engine::GameObject& soundGo = engine::GameObject::Create("SoundManager");
    SoundManager& sound = soundGo.AddComponent<SoundManager>();
    buttonSound = &Source(soundGo, "button");
    celebrateSound = &Source(soundGo, "celebrate");
    sound.button = buttonSound;
    sound.celebrate = celebrateSound;
    engine::GameObject::Create("Store").AddComponent<StoreManager>();
    counters = &engine::GameObject::Create("Counters");
    engine::GameObject::Create("Scores").AddComponent<ScoreManager>().rubyParent = counters;
  }

  static int coins() { return StoreManager::GetBalance("VIRTUAL_CURRENCY"); }

  static engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform());
  }

private:
  static engine::AudioSource& Source(engine::GameObject& parent, const char* name) {
    auto& source = Child(parent, name).AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Silent(name, 0.5f);
    return source;
  }
};
