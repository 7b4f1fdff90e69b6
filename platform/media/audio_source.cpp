// Playback state and clock of an audio source, and its calls to the audio output.
#include "platform/media/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/audio_clip.h"

namespace engine {
namespace {
// Keeps the clock of a source's main voice and one-shots and passes their state on to the audio
// output. Starting a voice gives it an id and enters the source in the AudioSystem, which then
// advances it; once no voice is left, the source takes itself out. A voice id of 0 means not
// started or already ended. Starting needs the system and gets it through Audio(), while the other
// paths use Find and carry on when it gives null.
AudioSystem& Audio() {
  return Engine::Current().Get<AudioSystem>();
}
}  // namespace

bool AudioSource::CanStart(const char* operation, const AudioClip* what) const {
  if (!what) {
    Log("AudioSource on " + gameObject().name + ": " + operation + " without a clip");
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log("AudioSource on " + gameObject().name + ": " + operation +
        " while the source is disabled or its object inactive");
    return false;
  }
  return true;
}

float AudioSource::EffectivePitch() const {
  // The finite test is needed because max would hand a NaN back, and the clock would then add it
  // to the time. An infinite pitch counts as 0 too.
  return std::isfinite(pitch) ? std::max(pitch, 0.0f) : 0.0f;
}

AudioVoiceParams AudioSource::ParamsFor(const Voice& v, bool looping,
                                        const AudioSystem* system) const {
  const float master = system ? std::max(system->volume, 0.0f) : 1.0f;
  const float gain = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  AudioVoiceParams p;
  // Volume 0.5, scale 0.8 and master 0.5 give 0.2. Only the source's own volume is capped at 1.
  p.volume = mute ? 0.0f : gain * std::max(v.volumeScale, 0.0f) * master;
  p.pitch = EffectivePitch();
  p.loop = looping;
  p.paused = paused_ || (system && system->pause);
  return p;
}

void AudioSource::StartVoice(Voice& v, bool looping) {
  AudioSystem& system = Audio();
  v.id = system.NextVoiceId();
  v.startFrame = Engine::Current().time().frameCount;
  // Remembers what the output was told, so that PushParams sends an Update only after a change.
  v.sent = ParamsFor(v, looping, &system);
  system.output().Start(v.id, v.clip, v.time, v.sent);
  system.Add(*this);
}

void AudioSource::EndVoice(Voice& v) {
  if (v.id == 0) return;
  if (auto* system = Engine::Current().Find<AudioSystem>()) system->output().Stop(v.id);
  // The reset lets go of the clip and sets the id to 0, so ending a voice twice does nothing and
  // Advance can sweep out ended one-shots.
  v = {};
}

void AudioSource::Play() {
  if (paused_ && playing_) {
    UnPause();
    return;
  }
  if (!CanStart("Play", clip.get())) return;
  // EndVoice resets the whole struct, so the clip, time and scale have to be set after it.
  EndVoice(main_);
  main_.clip = clip;
  main_.time = 0.0f;
  main_.volumeScale = 1.0f;
  playing_ = true;
  paused_ = false;
  StartVoice(main_, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!CanStart("PlayOneShot", oneShot.get())) return;
  Voice v;
  v.clip = std::move(oneShot);
  v.volumeScale = volumeScale;
  StartVoice(v, false);
  oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
  EndVoice(main_);
  for (Voice& v : oneShots_) EndVoice(v);
  oneShots_.clear();
  playing_ = false;
  paused_ = false;
  LeaveSystemIfSilent();
}

void AudioSource::Pause() {
  // An idle source does not take the pause; otherwise the flag would stay and hold the next
  // one-shot from its start.
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  PushParams();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  PushParams();
}

bool AudioSource::isPlaying() const {
  return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds) {
  if (!playing_ || !main_.clip) return;
  const float length = main_.clip->length();
  main_.time = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
  if (auto* system = Engine::Current().Find<AudioSystem>())
    system->output().Seek(main_.id, main_.time);
}

void AudioSource::Advance(float deltaTime) {
  AudioSystem* system = Engine::Current().Find<AudioSystem>();
  const bool held = paused_ || (system && system->pause);
  const float step = held ? 0.0f : deltaTime * EffectivePitch();
  const std::uint64_t frame = Engine::Current().time().frameCount;

  if (playing_ && step > 0.0f && main_.startFrame != frame) {
    const float length = main_.clip->length();
    main_.time += step;
    if (main_.time >= length) {
      if (loop && length > 0.0f) {
        // Carries the overshoot into the next round: 1.9 s plus a step of 0.3 in a 2 s clip goes
        // on at 0.2. A clip of length 0 ends instead, as fmod by 0 gives NaN.
        main_.time = std::fmod(main_.time, length);
      } else {
        EndVoice(main_);
        playing_ = false;
      }
    }
  }
  if (step > 0.0f) {
    for (Voice& v : oneShots_) {
      if (v.startFrame == frame) continue;
      v.time += step;
      if (v.time >= v.clip->length()) EndVoice(v);
    }
    std::erase_if(oneShots_, [](const Voice& v) { return v.id == 0; });
  }
  // Runs even when the clock is held, because volume, pitch, mute and loop are plain public fields
  // and changes to them reach the output here.
  PushParams(system);
  LeaveSystemIfSilent();
}

void AudioSource::PushParams() {
  PushParams(Engine::Current().Find<AudioSystem>());
}

void AudioSource::PushParams(AudioSystem* system) {
  if (!system) return;
  auto push = [&](Voice& v, bool looping) {
    if (v.id == 0) return;
    const AudioVoiceParams now = ParamsFor(v, looping, system);
    if (now == v.sent) return;
    v.sent = now;
    system->output().Update(v.id, now);
  };
  if (playing_) push(main_, loop);
  for (Voice& v : oneShots_) push(v, false);
}

void AudioSource::LeaveSystemIfSilent() {
  if (playing_ || !oneShots_.empty()) return;
  if (auto* system = Engine::Current().Find<AudioSystem>()) system->Remove(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
