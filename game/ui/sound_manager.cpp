// Sound playback through the global switch. The switch is stored inverted ("isSound" 1 = off), so a
// fresh install, with no stored value, has sound on.
#include "game/ui/sound_manager.h"

#include "game/ui/ui_sound.h"
#include "game/util/object_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/prefs.h"
#include "platform/core/time.h"
#include "platform/media/audio_source.h"
#include "platform/scene/tweens.h"

void SoundManager::Awake() {
  if (!Instance->get()) Instance = engine::Ref<SoundManager>(this);
  CheckSound();
}

void SoundManager::PlaySound(const Source& audio) {
  if (!isSound) return;
  engine::AudioSource* source = audio.get();
  if (!source) return;
  // Undoes what ChangePitch or IE_StopBG left behind; the latter ends with a pitch of 0.
  source->pitch = 1.0f;
  source->Stop();  // from the start, also when it is playing
  source->Play();
}

void SoundManager::PlaySound(const Source& audio, const std::shared_ptr<engine::AudioClip>& clip) {
  if (!isSound) return;
  // The clip is swapped only while sound is on, and it must be set before the call below starts
  // the source.
  if (engine::AudioSource* source = audio.get()) source->clip = clip;
  PlaySound(audio);
}

void SoundManager::ToggleSound(const std::function<void(bool)>& isSoundOn) {
  if (isSound) {
    isSound = false;
    engine::Prefs::SetInt(IS_SOUND, 1);
    if (isSoundOn) isSoundOn(false);
    // Only the menu music is cut; other sources already playing run to their end.
    StopBG(menuBG);
  } else {
    // Must be set before the menu music is started below, since PlaySound does nothing while
    // isSound is false.
    isSound = true;
    engine::Prefs::SetInt(IS_SOUND, 0);
    if (isSoundOn) isSoundOn(true);
    PlaySound(menuBG);
  }
  UISound::UpdateSoundIcon(isSound);
}

void SoundManager::CheckSound() {
  isSound = engine::Prefs::GetInt(IS_SOUND, 0) == 0;
  UISound::UpdateSoundIcon(isSound);
  PlaySound(menuBG);
}

void SoundManager::PlayPerfectSound() {
  if (perfects.empty()) return;
  if (index < 0 || index >= static_cast<int>(perfects.size())) index = 0;
  PlaySound(perfects[index]);
  // Steps up with each call and then stays on the last sound: three sounds play as 0, 1, 2, 2. The
  // index moves on even while sound is off.
  if (index < static_cast<int>(perfects.size()) - 1) ++index;
}

void SoundManager::ChangePitch(const Source& source, float pitch, float duration) {
  engine::AudioSource* s = source.get();
  if (!s) return;
  // Bound to the source, so the tween ends quietly if the source goes first.
  engine::Tweens::To(
      *s, [s] { return s->pitch; }, [s](float v) { s->pitch = v; }, pitch, duration);
}

void SoundManager::PoolAndPlay(const engine::Prefab& soundObj, engine::Transform* t) {
  if (!isSound || !pool) return;
  engine::GameObject* go = pool->Pool(soundObj);
  if (!go) return;
  // Placed before it is switched on, because a Sound component starts playing in its OnEnable.
  if (t) go->transform().SetPosition(t->position());
  go->SetActive(true);
}

void SoundManager::StopBG(const Source& s) {
  if (engine::AudioSource* source = s.get()) source->Stop();
}

// Takes its own copy of the reference, because the routine goes on over several frames after the
// caller has returned.
engine::Routine SoundManager::IE_StopBG(Source s) {
  constexpr float kDuration = 0.5f;
  float elapsed = 0.0f;
  while (elapsed < kDuration) {
    // Checked again after each wait, as the source may be destroyed between frames.
    if (!s) co_return;
    // Slows the sound evenly from pitch 1 towards 0: after 0.25 s it is at 0.5. The last step
    // rarely lands exactly on 0, so 0 is set after the loop.
    s->pitch = 1.0f - elapsed / kDuration;
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  if (s) {
    s->pitch = 0.0f;
    s->Stop();
  }
}
