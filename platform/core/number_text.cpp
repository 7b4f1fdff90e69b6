// std::to_chars where the standard library has its floating-point forms; otherwise printf's
// correctly rounded digits at growing precision, checked by reading them back, then laid out the
// way to_chars lays them out. The native tests hold the second against the first.
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {
namespace {

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// Significant digits and the decimal exponent of the first: value = 0.D x 10^(exponent+1).
struct Digits {
  std::uint64_t mantissa = 0;  // exactly `count` digits
  int count = 0;
  int exponent = 0;
};

std::string Scientific(const Digits& d) {
  char text[40];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.mantissa),
                d.exponent - (d.count - 1));
  return text;
}

// The shortest digits that read back as value (positive, finite, not zero). Printf's digits at
// a precision are the nearest ones; when they miss, the neighbour on value's other side is the
// only other candidate with as few digits, and it can still hit just above a power of two,
// where the numbers that read back as value reach further up than down.
template <class T>
Digits ShortestDigits(T value) {
  const int most = std::numeric_limits<T>::max_digits10;
  for (int count = 1; count <= most; ++count) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    Digits d;
    d.count = count;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') d.mantissa = d.mantissa * 10 + static_cast<unsigned>(*p - '0');
    d.exponent = std::atoi(p + 1);
    const T nearest = ReadBack<T>(text);
    if (nearest == value) return d;

    std::uint64_t low = 1;  // 10^(count-1), the smallest mantissa of count digits
    for (int i = 1; i < count; ++i) low *= 10;
    Digits other = d;
    if (nearest < value) {
      if (++other.mantissa == low * 10) {
        other.mantissa = low;
        ++other.exponent;
      }
    } else {
      if (--other.mantissa < low) {
        if (count == 1) continue;  // no smaller one-digit number but zero
        other.mantissa = low * 10 - 1;
        --other.exponent;
      }
    }
    if (ReadBack<T>(Scientific(other).c_str()) == value) return other;
  }
  return {};  // unreachable: max_digits10 digits always read back
}

template <class T>
std::string Fallback(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";

  Digits d = ShortestDigits(std::fabs(value));
  std::string digits = std::to_string(d.mantissa);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  const int e = d.exponent;

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  scientific += exponent;

  std::string fixed;
  if (e >= count - 1) {
    // A whole number is written with all its digits, as %.0f does: 2^26 as a float is
    // "67108864", though "67108860" would read back the same.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else if (e >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
            digits.substr(static_cast<std::size_t>(e + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
  }
  // On a tie the fixed form wins.
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <class T>
std::string Shortest(T value) {
#if defined(__cpp_lib_to_chars)
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec == std::errc{}) return std::string(text, end);
#endif
  return Fallback(value);
}

}  // namespace

std::string ShortestDecimal(float value) {
  return Shortest(value);
}
std::string ShortestDecimal(double value) {
  return Shortest(value);
}

namespace detail {
std::string ShortestDecimalByPrintf(float value) {
  return Fallback(value);
}
std::string ShortestDecimalByPrintf(double value) {
  return Fallback(value);
}
}  // namespace detail

}  // namespace engine
