// Sound through OpenAL: the window opens one device and hands each engine an OpenAlOutput, the
// audio module's output hook, which plays every voice from its clip's PCM with the voice's
// volume, pitch and looping. When no device opens (no sound card, as under a virtual display),
// one line says so and the game runs silent: every call is then accepted and does nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/audio_system.h"

namespace engine {

// The device and its context; shared by the outputs made from it.
class OpenAlDevice {
public:
  // Opens the default device, or the named one. Never null: without a device, valid() is false
  // (and "Audio: no output device; the game runs silent" was logged).
  static std::shared_ptr<OpenAlDevice> Open(const std::string& deviceName = {});
  // The same without the log line, for opening on another thread while the window is made
  // (the engine's log is the main thread's); the caller reports a missing device with
  // ReportMissing.
  static std::shared_ptr<OpenAlDevice> OpenQuietly(const std::string& deviceName = {});
  static void ReportMissing();
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  bool valid() const { return context_ != nullptr; }
  void MakeCurrent() const;

private:
  OpenAlDevice() = default;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
};

class OpenAlOutput final : public AudioOutput {
public:
  explicit OpenAlOutput(std::shared_ptr<OpenAlDevice> device);
  ~OpenAlOutput() override;

  void Start(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip, float time,
             const AudioVoiceParams& params) override;
  void Update(AudioVoiceId voice, const AudioVoiceParams& params) override;
  void Seek(AudioVoiceId voice, float time) override;
  void Stop(AudioVoiceId voice) override;
  void EndFrame() override;
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;

  bool hasDevice() const { return device_ && device_->valid(); }
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // Whether OpenAL itself reports the voice as playing (for tests; false without a device).
  bool IsSounding(AudioVoiceId voice) const;

private:
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<const AudioClip> clip;
  };
  struct Buffer {
    unsigned id = 0;
    std::weak_ptr<const AudioClip> clip;
  };
  // A voice stopped while it was sounding: silenced through the mixer's gain ramp and deleted
  // once the mixer has played on past the ramp. Cutting it at once would click.
  struct Fading {
    Voice voice;
    int fromSample = 0;                           // where it was when silenced
    std::chrono::steady_clock::time_point until;  // give up waiting for a stalled mixer
  };
  // Deletes the faded voices the mixer is done with (all of them when all is set).
  void RetireFaded(bool all);
  bool FadeDone(const Fading& f) const;
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  static void Apply(unsigned source, const AudioVoiceParams& params);

  std::shared_ptr<OpenAlDevice> device_;
  std::unordered_map<AudioVoiceId, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<Fading> fading_;
  std::uint64_t frames_ = 0;
  bool sourcesWarned_ = false;
};

}  // namespace engine
