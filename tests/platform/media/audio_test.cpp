// Audio sources keep time headless the way a speaker would play them: a clip lasts its length
// divided by the pitch, loops go on, Stop and Pause act at once, and the output backend hears of
// every start, change and end. Also the clip helpers the game synthesises its sounds with.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_synth.h"
#include "support/test_world.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so clip ends land on frame edges

// Records what the backend is told.
class RecordingOutput final : public AudioOutput {
public:
  struct Calls {
    std::vector<std::string> log;
    AudioVoiceParams last;
  };
  explicit RecordingOutput(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
  void Start(AudioVoiceId id, std::shared_ptr<const AudioClip> clip, float,
             const AudioVoiceParams& p) override {
    calls_->log.push_back("start " + std::to_string(id) + " " + clip->name);
    calls_->last = p;
  }
  void Update(AudioVoiceId id, const AudioVoiceParams& p) override {
    calls_->log.push_back("update " + std::to_string(id));
    calls_->last = p;
  }
  void Seek(AudioVoiceId id, float) override {
    calls_->log.push_back("seek " + std::to_string(id));
  }
  void Stop(AudioVoiceId id) override { calls_->log.push_back("stop " + std::to_string(id)); }

private:
  std::shared_ptr<Calls> calls_;
};

class AudioTest : public testing::TestWorld {
protected:
  AudioSource& MakeSource(float seconds = 1.0f, const std::string& name = "select") {
    AudioSource& s = GameObject::Create("Sound").AddComponent<AudioSource>();
    s.clip = AudioClip::Silent(name, seconds);
    return s;
  }
};

TEST_F(AudioTest, AClipPlaysForItsLengthDividedByThePitch) {
  struct Case {
    float pitch;
    double seconds;
  };
  for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& s = MakeSource(1.0f);
    s.pitch = c.pitch;
    s.Play();
    RunFor(c.seconds - 2 * kFrame, kFrame);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 1.0f - 2 * kFrame * c.pitch, 1e-4f);
    Step(2, kFrame);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    Destroy(s.gameObject());
  }
}

TEST_F(AudioTest, ALoopKeepsPlayingAndStopEndsItAtOnce) {
  AudioSource& s = MakeSource(0.5f, "menuBG");
  s.loop = true;
  s.Play();
  RunFor(1.75, kFrame);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.25f, 1e-4f);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  Step(4, kFrame);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlayRestartsFromTheBeginningWhilePauseHoldsTheTime) {
  AudioSource& s = MakeSource(1.0f);
  s.Play();
  RunFor(0.5, kFrame);
  s.Play();
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  RunFor(0.25, kFrame);

  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  RunFor(2.0, kFrame);
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  s.UnPause();
  RunFor(0.25, kFrame);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
}

TEST_F(AudioTest, PitchZeroHoldsPlaybackAndANegativePitchCountsAsZero) {
  AudioSource& s = MakeSource(1.0f, "menuBG");
  s.Play();
  RunFor(0.25, kFrame);
  for (float pitch : {0.0f, -1.0f, NAN}) {
    SCOPED_TRACE(pitch);
    s.pitch = pitch;
    RunFor(3.0, kFrame);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
  }
  s.pitch = 1.0f;
  RunFor(0.75, kFrame);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, SoundRunsOnRealTimeWhileTheGameIsPaused) {
  AudioSource& s = MakeSource(1.0f);
  Time::SetTimeScale(0.0f);
  s.Play();
  RunFor(0.5, kFrame);
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
}

TEST_F(AudioTest, AOneShotPlaysOverTheClipWithoutTouchingIt) {
  AudioSource& s = MakeSource(1.0f);
  s.PlayOneShot(AudioClip::Silent("celebrate", 0.5f), 0.5f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  EXPECT_EQ(s.clip->name, "select");
  RunFor(0.5, kFrame);
  EXPECT_FALSE(s.isPlaying());

  s.Play();
  s.PlayOneShot(AudioClip::Silent("celebrate", 2.0f));
  RunFor(1.5, kFrame);
  EXPECT_TRUE(s.isPlaying());  // the clip ended, the one-shot sounds on
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, TheOutputHearsOfStartsChangesAndEnds) {
  auto calls = std::make_shared<RecordingOutput::Calls>();
  engine().Get<AudioSystem>().SetOutput(std::make_unique<RecordingOutput>(calls));
  AudioSource& s = MakeSource(0.25f, "button");
  s.volume = 0.5f;
  s.Play();
  ASSERT_EQ(calls->log, (std::vector<std::string>{"start 1 button"}));
  EXPECT_FLOAT_EQ(calls->last.volume, 0.5f);

  Step(1, kFrame);
  EXPECT_EQ(calls->log.size(), 1u);  // nothing changed, nothing sent
  s.mute = true;
  s.pitch = -2.0f;
  Step(1, kFrame);
  EXPECT_EQ(calls->log.back(), "update 1");
  EXPECT_FLOAT_EQ(calls->last.volume, 0.0f);
  EXPECT_FLOAT_EQ(calls->last.pitch, 0.0f);

  s.pitch = 1.0f;
  RunFor(0.25, kFrame);
  EXPECT_EQ(calls->log.back(), "stop 1");

  s.Play();
  s.gameObject().SetActive(false);  // deactivating the object silences it
  EXPECT_EQ(calls->log.back(), "stop 2");
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlayWithoutAClipOrOnAnInactiveObjectIsLoggedAndIgnored) {
  AudioSource& s = MakeSource();
  s.clip = nullptr;
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log().Contains("AudioSource on Sound: Play without a clip"));

  AudioSource& off = GameObject::Create("Off", nullptr, false).AddComponent<AudioSource>();
  off.clip = AudioClip::Silent("win", 1.0f);
  off.Play();
  EXPECT_FALSE(off.isPlaying());
  EXPECT_TRUE(log().Contains(
      "AudioSource on Off: Play while the source is disabled or its object inactive"));

  // Switched on, a play-on-awake source starts by itself; the default leaves it silent.
  off.playOnAwake = true;
  off.gameObject().SetActive(true);
  EXPECT_TRUE(off.isPlaying());
}

