// Decimal texts: the printf-based form, the one the browser build uses, gives exactly the text of
// std::to_chars, so the game's texts ("Matched: 0.6666667") read the same in every build.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

template <class T>
std::string ToChars(T value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  EXPECT_EQ(ec, std::errc{});
  return std::string(text, end);
}

TEST(NumberTextTest, GameTextsInBothForms) {
  struct Case {
    float value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {2.0f / 3.0f, "0.6666667"},
      {0.6f, "0.6"},
      {1.0f, "1"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {-2.5f, "-2.5"},
      {100.0f, "100"},
      {1e10f, "1e+10"},
      {123456789.0f, "123456792"},
      {0.0001f, "1e-04"},
      {0.001f, "0.001"},
      {1e-5f, "1e-05"},
      {0.1f, "0.1"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},
      {16777216.0f, "16777216"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.text;
    EXPECT_EQ(detail::ShortestDecimalByPrintf(c.value), c.text) << c.text;
  }
  EXPECT_EQ(detail::ShortestDecimalByPrintf(1.25), "1.25");
  EXPECT_EQ(detail::ShortestDecimalByPrintf(1234.5), "1234.5");
  EXPECT_EQ(detail::ShortestDecimalByPrintf(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(detail::ShortestDecimalByPrintf(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(detail::ShortestDecimalByPrintf(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// Powers of two and their neighbours are where the numbers that read back as a value reach
// further up than down, the case nearest-digit printing gets wrong.
TEST(NumberTextTest, PowersOfTwoAndNeighboursMatchToChars) {
  for (int e = -149; e <= 127; ++e) {
    const float p = std::ldexp(1.0f, e);
    for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)}) {
      if (!std::isfinite(v) || v == 0) continue;
      ASSERT_EQ(detail::ShortestDecimalByPrintf(v), ToChars(v)) << "float 2^" << e;
    }
  }
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)}) {
      if (!std::isfinite(v) || v == 0) continue;
      ASSERT_EQ(detail::ShortestDecimalByPrintf(v), ToChars(v)) << "double 2^" << e;
    }
  }
}

TEST(NumberTextTest, RandomNumbersMatchToChars) {
  std::mt19937_64 random(20261225);
  for (int i = 0; i < 50000; ++i) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) {
      ASSERT_EQ(detail::ShortestDecimalByPrintf(f), ToChars(f));
    }
    const double d = std::bit_cast<double>(random());
    if (std::isfinite(d)) {
      ASSERT_EQ(detail::ShortestDecimalByPrintf(d), ToChars(d));
    }
  }
  // Ratios of small counts and two-decimal amounts, the numbers the game prints.
  for (int n = 1; n <= 60; ++n)
    for (int k = 0; k <= n; ++k) {
      const float ratio = static_cast<float>(k) / static_cast<float>(n);
      ASSERT_EQ(detail::ShortestDecimalByPrintf(ratio), ToChars(ratio));
    }
  for (int cents = 0; cents < 100000; cents += 7) {
    const double amount = cents / 100.0;
    ASSERT_EQ(detail::ShortestDecimalByPrintf(amount), ToChars(amount));
  }
}

}  // namespace
}  // namespace engine
