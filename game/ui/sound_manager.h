// The one place that plays sound: the named sources of the scene, the global on/off switch (kept
// in the preference store, inverted: 1 = off) and a few helpers. Everything else plays through
// SoundManager::Instance.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/pref_keys.h"
#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"
#include "platform/media/fwd.h"

class ObjectPool;

class SoundManager final : public engine::Behaviour {
public:
  using Source = engine::Ref<engine::AudioSource>;

  static inline engine::Static<engine::Ref<SoundManager>> Instance;
  static inline engine::Static<bool> isSound{true};  // true = sound on
  static inline const std::string IS_SOUND{PrefKeys::IS_SOUND};

  Source button;  // every button press
  Source select;  // the character changes an item
  Source win;
  Source lost;
  Source celebrate;
  Source hover;                           // finger over a hanger
  Source bonus;                           // game-over coin collection
  Source menuBG;                          // menu music
  Source point, coinEffect, upgrade, bg;  // scene slots no code plays
  std::shared_ptr<engine::AudioClip> hitClip, deathClip, arrowClip, glassBreakClip;
  std::vector<Source> perfects;  // the rising "perfect" sequence
  int index = 0;                 // position in perfects
  engine::Ref<ObjectPool> pool;  // one-shot sound objects

  // Publishes Instance (when none is live), then loads the switch.
  void Awake() override;

  // Plays from the start at pitch 1, when sound is on and the source is given.
  void PlaySound(const Source& audio);
  void PlaySound(const Source& audio, const std::shared_ptr<engine::AudioClip>& clip);
  // Flips the switch, stores it, tells isSoundOn the new state and starts or stops the music.
  void ToggleSound(const std::function<void(bool)>& isSoundOn);
  // Reads the switch from the store, updates the icon, starts the menu music when on.
  void CheckSound();
  // Plays perfects[index] and advances index, staying on the last one.
  void PlayPerfectSound();
  void ResetSequence() { index = 0; }
  // Tweens the source's pitch to pitch over duration seconds.
  void ChangePitch(const Source& source, float pitch, float duration);
  // With sound on: takes an instance of soundObj from the pool, puts it at t (when given) and
  // switches it on; its Sound component plays it.
  void PoolAndPlay(const engine::Prefab& soundObj, engine::Transform* t);
  void StopBG(const Source& s);
  // Lowers the pitch of s from 1 to 0 over 0.5 s of game time, then stops it.
  engine::Routine IE_StopBG(Source s);

  // The game gives no vibration feedback.
  void HapticLight() {}
  void HapticMedium() {}
  void HapticHeavy() {}
  void HapticFail() {}
  void HapticSuccess() {}
};
