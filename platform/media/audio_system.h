// The audio module: keeps the clock of every playing AudioSource and tells an AudioOutput what to
// play. Headless the output is the null one and sources keep time without sound; the window hands
// in its own output. Sound runs on real time, like a speaker: it goes on while the game's time
// scale is 0 (a paused game still has its music).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/live_list.h"
#include "platform/media/fwd.h"

namespace engine {

using AudioVoiceId = std::uint32_t;  // one playing sound: a source's clip or one of its one-shots

struct AudioVoiceParams {
  float volume = 1.0f;  // final gain: source volume x one-shot scale x master; 0 when muted
  float pitch = 1.0f;   // playback rate, never negative; 0 holds the voice where it is
  bool loop = false;
  bool paused = false;
  friend bool operator==(const AudioVoiceParams&, const AudioVoiceParams&) = default;
};

// What a sound backend implements. Calls come from the frame loop (main thread) only. The engine's
// clock decides when a voice ends: a backend plays until told to Stop.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  virtual void Start(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip, float time,
                     const AudioVoiceParams& params) = 0;
  virtual void Update(AudioVoiceId voice, const AudioVoiceParams& params) = 0;  // on a change
  virtual void Seek(AudioVoiceId voice, float time) = 0;
  virtual void Stop(AudioVoiceId voice) = 0;
  virtual void EndFrame() {}  // after all of a frame's calls
  // A clip that a scene just built may play: a backend may load it now, behind the loading
  // screen, so its first play costs the frame nothing. Headless there is nothing to load.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
};

class NullAudioOutput final : public AudioOutput {
public:
  void Start(AudioVoiceId, std::shared_ptr<const AudioClip>, float,
             const AudioVoiceParams&) override {}
  void Update(AudioVoiceId, const AudioVoiceParams&) override {}
  void Seek(AudioVoiceId, float) override {}
  void Stop(AudioVoiceId) override {}
};

class AudioSystem final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Audio;
  AudioSystem();
  ~AudioSystem() override;

  float volume = 1.0f;  // master gain over every source
  bool pause = false;   // holds every voice (e.g. while the window is in the background)

  void Advance(float deltaTime, float unscaledDeltaTime) override;

  // Null puts the null output back. Voices already playing carry on in the clock; the new output
  // hears of them from their next Play.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& output() { return *output_; }
  void Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (clip) output_->Prepare(clip);
  }

  // --- for AudioSource ---
  AudioVoiceId NextVoiceId() { return ++lastVoice_; }
  void Add(AudioSource& s) { sources_.Add(s); }
  void Remove(AudioSource& s) { sources_.Remove(s); }
  std::size_t activeSourceCount() const { return sources_.size(); }

private:
  std::unique_ptr<AudioOutput> output_;
  LiveList<AudioSource> sources_;
  AudioVoiceId lastVoice_ = 0;
};

}  // namespace engine
