// The one random source every draw of the game uses. Seeded from --seed, a play repeats exactly.
// The mapping to ranges is our own, so the sequence is the same with every standard library.
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
public:
  explicit RandomSource(std::uint64_t seed) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t Next();  // 64 random bits
  double NextDouble();   // [0, 1)
  std::uint64_t seed() const { return seed_; }

private:
  std::uint64_t state_[4] = {};
  std::uint64_t seed_ = 0;
};

class Random {
public:
  static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static void InitState(std::uint64_t seed);
};

}  // namespace engine
