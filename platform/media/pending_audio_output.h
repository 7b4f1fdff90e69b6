// An audio output that stands in while the real one is still on its way (a sound device opening
// after the first frame is shown): it keeps what the engine asks for and hands it over once the
// real output arrives, so sounds started in the first frames are not lost.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/media/audio_system.h"

namespace engine {

class PendingAudioOutput final : public AudioOutput {
public:
  // Asked at the end of each frame until it gives the real output; empty until then.
  using Arrival = std::function<std::unique_ptr<AudioOutput>()>;
  explicit PendingAudioOutput(Arrival arrival) : arrival_(std::move(arrival)) {}

  void Start(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip, float time,
             const AudioVoiceParams& params) override;
  void Update(AudioVoiceId voice, const AudioVoiceParams& params) override;
  void Seek(AudioVoiceId voice, float time) override;
  void Stop(AudioVoiceId voice) override;
  void EndFrame() override;
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;

  bool arrived() const { return real_ != nullptr; }
  // The real output once it arrived, else null.
  AudioOutput* real() const { return real_.get(); }

private:
  // A voice asked for before the output came: it starts there from where it was asked to start
  // (or last moved to), with its latest parameters. A voice stopped meanwhile is dropped.
  struct Held {
    AudioVoiceId voice = 0;
    std::shared_ptr<const AudioClip> clip;
    float time = 0.0f;
    AudioVoiceParams params;
  };
  Held* Find(AudioVoiceId voice);
  void HandOver();

  Arrival arrival_;
  std::unique_ptr<AudioOutput> real_;
  std::vector<Held> held_;                             // in the order they were started
  std::vector<std::weak_ptr<const AudioClip>> ready_;  // clips to prepare, unless gone by then
};

}  // namespace engine
