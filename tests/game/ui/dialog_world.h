// The game scene's dialogs as the scene builds them (the general pop-up, the reward dialog, the
// video offer), with the sound manager's button source and the ad service, for tests of the dialogs
// themselves.
#pragma once

#include "game/economy/ad_service.h"
#include "game/economy/incentive_pop_up.h"
#include "game/scenes/dialogs.h"
#include "game/ui/pop_up.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_button.h"
#include "platform/core/core.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

class DialogWorld : public engine::testing::TestWorld {
protected:
  engine::AudioSource* buttonSound = nullptr;
  DialogObjects dialogs;

  DialogWorld() {
    engine::GameObject& soundGo = engine::GameObject::Create("SoundManager");
    SoundManager& sound = soundGo.AddComponent<SoundManager>();
    buttonSound = &engine::GameObject::Create("button", &soundGo.transform())
                       .AddComponent<engine::AudioSource>();
    buttonSound->clip = engine::AudioClip::Silent("button", 0.5f);
    sound.button = buttonSound;
    engine::GameObject::Create("Ads").AddComponent<AdService>();
    dialogs = BuildDialogs(engine::GameObject::Create("Commands").AddComponent<UIButton>());
  }

  static PopUp& popUp() { return *PopUp::Instance->get(); }
  static IncentivePopUp& reward() { return *IncentivePopUp::Instance->get(); }
  static bool On(const engine::Ref<engine::Canvas>& layer) {
    return layer->gameObject().activeSelf();
  }
  static float ScaleX(const engine::Ref<engine::GameObject>& box) {
    return box->transform().localScale().x;
  }
  bool Clicked() const { return buttonSound->isPlaying(); }
};
