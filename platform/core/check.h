// One answer to a broken engine invariant (a programmer error such as re-parenting an object under
// itself): the call is refused, the fault is logged, and the game carries on. In debug builds a
// failed check also stops the program (abort, which a debugger catches) so the fault is seen where
// it happens; tests of refused calls turn the stop off with CheckStops(false).
#pragma once

#include <string>

namespace engine {

// Whether a failed check stops the program after logging: on by default in debug builds, off in
// optimised ones. Process-wide; the test fixture turns it off.
bool CheckStopsEnabled();
void CheckStops(bool enabled);

namespace detail {
void CheckFailed(const std::string& message, const char* file, int line);
}  // namespace detail

}  // namespace engine

// Refuses the call (returns from the enclosing function, with value in the _VALUE form) when
// condition is false, after logging message exactly; message is evaluated only then.
#define HL_CHECK_OR_RETURN(condition, message)                      \
  do {                                                              \
    if (!(condition)) [[unlikely]] {                                \
      ::engine::detail::CheckFailed((message), __FILE__, __LINE__); \
      return;                                                       \
    }                                                               \
  } while (false)

#define HL_CHECK_OR_RETURN_VALUE(condition, value, message)         \
  do {                                                              \
    if (!(condition)) [[unlikely]] {                                \
      ::engine::detail::CheckFailed((message), __FILE__, __LINE__); \
      return value;                                                 \
    }                                                               \
  } while (false)
