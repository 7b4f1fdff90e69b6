// Decimal texts of floating-point numbers: the shortest text that reads back as the same number,
// "0.6666667" for 2/3 as a float, "0.6" for 0.6f, "1" for 1.0, "1e+10" for 1e10; the fixed form
// unless the scientific one is shorter. Every build gives the same text for the same number.
#pragma once

#include <string>

namespace engine {

std::string ShortestDecimal(float value);
std::string ShortestDecimal(double value);

namespace detail {
// The same texts made without std::to_chars, for standard libraries that lack its floating-point
// forms: the fewest significant digits printf needs for the number to read back unchanged.
std::string ShortestDecimalByPrintf(float value);
std::string ShortestDecimalByPrintf(double value);
}  // namespace detail

}  // namespace engine
