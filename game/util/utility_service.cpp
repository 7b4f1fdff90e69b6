// The local time comes from the engine's clock, so tests can set it.
#include "game/util/utility_service.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/application.h"

// Measures the gap between two clock times and confines points around a centre; MoveAround takes x
// and y from ClampRadius and then sets its own z.
double UtilityService::GetAbsTimeDifference(const engine::DateTime& dateTime) {
  const long long ms = engine::Application::LocalNow().ToMilliseconds() - dateTime.ToMilliseconds();
  return static_cast<double>(std::llabs(ms)) / 1000.0;
}

engine::Vector3 UtilityService::ClampRadius(const engine::Vector3& currentPosition,
                                            const engine::Vector3& centerPosition, float radius) {
  const engine::Vector3 offset = currentPosition - centerPosition;
  const float d = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // An offset of (6, 8, 5) with radius 5 has d = 10, so it is halved to (3, 4, 2.5).
  if (d > radius) return centerPosition + offset * (radius / d);
  return currentPosition;
}

engine::Vector3 UtilityService::MoveAround(const engine::Vector3& currentPosition,
                                           const engine::Vector3& centerPosition,
                                           const engine::Vector3& radius) {
  engine::Vector3 p = ClampRadius(currentPosition, centerPosition, radius.x);
  // Replaces the z that ClampRadius returned, using the unclamped offset: (3, 0, 4) with radius.z
  // 10 puts z 8 above the centre.
  p.z = centerPosition.z + radius.z * engine::Normalized(currentPosition - centerPosition).z;
  return p;
}
