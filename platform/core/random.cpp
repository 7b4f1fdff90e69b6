/*
 * Expands a seed into four state words, advances them with each draw, and maps draws from the
 * current engine's source to ranges. An empty integer range returns without drawing, so it leaves
 * the sequence where it was.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // SplitMix advances x, so the four words differ even for seed 0 and the state cannot be all
  // zero, which would yield only zeros.
  for (auto& s : state_) s = SplitMix(x);
}

// xoshiro256**
std::uint64_t RandomSource::Next() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

double RandomSource::NextDouble() {
  // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the difference can exceed an int. Range(-2, 3) has span 5, and a draw of 13
  // gives -2 + 3 = 1.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive +
                          static_cast<std::int64_t>(Engine::Current().random().Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + static_cast<float>(Engine::Current().random().NextDouble()) *
                            (maxInclusive - minInclusive);
}

float Random::value() {
  return static_cast<float>(Engine::Current().random().NextDouble());
}

void Random::InitState(std::uint64_t seed) {
  Engine::Current().random().Seed(seed);
}

}  // namespace engine
