// Small synthesiser for the game's sounds: tones, sweeps and noise bursts with a short attack and
// release, and sequences of them, rendered into mono clips. Noise is drawn from its own seeded
// generator, so a clip comes out the same every run and draws nothing from the game's random.
// Clips render on their first read (see AudioClip::Deferred), so making one costs nothing until
// something plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/media/fwd.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Tone {
  float frequency = 440.0f;   // Hz at the start
  float endFrequency = 0.0f;  // Hz at the end; zero or less: a steady tone (no sweep)
  float seconds = 0.2f;       // the tone's length; a rest when volume is 0
  float volume = 0.5f;        // peak amplitude, 0..1
  Waveform waveform = Waveform::Sine;
  float attack = 0.005f;        // seconds of fade-in
  float release = 0.05f;        // seconds of fade-out at the end
  std::uint32_t noiseSeed = 1;  // for Waveform::Noise
};

inline constexpr int kSynthRate = 22050;

std::shared_ptr<AudioClip> SynthesizeTone(std::string name, const Tone& tone,
                                          int frequency = kSynthRate);
// The tones one after another, in one clip.
std::shared_ptr<AudioClip> SynthesizeSequence(std::string name, std::span<const Tone> tones,
                                              int frequency = kSynthRate);
// How many frames the tones make at that rate: the clip's length before it is rendered.
int SequenceFrames(std::span<const Tone> tones, int frequency = kSynthRate);
// The samples of the tones one after another (the rate as given, no fallback).
std::vector<float> RenderSequence(std::span<const Tone> tones, int frequency = kSynthRate);

}  // namespace engine