TEST_F(AudioTest, SynthesisedClipsHaveTheirLengthAndStayWithinTheirVolume) {
  Tone click{880.0f, 0.0f, 0.05f, 0.4f, Waveform::Square};
  Tone sweep{440.0f, 1760.0f, 0.3f, 0.6f, Waveform::Sine};
  Tone burst{0.0f, 0.0f, 0.2f, 0.8f, Waveform::Noise, 0.0f, 0.1f, 7};
  for (const Tone& tone : {click, sweep, burst}) {
    auto clip = SynthesizeTone("tone", tone);
    EXPECT_NEAR(clip->length(), tone.seconds, 1.0f / kSynthRate);
    EXPECT_EQ(clip->frequency(), kSynthRate);
    float peak = 0.0f;
    for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, tone.volume + 1e-6f);
    EXPECT_GT(peak, tone.volume * 0.5f);
  }
  const Tone jingle[] = {click, Tone{440.0f, 0.0f, 0.1f, 0.0f}, sweep};
  EXPECT_NEAR(SynthesizeSequence("win", jingle)->length(), 0.45f, 2.0f / kSynthRate);
  // The same noise every time: a clip does not depend on the run.
  EXPECT_TRUE(
      std::ranges::equal(SynthesizeTone("a", burst)->data(), SynthesizeTone("b", burst)->data()));
}

// A synthesised clip tells its length before its samples are rendered (headless play never
// renders them), so the length it promised must be the length it renders.
TEST_F(AudioTest, ASynthesisedClipRendersTheLengthItPromised) {
  const Tone rest{440.0f, 0.0f, 0.1f, 0.0f};
  const Tone odd{523.25f, 0.0f, 0.0333f, 0.4f, Waveform::Triangle, 0.3f, 0.3f};  // fades overlap
  const Tone sweep{1800.0f, 900.0f, 0.1f, 0.25f};
  const Tone loud{100.0f, 0.0f, 0.07f, 3.0f, Waveform::Square};  // volume above 1
  const Tone nothing{440.0f, 0.0f, 0.0f, 0.5f};
  const std::vector<std::vector<Tone>> sequences = {
      {rest}, {odd}, {sweep, rest, odd}, {loud}, {nothing}, {nothing, sweep}, {}};
  for (const auto& tones : sequences) {
    auto clip = SynthesizeSequence("seq", tones);
    const int promised = clip->samples();
    const float length = clip->length();
    EXPECT_EQ(promised, SequenceFrames(tones));
    EXPECT_EQ(clip->hasData(), promised > 0);
    EXPECT_EQ(static_cast<int>(clip->data().size()), promised);
    EXPECT_EQ(clip->samples(), promised);
    EXPECT_FLOAT_EQ(clip->length(), length);
    // The samples are the tones' own, cleaned as any clip's are.
    const auto eager = AudioClip::FromSamples("seq", RenderSequence(tones), 1, kSynthRate);
    EXPECT_TRUE(std::ranges::equal(clip->data(), eager->data()));
    EXPECT_EQ(clip->ToPcm16(), eager->ToPcm16());
  }
  EXPECT_FALSE(log().ContainsSubstring("fitted"));

  // A renderer that breaks its promise is held to it, and says so.
  auto wrong = AudioClip::Deferred("short", 4, [] { return std::vector<float>{0.5f, 9.0f}; });
  EXPECT_EQ(wrong->data().size(), 4u);
  EXPECT_FLOAT_EQ(wrong->data()[1], 1.0f);
  EXPECT_FLOAT_EQ(wrong->data()[3], 0.0f);
  EXPECT_TRUE(log().ContainsSubstring("rendered 2 samples instead of 4; fitted"));
}

TEST_F(AudioTest, ClipsFromSamplesKeepWholeFramesAndConvertPcm16) {
  auto stereo = AudioClip::FromSamples("s", {0.5f, -0.5f, 2.0f, NAN, 0.1f}, 2, 8000);
  EXPECT_EQ(stereo->samples(), 2);
  EXPECT_FLOAT_EQ(stereo->length(), 2.0f / 8000.0f);
  EXPECT_FLOAT_EQ(stereo->data()[2], 1.0f);  // clamped
  EXPECT_FLOAT_EQ(stereo->data()[3], 0.0f);  // not a number
  EXPECT_TRUE(log().ContainsSubstring("do not fill whole frames of 2 channels"));

  const std::int16_t pcm[] = {0, 16384, -32768, 32767};
  auto mono = AudioClip::FromPcm16("p", pcm, 1, 44100);
  EXPECT_FLOAT_EQ(mono->data()[1], 0.5f);
  EXPECT_FLOAT_EQ(mono->data()[2], -1.0f);
  EXPECT_EQ(mono->ToPcm16()[3], 32767);

  auto odd = AudioClip::Silent("bad", -3.0f, 0, 5);
  EXPECT_FLOAT_EQ(odd->length(), 0.0f);
  EXPECT_EQ(odd->channels(), 1);
  EXPECT_EQ(odd->frequency(), 44100);
}

}  // namespace
}  // namespace engine
