// OpenAL voices: one source per voice, one buffer per clip (uploaded on first use as 16-bit PCM,
// freed once the clip is gone), sources relative to the listener so nothing pans or fades.
#include "platform/front/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/log.h"
#include "platform/media/audio_clip.h"

namespace engine {

std::shared_ptr<OpenAlDevice> OpenAlDevice::Open(const std::string& deviceName) {
  auto d = OpenQuietly(deviceName);
  if (!d->valid()) ReportMissing();
  return d;
}

std::shared_ptr<OpenAlDevice> OpenAlDevice::OpenQuietly(const std::string& deviceName) {
  std::shared_ptr<OpenAlDevice> d(new OpenAlDevice());
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    return d;
  }
  d->device_ = device;
  d->context_ = context;
  return d;
}

void OpenAlDevice::ReportMissing() {
  Log("Audio: no output device; the game runs silent");
}

OpenAlDevice::~OpenAlDevice() {
  if (!context_) return;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlDevice::MakeCurrent() const {
  if (context_) alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
}

OpenAlOutput::OpenAlOutput(std::shared_ptr<OpenAlDevice> device) : device_(std::move(device)) {
  if (hasDevice()) device_->MakeCurrent();
}

OpenAlOutput::~OpenAlOutput() {
  if (!hasDevice()) return;
  device_->MakeCurrent();
  // Sounds still playing are faded rather than cut, which would click: the mixer ramps a gain
  // change over its next update, so give it a few of those before the voices stop.
  std::vector<AudioVoiceId> ids;
  for (auto& [id, v] : voices_) ids.push_back(id);
  for (AudioVoiceId id : ids) Stop(id);
  for (int wait = 0; wait < 30 && !fading_.empty(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    RetireFaded(false);
  }
  RetireFaded(true);
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
}

unsigned OpenAlOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || !clip->hasData() || clip->samples() == 0) return 0;
  auto [it, added] = buffers_.try_emplace(clip.get());
  Buffer& b = it->second;
  if (!added && b.clip.lock() == clip) return b.id;
  if (!added) alDeleteBuffers(1, &b.id);  // a dead clip's buffer at a reused address
  b = {};
  const int channels = clip->channels();
  if (channels != 1 && channels != 2) {
    Log("Audio: clip '" + clip->name + "' has " + std::to_string(channels) +
        " channels; only mono and stereo play");
    buffers_.erase(it);
    return 0;
  }
  const std::vector<std::int16_t> pcm = clip->ToPcm16();
  alGetError();
  alGenBuffers(1, &b.id);
  alBufferData(b.id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    Log("Audio: clip '" + clip->name + "' could not be loaded into the device");
    alDeleteBuffers(1, &b.id);
    buffers_.erase(it);
    return 0;
  }
  b.clip = clip;
  return b.id;
}

void OpenAlOutput::Apply(unsigned source, const AudioVoiceParams& p) {
  alSourcef(source, AL_GAIN, std::isfinite(p.volume) ? std::max(0.0f, p.volume) : 0.0f);
  // OpenAL needs a positive pitch; pitch 0 holds the voice, so it pauses instead.
  const bool held = p.paused || !(p.pitch > 0.0f);
  alSourcef(source, AL_PITCH, held ? 1.0f : std::min(p.pitch, 16.0f));
  alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (held && state == AL_PLAYING) alSourcePause(source);
  if (!held && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(source);
}

void OpenAlOutput::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (hasDevice()) BufferFor(clip);
}

void OpenAlOutput::Start(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip, float time,
                         const AudioVoiceParams& params) {
  Stop(voice);
  if (!hasDevice()) return;
  const unsigned buffer = BufferFor(clip);
  if (buffer == 0) return;  // a clip without samples keeps time silently
  Voice v;
  alGetError();
  alGenSources(1, &v.source);
  if (alGetError() != AL_NO_ERROR) {
    if (!sourcesWarned_) {
      sourcesWarned_ = true;
      Log("Audio: the device has no free voice; some sounds are skipped");
    }
    return;
  }
  v.clip = std::move(clip);
  alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(v.source, AL_POSITION, 0, 0, 0);
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  if (time > 0.0f && std::isfinite(time)) alSourcef(v.source, AL_SEC_OFFSET, time);
  Apply(v.source, params);
  voices_[voice] = std::move(v);
}

void OpenAlOutput::Update(AudioVoiceId voice, const AudioVoiceParams& params) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) Apply(it->second.source, params);
}

void OpenAlOutput::Seek(AudioVoiceId voice, float time) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !std::isfinite(time)) return;
  const float length = it->second.clip ? it->second.clip->length() : 0.0f;
  alSourcef(it->second.source, AL_SEC_OFFSET, std::clamp(time, 0.0f, std::max(0.0f, length)));
}

void OpenAlOutput::Stop(AudioVoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) {
    alSourcef(it->second.source, AL_GAIN, 0.0f);
    ALint offset = 0;
    alGetSourcei(it->second.source, AL_SAMPLE_OFFSET, &offset);
    fading_.push_back({std::move(it->second), offset,
                       std::chrono::steady_clock::now() + std::chrono::milliseconds(500)});
  } else {
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
  }
  voices_.erase(it);
}

bool OpenAlOutput::FadeDone(const Fading& f) const {
  ALint state = AL_STOPPED, offset = 0;
  alGetSourcei(f.voice.source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) return true;
  alGetSourcei(f.voice.source, AL_SAMPLE_OFFSET, &offset);
  // The mixer applies a gain change over its next update, well under this many samples; a
  // smaller offset means a loop came round, which is further still.
  constexpr int kPastTheRamp = 2048;
  return offset < f.fromSample || offset - f.fromSample >= kPastTheRamp ||
         std::chrono::steady_clock::now() > f.until;
}

void OpenAlOutput::RetireFaded(bool all) {
  std::erase_if(fading_, [&](Fading& f) {
    if (!all && !FadeDone(f)) return false;
    alSourceStop(f.voice.source);
    alDeleteSources(1, &f.voice.source);
    return true;
  });
}

void OpenAlOutput::EndFrame() {
  if (!hasDevice()) return;
  RetireFaded(false);
  if (++frames_ % 120 != 0) return;
  // Buffers of clips nobody holds any more; a playing voice keeps its clip alive.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

bool OpenAlOutput::IsSounding(AudioVoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace engine
