// Comparing vectors in tests: each component within eps of the expected one. The failure shows
// both vectors and, where a table of cases calls it, the case's name.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace engine::testing {

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f,
                const std::string& what = {});

}  // namespace engine::testing
