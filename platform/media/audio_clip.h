// An audio clip: a named sound asset with a length, a channel count, a sample rate and, when it
// was synthesised or decoded, its PCM samples (float, interleaved, -1..1). A clip without samples
// still has a length, so headless play keeps the same timing as a window would. A deferred clip
// knows its length up front and renders its samples on the first read: a headless run, which
// never reads them, never holds them. Clips are read on the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
  AudioClip() = default;

  // A clip known only by its length (no samples): for headless content and tests.
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int channels = 1,
                                           int frequency = 44100);
  // Interleaved samples; a sample count not divisible by the channel count is cut to whole frames
  // (logged), and bad channel counts or rates fall back to mono 44.1 kHz (logged).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                int channels = 1, int frequency = 44100);
  static std::shared_ptr<AudioClip> FromPcm16(std::string name,
                                              std::span<const std::int16_t> samples,
                                              int channels = 1, int frequency = 44100);
  // A clip of frames frames whose samples render() makes when they are first read, cleaned as
  // FromSamples cleans them. render must make exactly frames * channels samples.
  static std::shared_ptr<AudioClip> Deferred(std::string name, int frames,
                                             std::function<std::vector<float>()> render,
                                             int channels = 1, int frequency = 44100);

  std::string name;

  float length() const;  // seconds
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const;  // frames per channel
  bool hasData() const { return !data_.empty() || render_ != nullptr; }
  std::span<const float> data() const;
  // The samples as signed 16-bit values, for outputs that want them.
  std::vector<std::int16_t> ToPcm16() const;

private:
  void Render() const;

  // Filled by the first read of a deferred clip: reading samples does not change the clip.
  mutable std::vector<float> data_;
  mutable std::function<std::vector<float>()> render_;
  int deferredFrames_ = 0;
  float declaredLength_ = 0.0f;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
