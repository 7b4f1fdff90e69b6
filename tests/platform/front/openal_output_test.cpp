// Sound through OpenAL. The suite uses OpenAL Soft's null device (no sound card on a virtual
// display) unless the environment picks another, so voices really play in the library; a device
// that cannot open leaves the game silent with one log line.
#include "platform/front/openal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/core/process_static.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_synth.h"
#include "platform/media/pending_audio_output.h"
#include "support/test_world.h"
#include "window_world.h"

namespace engine {
namespace {

// Before any OpenAL call of the process: the null device stands in for a sound card.
const bool kNullDevice = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();

int CountLines(const LogCapture& log, const std::string& line) {
  return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
}

class OpenAlOutputTest : public testing::TestWorld {};

TEST_F(OpenAlOutputTest, VoicesPlayPauseAndStopOnTheDevice) {
  ASSERT_TRUE(kNullDevice);
  auto device = OpenAlDevice::Open();
  ASSERT_TRUE(device->valid()) << "the null device should open";
  OpenAlOutput output(device);
  auto clip = SynthesizeTone("Beep", Tone{.seconds = 2.0f});
  AudioVoiceParams params;
  output.Start(1, clip, 0.0f, params);
  EXPECT_TRUE(output.IsSounding(1));
  params.paused = true;
  output.Update(1, params);
  EXPECT_FALSE(output.IsSounding(1));
  params.paused = false;
  params.pitch = 0.0f;  // holds the voice where it is
  output.Update(1, params);
  EXPECT_FALSE(output.IsSounding(1));
  params.pitch = 1.5f;
  output.Update(1, params);
  EXPECT_TRUE(output.IsSounding(1));
  output.Seek(1, 0.5f);
  output.Stop(1);
  EXPECT_EQ(output.voiceCount(), 0);
  // Clips without samples keep time silently; unknown voices are ignored.
  output.Start(2, AudioClip::Silent("Quiet", 1.0f), 0.0f, params);
  EXPECT_EQ(output.voiceCount(), 0);
  output.Update(99, params);
  output.Stop(99);
}

TEST_F(OpenAlOutputTest, SourcesReachTheDeviceThroughTheWindow) {
  WindowOptions options;
  options.fitToMonitor = false;
  auto window = Window::Open(options);
  ASSERT_NE(window, nullptr);
  GameObject& go = GameObject::Create("Music");
  auto& source = go.AddComponent<AudioSource>();
  source.clip = SynthesizeTone("Beep", Tone{.seconds = 0.5f});
  source.Play();
  auto& output = dynamic_cast<OpenAlOutput&>(Engine::Current().Get<AudioSystem>().output());
  EXPECT_TRUE(output.hasDevice());
  EXPECT_EQ(output.voiceCount(), 1);
  source.Stop();
  EXPECT_EQ(output.voiceCount(), 0);
}

TEST_F(OpenAlOutputTest, NoDeviceLogsOnceAndTheGameRunsSilent) {
  WindowOptions options;
  options.fitToMonitor = false;
  options.audioDevice = "hangerline-no-such-device";
  auto window = Window::Open(options);
  ASSERT_NE(window, nullptr);
  GameObject& go = GameObject::Create("Music");
  auto& source = go.AddComponent<AudioSource>();
  source.clip = SynthesizeTone("Beep", Tone{.seconds = 0.25f});
  source.Play();
  source.PlayOneShot(source.clip);
  EXPECT_TRUE(source.isPlaying());
  Step(30);  // half a second: the clock still ends the clip
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  Step(5);
  EXPECT_EQ(CountLines(log(), "Audio: no output device; the game runs silent"), 1);
}

// A game started beside the window gets its sound device once its first frame is shown; what
// it started to play before then sounds on the device when it comes.
TEST(OpenAlLateDeviceTest, SoundsStartedBeforeTheDeviceOpensPlayOnItWhenItComes) {
  ASSERT_TRUE(kNullDevice);
  testing::TempFolder data;
  std::unique_ptr<Engine> engine;
  AudioSource* music = nullptr;
  WindowOptions options;
  options.vsync = false;
  options.fitToMonitor = false;
  auto window = Window::Open(options, [&](WindowStart& start) {
    EngineConfig config;
    config.dataFolder = data.path();
    config.persistentPrefs = false;
    engine = std::make_unique<Engine>(std::move(config));
    start.Join(*engine);
    music = &GameObject::Create("Music").AddComponent<AudioSource>();
    music->clip = SynthesizeTone("Beep", Tone{.seconds = 2.0f});
    music->loop = true;
    music->Play();
    start.TickUntilLoaded(*engine, {}, 1.0 / 60.0);
    return true;
  });
  ASSERT_NE(window, nullptr);
  auto* pending = dynamic_cast<PendingAudioOutput*>(&engine->Get<AudioSystem>().output());
  ASSERT_NE(pending, nullptr) << "no device before the first frame is shown";
  EXPECT_FALSE(pending->arrived());
  // The device opens on another thread; give it up to a few seconds of frames.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  RunWindowLoop(*engine, *window, [&](int) {
    return !pending->arrived() && std::chrono::steady_clock::now() < until;
  });
  ASSERT_TRUE(pending->arrived());
  auto* device = dynamic_cast<OpenAlOutput*>(pending->real());
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->hasDevice());
  EXPECT_EQ(device->voiceCount(), 1);
  music->Stop();
  EXPECT_EQ(device->voiceCount(), 0);
  window.reset();
  engine.reset();
  ResetProcessStatics();
}

}  // namespace
}  // namespace engine
