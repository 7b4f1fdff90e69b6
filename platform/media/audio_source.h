// The AudioSource component: plays its clip (and one-shot clips over it) with a volume and a
// pitch, looping or not. Headless it keeps time without sound: a clip plays for its length
// divided by the pitch. Pitch 0 holds playback where it is (the source still counts as playing);
// a negative pitch is treated as 0, as no output can play backwards. Nothing divides by the pitch.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/media/audio_system.h"
#include "platform/media/fwd.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;  // silent, but time goes on
  // Plays the clip each time the source is enabled. Off by default: the game plays its sounds
  // through one manager that applies the sound switch, and a stray start would bypass it.
  bool playOnAwake = false;

  // From the start of the clip; a paused source resumes instead. Logged and ignored without a
  // clip or while the source is disabled or its object inactive.
  void Play();
  void Stop();     // the clip and every one-shot; time back to 0
  void Pause();    // holds the clip and the one-shots
  void UnPause();  // resumes after Pause
  // Plays a clip once over whatever the source plays, at volume x volumeScale; it does not change
  // clip or time, and Stop ends it too.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  bool isPlaying() const;  // the clip or a one-shot is sounding (not paused)
  bool isPaused() const { return paused_; }
  float time() const { return playing_ ? main_.time : 0.0f; }  // seconds into the clip
  void SetTime(float seconds);  // seeks the playing clip, clamped to it

  // One step of the clock; the AudioSystem calls it every frame while something plays.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

private:
  struct Voice {
    AudioVoiceId id = 0;
    std::shared_ptr<AudioClip> clip;
    float time = 0.0f;
    float volumeScale = 1.0f;
    std::uint64_t startFrame = 0;  // a voice started during a frame first advances in the next
    AudioVoiceParams sent;
  };

  bool CanStart(const char* operation, const AudioClip* what) const;
  float EffectivePitch() const;
  // The system is passed down (null when it is gone): a source advances every frame.
  AudioVoiceParams ParamsFor(const Voice& v, bool looping, const AudioSystem* system) const;
  void StartVoice(Voice& v, bool looping);
  void EndVoice(Voice& v);
  void PushParams();
  void PushParams(AudioSystem* system);
  void LeaveSystemIfSilent();

  Voice main_;
  bool playing_ = false;  // the clip (not the one-shots) is playing or paused
  bool paused_ = false;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
