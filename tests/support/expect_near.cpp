/*
 * Checks the components in one non-fatal gtest expectation, so the calling test runs on after a
 * mismatch.
 */
#include "support/expect_near.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace engine::testing {

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps,
                const std::string& what) {
  // The comparison is strictly less than eps, so an eps of 0 fails even equal vectors.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
      << (what.empty() ? "" : what + ": ") << "(" << actual.x << ", " << actual.y << ", "
      << actual.z << ") vs (" << expected.x << ", " << expected.y << ", " << expected.z
      << "), within " << eps;
}

}  // namespace engine::testing
