// The stand-in output while the sound device is on its way: what the engine asked for meanwhile
// reaches the real output when it arrives, voices stopped meanwhile do not, and afterwards every
// call goes straight through.
#include "platform/media/pending_audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "support/test_world.h"

namespace engine {
namespace {

class RecordingOutput final : public AudioOutput {
public:
  explicit RecordingOutput(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  void Start(AudioVoiceId id, std::shared_ptr<const AudioClip> clip, float time,
             const AudioVoiceParams& p) override {
    log_->push_back("start " + std::to_string(id) + " " + clip->name + " at " +
                    std::to_string(time) + " volume " + std::to_string(p.volume) +
                    (p.paused ? " paused" : ""));
  }
  void Update(AudioVoiceId id, const AudioVoiceParams&) override {
    log_->push_back("update " + std::to_string(id));
  }
  void Seek(AudioVoiceId id, float) override { log_->push_back("seek " + std::to_string(id)); }
  void Stop(AudioVoiceId id) override { log_->push_back("stop " + std::to_string(id)); }
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override {
    log_->push_back("prepare " + clip->name);
  }
  void EndFrame() override { log_->push_back("end"); }

private:
  std::shared_ptr<std::vector<std::string>> log_;
};

// A pending output whose real one arrives when `ready` is set.
struct Pending {
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  bool ready = false;
  int asked = 0;
  PendingAudioOutput output{[this]() -> std::unique_ptr<AudioOutput> {
    ++asked;
    if (!ready) return nullptr;
    return std::make_unique<RecordingOutput>(log);
  }};
};

AudioVoiceParams Volume(float v, bool paused = false) {
  AudioVoiceParams p;
  p.volume = v;
  p.paused = paused;
  return p;
}

TEST(PendingAudioOutputTest, VoicesAskedForMeanwhileStartWhenTheOutputArrives) {
  Pending p;
  auto music = AudioClip::Silent("music", 10.0f);
  auto click = AudioClip::Silent("click", 0.2f);
  auto gone = AudioClip::Silent("gone", 1.0f);
  p.output.Prepare(click);
  p.output.Prepare(gone);
  gone.reset();  // a clip nobody holds any more is not prepared
  p.output.Start(1, music, 0.0f, Volume(1.0f));
  p.output.Start(2, click, 0.0f, Volume(1.0f));
  p.output.Start(3, click, 0.0f, Volume(1.0f));
  p.output.Update(1, Volume(0.5f, true));        // the latest parameters count
  p.output.Seek(1, 2.0f);                        // and the latest place
  p.output.Stop(2);                              // stopped before it was heard: dropped
  p.output.Start(3, music, 1.0f, Volume(1.0f));  // a voice started again replaces itself
  p.output.Update(99, Volume(1.0f));             // unknown voices are ignored
  p.output.Seek(99, 1.0f);
  p.output.Stop(99);
  p.output.EndFrame();
  p.output.EndFrame();
  EXPECT_FALSE(p.output.arrived());
  EXPECT_EQ(p.asked, 2) << "asked at the end of each frame";
  EXPECT_TRUE(p.log->empty());

  p.ready = true;
  p.output.EndFrame();
  ASSERT_TRUE(p.output.arrived());
  EXPECT_EQ(*p.log, (std::vector<std::string>{
                        "prepare click",
                        "start 1 music at 2.000000 volume 0.500000 paused",
                        "start 3 music at 1.000000 volume 1.000000",
                        "end",
                    }));

  // From now on every call goes straight through, and the arrival is not asked again.
  p.log->clear();
  p.output.Start(4, click, 0.0f, Volume(1.0f));
  p.output.Update(4, Volume(0.2f));
  p.output.Seek(4, 0.1f);
  p.output.Stop(4);
  p.output.Prepare(music);
  p.output.EndFrame();
  EXPECT_EQ(p.asked, 3);
  EXPECT_EQ(*p.log,
            (std::vector<std::string>{"start 4 click at 0.000000 volume 1.000000", "update 4",
                                      "seek 4", "stop 4", "prepare music", "end"}));
}

class PendingAudioThroughSourcesTest : public testing::TestWorld {};

// The sources' own calls: music started before the device came plays there, a one-shot that
// ended meanwhile does not start late.
TEST_F(PendingAudioThroughSourcesTest, AudioSourcesReachTheOutputThatArrivesLater) {
  auto log = std::make_shared<std::vector<std::string>>();
  bool ready = false;
  auto& audio = Engine::Current().Get<AudioSystem>();
  audio.SetOutput(std::make_unique<PendingAudioOutput>([&]() -> std::unique_ptr<AudioOutput> {
    if (!ready) return nullptr;
    return std::make_unique<RecordingOutput>(log);
  }));
  AudioSource& source = GameObject::Create("Music").AddComponent<AudioSource>();
  source.clip = AudioClip::Silent("music", 10.0f);
  source.loop = true;
  source.Play();
  source.PlayOneShot(AudioClip::Silent("tick", 0.05f));
  Step(6);  // a tenth of a second: the tick has ended
  ready = true;
  Step();
  ASSERT_FALSE(log->empty());
  EXPECT_EQ(log->front(), "start 1 music at 0.000000 volume 1.000000");
  EXPECT_EQ(std::count(log->begin(), log->end(), "stop 2"), 0);
  EXPECT_EQ(std::count_if(log->begin(), log->end(),
                          [](const std::string& l) { return l.starts_with("start"); }),
            1);
  source.Stop();
  EXPECT_EQ(log->back(), "stop 1");
}

}  // namespace
}  // namespace engine
