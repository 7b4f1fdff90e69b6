// Holds the voices asked for before the real audio output arrives, then replays them into it.
#include "platform/media/pending_audio_output.h"

#include <algorithm>

namespace engine {

// Until EndFrame obtains a real output, calls only edit two lists: held voices and weak clip
// references. Afterwards each call is forwarded to real_ and the lists stay empty. The switch
// happens once, so calls made earlier in that same frame are replayed too.
PendingAudioOutput::Held* PendingAudioOutput::Find(AudioVoiceId voice) {
  auto it =
      std::find_if(held_.begin(), held_.end(), [voice](const Held& h) { return h.voice == voice; });
  return it == held_.end() ? nullptr : &*it;
}

void PendingAudioOutput::Start(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip,
                               float time, const AudioVoiceParams& params) {
  if (real_) return real_->Start(voice, std::move(clip), time, params);
  // Keeps one entry per voice, which Find relies on; a restarted voice moves to the back of the
  // replay order.
  Stop(voice);
  held_.push_back({voice, std::move(clip), time, params});
}

void PendingAudioOutput::Update(AudioVoiceId voice, const AudioVoiceParams& params) {
  if (real_) return real_->Update(voice, params);
  if (Held* h = Find(voice)) h->params = params;
}

void PendingAudioOutput::Seek(AudioVoiceId voice, float time) {
  if (real_) return real_->Seek(voice, time);
  if (Held* h = Find(voice)) h->time = time;
}

void PendingAudioOutput::Stop(AudioVoiceId voice) {
  if (real_) return real_->Stop(voice);
  std::erase_if(held_, [voice](const Held& h) { return h.voice == voice; });
}

void PendingAudioOutput::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (real_) return real_->Prepare(clip);
  // Stops dead references piling up during a long wait.
  std::erase_if(ready_, [](const auto& weak) { return weak.expired(); });
  ready_.push_back(clip);
}

void PendingAudioOutput::EndFrame() {
  if (!real_ && arrival_) {
    real_ = arrival_();
    // A null result leaves arrival_ set, so the next frame asks again.
    if (real_) HandOver();
  }
  // On the arrival frame this follows the replayed starts.
  if (real_) real_->EndFrame();
}

void PendingAudioOutput::HandOver() {
  arrival_ = nullptr;
  for (const auto& weak : ready_)
    if (auto clip = weak.lock()) real_->Prepare(clip);
  ready_.clear();
  for (Held& h : held_) real_->Start(h.voice, std::move(h.clip), h.time, h.params);
  held_.clear();
}

}  // namespace engine
