// The sound a player hears, recorded: the audio library writes its mixed output to a file while
// the autopilot plays a level in a window, and the recording is searched for clicks, the sudden
// full-band jumps heard where a sound starts, stops or loops off a zero crossing. Runs in a
// process of its own, since the library reads its configuration once, when first opened.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "app/autopilot.h"
#include "app/session.h"
#include "game/flow/global_data.h"
#include "platform/core/core.h"
#include "platform/front/window.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace {

struct Recording {
  int rate = 0;
  std::vector<float> left;  // the first channel, -1 .. 1
};

std::uint32_t U32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
std::uint16_t U16(const std::vector<char>& b, std::size_t at) {
  std::uint16_t v = 0;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// A RIFF wave of 16-bit integer or 32-bit float samples (plain or extensible header).
Recording ReadWave(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> b{std::istreambuf_iterator<char>(in), {}};
  Recording r;
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return r;
  int channels = 0, bits = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      channels = U16(b, body + 2);
      r.rate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0 && channels > 0) {
      const std::size_t bytes = std::min<std::size_t>(size, b.size() - body);
      const std::size_t frame = static_cast<std::size_t>(channels * bits / 8);
      for (std::size_t f = 0; f + frame <= bytes; f += frame) {
        if (bits == 32) {
          float v = 0;
          std::memcpy(&v, b.data() + body + f, 4);
          r.left.push_back(v);
        } else if (bits == 16) {
          std::int16_t v = 0;
          std::memcpy(&v, b.data() + body + f, 2);
          r.left.push_back(static_cast<float>(v) / 32768.0f);
        }
      }
    }
    at = body + size + (size & 1u);
  }
  return r;
}

TEST(SoundRecording, APlayedLevelSoundsWithoutAClick) {
  engine::testing::TempFolder data;
  const auto wave = data.path() / "out.wav";
  const auto config = data.path() / "alsoft.conf";
  std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", config.string().c_str(), 1);

  engine::ResetProcessStatics();
  {
    SessionConfig sessionConfig;
    sessionConfig.dataFolder = data.path() / "save";
    sessionConfig.seed = 5;
    Session session(std::move(sessionConfig));
    engine::WindowOptions options;
    options.visible = false;
    options.vsync = false;
    auto window = engine::Window::Open(options);
    ASSERT_TRUE(window);
    engine::Scripted();
    Autopilot pilot(AutopilotPolicy::Perfect);
    // Twice as fast as real time: the mixer writes the file at its own pace, so the game's
    // sounds still start and stop as they would, only closer together.
    const auto frame = std::chrono::microseconds(1000000 / 120);
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < 60 * 40 && pilot.reports().empty(); ++i) {
      pilot.Step();
      session.Tick(1.0 / 60);
      next += frame;
      std::this_thread::sleep_until(next);
    }
    ASSERT_FALSE(pilot.reports().empty()) << "the autopilot did not finish the level";
    // Let the result screen's sounds ring out before the window closes.
    for (int i = 0; i < 60; ++i) {
      session.Tick(1.0 / 60);
      next += frame;
      std::this_thread::sleep_until(next);
    }
    window.reset();
  }
  engine::ResetProcessStatics();

  const Recording r = ReadWave(wave);
  ASSERT_GT(r.rate, 0) << "no recording at " << wave;
  ASSERT_GT(r.left.size(), static_cast<std::size_t>(r.rate) * 4) << "the recording is too short";
  float peak = 0.0f;
  for (float v : r.left) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.05f) << "the level made no sound";

  // A smooth tone bends gently from one sample to the next: even a 2.6 kHz sine at half scale
  // changes its slope by under 0.1 a sample. A click is a jump far steeper than any tone.
  constexpr float kClick = 0.1f;
  int clicks = 0;
  std::string where;
  for (std::size_t i = 2; i < r.left.size(); ++i) {
    const float bend = std::abs(r.left[i] - 2.0f * r.left[i - 1] + r.left[i - 2]);
    if (bend > kClick) {
      if (clicks < 5) where += " " + std::to_string(static_cast<double>(i) / r.rate) + " s";
      ++clicks;
      i += static_cast<std::size_t>(r.rate / 50);  // count one click once
    }
  }
  EXPECT_EQ(clicks, 0) << "clicks at" << where;
}

}  // namespace
