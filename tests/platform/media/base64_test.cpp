// Base64: the standard vectors, byte-exact round trips, and refusal of text no encoder makes.
#include "platform/media/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Runs Base64::Encode and Base64::Decode on fixed pairs, generated bytes and malformed text.
// Decode returns an optional, so refused text gives no value, while empty text decodes to an empty
// vector. This helper turns the decoded bytes into a string to compare with literals.
std::string AsString(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(Base64Test, KnownVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded) << plain;
    const auto decoded = Base64::Decode(encoded);
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(AsString(*decoded), plain);
  }
}

TEST(Base64Test, RoundTripsEveryByteValueAndLength) {
  // A fixed seed gives the same bytes on every run, so a failing length can be reproduced.
  std::mt19937 rng(7);
  for (std::size_t length = 0; length < 70; ++length) {
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    const std::string text = Base64::Encode(bytes);
    // Each started group of three bytes becomes four characters: 4 bytes give 6 / 3 * 4 = 8, and 0
    // bytes give 0.
    EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
    EXPECT_EQ(Base64::Decode(text), bytes) << "length " << length;
  }
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const std::string text = Base64::Encode(all);
  EXPECT_EQ(
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      std::string::npos);
  EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, AcceptsWrappedAndUnpaddedText) {
  EXPECT_EQ(AsString(*Base64::Decode("Zm9v\r\nYmFy\n")), "foobar");
  EXPECT_EQ(AsString(*Base64::Decode("Zm9vYg")), "foob");
  EXPECT_EQ(AsString(*Base64::Decode("Zm9vYmE")), "fooba");
  EXPECT_EQ(AsString(*Base64::Decode("Zg= =")), "f");
}

TEST(Base64Test, RefusesMalformedText) {
  // "Z" and "Zm9vY" leave one character over, whose 6 bits cannot fill a byte.
  for (const char* bad : {"Zm9v!", "Z", "Zm9vY", "Zg=x", "=Zg=", "Zg===", "Zm9v=", "Zm-v", "Zm_v"})
    EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
}  // namespace engine
