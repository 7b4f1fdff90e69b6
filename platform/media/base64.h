// Standard Base64 (RFC 4648 alphabet, '=' padding), used to hand PNG bytes to text-only
// interfaces such as the share plugin.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
std::string Encode(std::string_view bytes);

// Accepts padded or unpadded text and skips whitespace (line-wrapped input decodes). Any other
// character outside the alphabet, padding before the end, or a length no encoder makes gives
// nothing.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace engine::Base64
