// Base64 by table: three bytes become four characters and back.
#include "platform/media/base64.h"

#include <array>

namespace engine::Base64 {
namespace {

// Encodes bytes as Base64 text and decodes it again, six bits to a character. Both directions
// gather a group in one integer and shift the pieces out. kAlphabet maps a value to its character,
// and kReverse, built from it at compile time, maps back.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeReverse() {
  std::array<std::int8_t, 256> r{};
  // -1 marks characters outside the alphabet; 0 cannot, as it is the value of 'A'.
  for (auto& v : r) v = -1;
  for (int i = 0; i < 64; ++i)
    r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return r;
}
constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Bytes 1, 2, 3 make 0x010203, which splits into 0, 16, 8, 3: "AQID".
    const std::uint32_t v =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits: the byte 1 alone gives "AQ==", and 1, 2 give "AQI=".
    std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Encode(std::string_view bytes) {
  return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t acc = 0;
  int digits = 0;   // characters of the current group of four
  int padding = 0;  // '=' seen; only more padding or whitespace may follow
  for (const char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding > 0) return std::nullopt;
    // Goes through unsigned char because a plain char may be negative and would index before the
    // table.
    const std::int8_t v = kReverse[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    if (++digits == 4) {
      out.push_back(static_cast<std::uint8_t>(acc >> 16));
      out.push_back(static_cast<std::uint8_t>(acc >> 8));
      out.push_back(static_cast<std::uint8_t>(acc));
      acc = 0;
      digits = 0;
    }
  }
  // A final group of 2 or 3 characters carries 1 or 2 bytes; 1 character carries none.
  if (digits == 1) return std::nullopt;
  // Padding may be left out, but if present it has to complete the group: "AQ" and "AQ==" pass,
  // "AQ=" does not.
  if (padding > 0 && (digits == 0 || digits + padding != 4)) return std::nullopt;
  if (digits == 2) {
    // Two characters hold 12 bits, 8 of them data: "AQ" leaves 16 in acc, and 16 >> 4 is the byte
    // 1.
    out.push_back(static_cast<std::uint8_t>(acc >> 4));
  } else if (digits == 3) {
    out.push_back(static_cast<std::uint8_t>(acc >> 10));
    out.push_back(static_cast<std::uint8_t>(acc >> 2));
  }
  return out;
}

}  // namespace engine::Base64
