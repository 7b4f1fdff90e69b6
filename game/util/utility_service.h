// Elapsed local time and keeping a point within a radius of a centre.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/math.h"

class UtilityService final {
public:
  // Seconds, with fractions, between dateTime and the current local time, whichever is later.
  static double GetAbsTimeDifference(const engine::DateTime& dateTime);

  // Pulls currentPosition back onto the circle of radius round centerPosition when it is farther
  // away; the distance counts x and y only, the pull applies to all three axes.
  static engine::Vector3 ClampRadius(const engine::Vector3& currentPosition,
                                     const engine::Vector3& centerPosition, float radius);
  // x and y as ClampRadius with radius.x; z follows the direction from the centre, scaled by
  // radius.z.
  static engine::Vector3 MoveAround(const engine::Vector3& currentPosition,
                                    const engine::Vector3& centerPosition,
                                    const engine::Vector3& radius);
};
