// The per-frame clock walk over playing audio sources.
#include "platform/media/audio_system.h"

#include "platform/media/audio_source.h"

namespace engine {

// Starts with the null output, so there is one to call from the beginning, and each frame advances
// the playing sources on unscaled time.
AudioSystem::AudioSystem() : output_(std::make_unique<NullAudioOutput>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

void AudioSystem::Advance(float /*deltaTime*/, float unscaledDeltaTime) {
  // A source whose last voice ends removes itself during this walk, so sources_ has to bear
  // removal while it iterates.
  sources_.ForEach([unscaledDeltaTime](AudioSource& s) { s.Advance(unscaledDeltaTime); });
  output_->EndFrame();
}

}  // namespace engine
