// Rendering of synthesised tones into clip samples.
#include "platform/media/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/media/audio_clip.h"

namespace engine {
namespace {

// Turns a list of tones into the samples of one mono clip. SynthesizeSequence only counts the
// frames and stores a copy of the tones in a deferred clip; RenderSequence runs at the first read
// and appends the tones in order. Counting and rendering both take a tone's frames from Frames, so
// the promised length and the rendered one agree at the same rate.
constexpr float kTwoPi = 6.28318530718f;
constexpr float kMaxSeconds = 60.0f;  // a longer tone is surely a typo, and costly memory

// phase is the position within one cycle, from 0 up to 1, and the results lie in -1..1. Noise
// ignores it and steps its own state once per call.
float Oscillator(Waveform w, float phase, std::uint32_t& noise) {
  switch (w) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case Waveform::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw:
      return 2.0f * phase - 1.0f;
    case Waveform::Noise:
      // xorshift32: cheap, and identical on every platform.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0.0f;
}

float Seconds(const Tone& tone) {
  return std::clamp(std::isfinite(tone.seconds) ? tone.seconds : 0.0f, 0.0f, kMaxSeconds);
}

std::size_t Frames(const Tone& tone, int rate) {
  return static_cast<std::size_t>(std::lround(Seconds(tone) * float(rate)));
}

void Render(const Tone& tone, int rate, std::vector<float>& out) {
  const float seconds = Seconds(tone);
  const std::size_t frames = Frames(tone, rate);
  const float nyquist = 0.5f * float(rate);
  const float f0 = std::clamp(tone.frequency, 1.0f, nyquist);
  const float f1 = tone.endFrequency > 0.0f ? std::clamp(tone.endFrequency, 1.0f, nyquist) : f0;
  const float volume = std::clamp(tone.volume, 0.0f, 1.0f);
  // Fades longer than the tone share it out instead of overlapping.
  float attack = std::max(tone.attack, 0.0f);
  float release = std::max(tone.release, 0.0f);
  if (attack + release > seconds && attack + release > 0.0f) {
    // A 0.2 s tone with attack 0.1 and release 0.3 gets k = 0.5, so 0.05 and 0.15, which fill it
    // exactly.
    const float k = seconds / (attack + release);
    attack *= k;
    release *= k;
  }
  // xorshift cannot leave state 0, which would come out as a constant -1, so seed 0 becomes 1.
  std::uint32_t noise = tone.noiseSeed ? tone.noiseSeed : 1u;
  float phase = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = float(i) / float(rate);
    const float progress = frames > 1 ? float(i) / float(frames - 1) : 0.0f;
    // An exponential sweep sounds even across octaves.
    const float f = f0 * std::pow(f1 / f0, progress);
    float envelope = 1.0f;
    if (attack > 0.0f && t < attack) envelope = t / attack;
    if (release > 0.0f && seconds - t < release)
      envelope = std::min(envelope, std::max(seconds - t, 0.0f) / release);
    out.push_back(volume * envelope * Oscillator(tone.waveform, phase, noise));
    // Adding up the phase, rather than computing it from t, keeps the wave continuous while f
    // changes. Whole cycles are dropped so that a long tone does not lose precision.
    phase += f / float(rate);
    phase -= std::floor(phase);
  }
}

}  // namespace

std::shared_ptr<AudioClip> SynthesizeTone(std::string name, const Tone& tone, int frequency) {
  return SynthesizeSequence(std::move(name), std::span<const Tone>(&tone, 1), frequency);
}

std::shared_ptr<AudioClip> SynthesizeSequence(std::string name, std::span<const Tone> tones,
                                              int frequency) {
  if (frequency < 8000 || frequency > 96000) {
    Log("SynthesizeSequence '" + name + "': sample rate " + std::to_string(frequency) + "; using " +
        std::to_string(kSynthRate));
    frequency = kSynthRate;
  }
  // The render runs after this call, when the caller's tones may be gone (SynthesizeTone passes a
  // view of its argument), so the clip owns a copy.
  std::vector<Tone> copy(tones.begin(), tones.end());
  return AudioClip::Deferred(
      std::move(name), SequenceFrames(tones, frequency),
      [copy = std::move(copy), frequency] { return RenderSequence(copy, frequency); }, 1,
      frequency);
}

int SequenceFrames(std::span<const Tone> tones, int frequency) {
  std::size_t frames = 0;
  // Each tone is rounded on its own, as in Render: two of 2.6 frames make 3 + 3 = 6, not the 5 of
  // their sum.
  for (const Tone& tone : tones) frames += Frames(tone, frequency);
  return static_cast<int>(frames);
}

std::vector<float> RenderSequence(std::span<const Tone> tones, int frequency) {
  std::vector<float> samples;
  samples.reserve(static_cast<std::size_t>(SequenceFrames(tones, frequency)));
  for (const Tone& tone : tones) Render(tone, frequency, samples);
  return samples;
}

}  // namespace engine
