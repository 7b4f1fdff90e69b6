// Construction and conversion of audio clips.
#include "platform/media/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {
namespace {

// Builds audio clips from a bare length, from samples or from a render function, and answers their
// length and sample reads. The factories settle the format before filling a clip, so its channel
// count and rate can be divided by. A clip has a pending render function, no samples, or samples,
// and the length queries test for these in that order. The first sample read of a deferred clip
// runs its function and leaves an ordinary clip with samples.
constexpr int kMaxChannels = 8;
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;

// Out-of-range and non-finite values would be loud clicks (or worse) in any output.
void Clean(std::vector<float>& samples) {
  // The finite test comes first because clamp passes a NaN through; an infinity becomes 0, not
  // full scale.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

// Bad formats become mono 44.1 kHz rather than a clip with no sensible length.
void CheckFormat(const std::string& name, int& channels, int& frequency) {
  if (channels < 1 || channels > kMaxChannels) {
    Log("AudioClip '" + name + "': " + std::to_string(channels) + " channels; using 1");
    channels = 1;
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    Log("AudioClip '" + name + "': sample rate " + std::to_string(frequency) + "; using 44100");
    frequency = 44100;
  }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int channels,
                                             int frequency) {
  auto clip = std::make_shared<AudioClip>();
  CheckFormat(name, channels, frequency);
  // The negated comparison catches NaN, which fails >=, along with negative lengths; the second
  // test is for infinity.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
    Log("AudioClip '" + name + "': length " + std::to_string(seconds) + " s; using 0");
    seconds = 0.0f;
  }
  clip->name = std::move(name);
  clip->declaredLength_ = seconds;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  CheckFormat(name, channels, frequency);
  // channels is at least 1 after CheckFormat, so the remainder is defined. With 7 samples and 2
  // channels it is 1, and 6 samples (3 frames) stay.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log("AudioClip '" + name + "': " + std::to_string(samples.size()) +
        " samples do not fill whole frames of " + std::to_string(channels) + " channels; cut");
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  }
  Clean(samples);
  clip->name = std::move(name);
  clip->data_ = std::move(samples);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name,
                                                std::span<const std::int16_t> samples, int channels,
                                                int frequency) {
  std::vector<float> converted(samples.size());
  // -32768 maps to exactly -1 and 32767 to just under 1, so Clean alters nothing that comes this
  // way.
  std::transform(samples.begin(), samples.end(), converted.begin(),
                 [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
  return FromSamples(std::move(name), std::move(converted), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int frames,
                                               std::function<std::vector<float>()> render,
                                               int channels, int frequency) {
  // With no function to call or no frames to make, the clip is a silent one of length 0, so a
  // pending clip has at least one frame.
  if (!render || frames <= 0) return Silent(std::move(name), 0.0f, channels, frequency);
  auto clip = std::make_shared<AudioClip>();
  CheckFormat(name, channels, frequency);
  clip->name = std::move(name);
  clip->render_ = std::move(render);
  clip->deferredFrames_ = frames;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

void AudioClip::Render() const {
  auto render = std::move(render_);
  // A moved-from std::function is in an unspecified state, so it is set to null explicitly: data()
  // and the length queries test render_ to see whether the clip is still pending. What the
  // function captured is freed when this call returns.
  render_ = nullptr;
  std::vector<float> samples = render();
  const std::size_t expected =
      static_cast<std::size_t>(deferredFrames_) * static_cast<std::size_t>(channels_);
  // The length was promised before the samples existed; keep to it.
  if (samples.size() != expected) {
    Log("AudioClip '" + name + "': rendered " + std::to_string(samples.size()) +
        " samples instead of " + std::to_string(expected) + "; fitted");
    samples.resize(expected, 0.0f);
  }
  Clean(samples);
  data_ = std::move(samples);
}

std::span<const float> AudioClip::data() const {
  if (render_) Render();
  return data_;
}

int AudioClip::samples() const {
  if (render_) return deferredFrames_;
  // Without samples the frame count comes from the length: 0.5 s at 44100 gives 22050.
  if (data_.empty()) return static_cast<int>(std::lround(declaredLength_ * float(frequency_)));
  return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
}

float AudioClip::length() const {
  if (render_) return static_cast<float>(deferredFrames_) / static_cast<float>(frequency_);
  if (data_.empty()) return declaredLength_;
  return static_cast<float>(data_.size() / static_cast<std::size_t>(channels_)) /
         static_cast<float>(frequency_);
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
  if (render_) Render();
  std::vector<std::int16_t> out(data_.size());
  // The same scale as FromPcm16, so 16-bit samples come back unchanged.
  std::transform(data_.begin(), data_.end(), out.begin(), [](float s) {
    // Full scale 1.0 would give 32768, one too many for 16 bits, so it becomes 32767; -1.0 fits as
    // -32768.
    return static_cast<std::int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L));
  });
  return out;
}

}  // namespace engine
