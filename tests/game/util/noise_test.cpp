// Noise::GetNoise against an independent computation, plus the properties the shake relies on:
// values in [0, 1] and no jumps between nearby points.
#include "game/util/noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Expected values produced by tests/game/util/simplex_reference.py, a separate Python
// transcription of standard 3D simplex noise with the same scaling, run on the float values of
// these inputs (python3 tests/game/util/simplex_reference.py prints this table).
struct Sample {
  float x, y, z;
  double expected;
};
constexpr Sample kSamples[] = {
    {0.0f, 0.0f, 0.0f, 0.500000000},    {0.5f, 0.0f, 0.0f, 0.714878601},
    {0.0f, 0.5f, 0.0f, 0.526821399},    {0.3f, 0.7f, 0.2f, 0.516604462},
    {1.25f, -2.5f, 3.75f, 0.708330260}, {-0.1f, -0.2f, -0.3f, 0.209513015},
    {12.34f, 0.0f, 0.0f, 0.455691983},  {0.0f, -567.89f, 0.0f, 0.195254776},
    {999.5f, 0.0f, 0.0f, 0.620049383},  {-1000.0f, 0.0f, 0.0f, 0.880049794},
    {3.0f, 3.0f, 3.0f, 0.500000000},    {255.9f, 256.1f, -257.3f, 0.669499160},
};

TEST(Noise, MatchesTheReferenceComputation) {
  for (const Sample& s : kSamples)
    EXPECT_NEAR(Noise::GetNoise(s.x, s.y, s.z), s.expected, 1e-6)
        << "(" << s.x << ", " << s.y << ", " << s.z << ")";
}

TEST(Noise, StaysInTheUnitRangeAndChangesSmoothly) {
  float lowest = 1.0f, highest = 0.0f, steepest = 0.0f;
  constexpr float kStep = 1e-3f;
  for (int i = 0; i < 20000; ++i) {
    // Spread over the range the shake uses, off the lattice.
    const float a = -1000.0f + i * 0.1003f;
    const float b = std::sin(i * 0.37f) * 40.0f;
    const float v = Noise::GetNoise(a, b, 0.5f * b);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    steepest = std::max(steepest, std::fabs(Noise::GetNoise(a + kStep, b, 0.5f * b) - v) / kStep);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, 1.0f);
  EXPECT_LT(lowest, 0.2f) << "the whole range should be used";
  EXPECT_GT(highest, 0.8f);
  EXPECT_LT(steepest, 10.0f) << "a jump between nearby points would make the shake jitter";
}

}  // namespace
