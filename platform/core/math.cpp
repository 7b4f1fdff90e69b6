/*
 * Scalar, vector, colour and rotation helpers, written as free functions that keep no state: the
 * velocity passed to SmoothDamp is the only value carried from call to call, and it belongs to the
 * caller. The angle helpers rest on Repeat, and RotateTowards on Angle. Angles come in and go out
 * in degrees and become radians only around the trigonometric calls.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace Mathf {
float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
  // Equal bounds would divide by zero, so they give 0.
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// A negative maxDelta moves away from target, with no limit.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
  // floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
  // catches rounding that lands just outside the range. length must not be zero.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 5 stays 5 in the doubled range and folds back to 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}
bool Approximately(float a, float b) {
  // The tolerance is relative for large values and never drops below 1e-6, so numbers near zero
  // can still match.
  return std::fabs(b - a) < std::max(1.0e-6f * std::max(std::fabs(a), std::fabs(b)), 1.0e-6f);
}
int RoundToInt(float v) {
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}
int FloorToInt(float v) {
  return static_cast<int>(std::floor(v));
}
int CeilToInt(float v) {
  return static_cast<int>(std::ceil(v));
}
float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0.0f) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  // When the distance was clamped, the spring aims at this nearer point instead of target, which
  // limits the speed.
  const float goal = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = goal + (change + temp) * decay;
  // Never overshoot the original target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    // output equals target by now, so this sets the velocity to zero.
    velocity = (output - target) / deltaTime;
  }
  return output;
}
}  // namespace Mathf

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0.0f) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float len = glm::length(change);
  // Scales the whole vector, so limiting the speed keeps the direction.
  if (len > maxChange && len > 0.0f) change *= maxChange / len;
  const Vector3 goal = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = goal + (change + temp) * decay;
  // A positive dot product means the step went past target as seen from current.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  return output;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}
Color Lerp(const Color& a, const Color& b, float t) {
  return a + (b - a) * Mathf::Clamp01(t);
}
float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}
float Magnitude(const Vector3& v) {
  return glm::length(v);
}
Vector3 Normalized(const Vector3& v) {
  const float len = glm::length(v);
  // Very short vectors count as zero, because dividing by their length would magnify rounding
  // noise.
  return len > 1.0e-5f ? v / len : Vec3::zero;
}
float AngleBetween(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1.0e-15f) return 0.0f;
  // Rounding can push the cosine slightly beyond 1, where acos returns NaN.
  return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, Normalized(axis));
}

// Yaw(y) * pitch(x) * roll(z), multiplied out from the three half-angle quaternions.
Quaternion Euler(float x, float y, float z) {
  const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f,
              hz = z * Mathf::Deg2Rad * 0.5f;
  const float cx = std::cos(hx), sx = std::sin(hx);
  const float cy = std::cos(hy), sy = std::sin(hy);
  const float cz = std::cos(hz), sz = std::sin(hz);
  return Quaternion(cy * cx * cz + sy * sx * sz,   // w
                    cz * cy * sx + cx * sy * sz,   // x
                    cz * cx * sy - cy * sx * sz,   // y
                    cy * cx * sz - sy * sx * cz);  // z
}
Quaternion Euler(const Vector3& d) {
  return Euler(d.x, d.y, d.z);
}

Vector3 EulerAngles(const Quaternion& q) {
  const Vector3 f = q * Vec3::forward;
  const Vector3 u = q * Vec3::up;
  const Vector3 r = q * Vec3::right;
  const float x = std::asin(Mathf::Clamp(-f.y, -1.0f, 1.0f));
  float y, z;
  // Near the poles forward has almost no horizontal part, so yaw and roll can't be told apart.
  if (std::fabs(f.y) < 0.9999f) {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  } else {  // looking straight up or down: fold the roll into the yaw
    z = 0.0f;
    y = std::atan2(-r.z, r.x);
  }
  auto wrap = [](float radians) {
    float d = radians * Mathf::Rad2Deg;
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Keeps results below 360 when a tiny negative angle wraps to almost a full turn.
    if (d >= 359.9999f) d = 0.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Normalized(forward);
  if (z == Vec3::zero) return IdentityRotation();
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < 1.0e-6f) x = glm::cross(Vec3::forward, z);  // forward parallel to up
  x = Normalized(x);
  // z and x are perpendicular unit vectors, so y needs no normalising; up only steers the roll and
  // need not be perpendicular to forward.
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. Above the threshold, rotations less
  // than about 0.16 degrees apart report 0.
  const float d = std::fabs(glm::dot(a, b));
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Avoids dividing by zero below and finishes the turn exactly on to. Otherwise 30 of 90 degrees
  // gives a fraction of 1/3.
  if (angle == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Color ColorFromHex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          alpha};
}

}  // namespace engine
