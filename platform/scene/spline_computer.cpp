// The curve and its length table. The table samples every segment evenly in the curve parameter
// and records the distance travelled; a percent becomes a distance, the distance a parameter by
// interpolating in the table, and the parameter is evaluated on the exact curve.
#include "platform/scene/spline_computer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

constexpr int kMaxSamplesPerSegment = 4096;

float KnotInterval(const Vector3& a, const Vector3& b, float alpha) {
  return std::pow(glm::dot(b - a, b - a), alpha * 0.5f);
}

bool SameBits(const Vector3& a, const Vector3& b) {
  return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// Asked twice a frame per follower: equal bits settle it at once, and only points that differ
// in bits (a zero of the other sign) need the comparison by value. Bits that are equal but not
// equal by value (NaN) would only build the very same table again.
bool SamePoints(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  if (a.size() != b.size()) return false;
  if (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0) return true;
  return a == b;
}

}  // namespace

void SplineComputer::SetPoints(std::vector<Vector3> newPoints, Space newSpace) {
  points = std::move(newPoints);
  space = newSpace;
}

Vector3 SplineComputer::GetPointPosition(int index) const {
  if (points.empty()) return transform().position();
  const Vector3& p = points[std::clamp(index, 0, pointCount() - 1)];
  return space == Space::Local ? transform().TransformPoint(p) : p;
}

const SplineComputer::Curve& SplineComputer::curve() const {
  const Curve& c = curve_;
  const bool same = c.built && c.space == space && c.alpha == alpha &&
                    c.samples == std::clamp(samplesPerSegment, 1, kMaxSamplesPerSegment) &&
                    SamePoints(c.points, points) &&
                    (space == Space::World || c.matrix == transform().localToWorldMatrix());
  if (!same) Rebuild();
  return curve_;
}

void SplineComputer::Rebuild() const {
  Curve& c = curve_;
  c.points = points;
  c.space = space;
  c.alpha = alpha;
  c.samples = std::clamp(samplesPerSegment, 1, kMaxSamplesPerSegment);
  c.matrix = space == Space::Local ? transform().localToWorldMatrix() : Matrix4x4(1.0f);
  c.built = true;
  c.lastEntry = 0;
  c.world.clear();
  c.segments.clear();
  c.u.clear();
  c.sample.clear();
  c.length.clear();
  for (const Vector3& p : points)
    c.world.push_back(space == Space::Local ? Vector3(c.matrix * Vector4(p, 1.0f)) : p);

  const int n = static_cast<int>(c.world.size());
  if (n == 0) return;
  if (n == 1) {
    c.u.push_back(0.0);
    c.sample.push_back(c.world[0]);
    c.length.push_back(0.0);
    return;
  }
  for (int seg = 0; seg < n - 1; ++seg) c.segments.push_back(SegmentOf(c, seg));
  double travelled = 0.0;
  Vector3 previous = c.world[0];
  Vector3 derivative;
  for (int seg = 0; seg < n - 1; ++seg) {
    for (int k = seg == 0 ? 0 : 1; k <= c.samples; ++k) {
      const double u = seg + double(k) / c.samples;
      Vector3 p;
      At(c, u, p, derivative);
      travelled += glm::length(p - previous);
      previous = p;
      c.u.push_back(u);
      c.sample.push_back(p);
      c.length.push_back(travelled);
    }
  }
}

SplineComputer::Segment SplineComputer::SegmentOf(const Curve& c, int seg) {
  const int n = static_cast<int>(c.world.size());
  const Vector3& p1 = c.world[seg];
  const Vector3& p2 = c.world[seg + 1];
  // Past the ends, mirror the neighbour so the end segments leave their points straight.
  const Vector3 p0 = seg > 0 ? c.world[seg - 1] : 2.0f * p1 - p2;
  const Vector3 p3 = seg + 2 < n ? c.world[seg + 2] : 2.0f * p2 - p1;

  constexpr float kEps = 1.0e-5f;
  Segment s;
  if (glm::length(p2 - p1) < kEps) {  // two points on top of each other: the segment is a point
    s.point = true;
    return s;
  }
  float d1 = KnotInterval(p1, p2, c.alpha);
  float d0 = KnotInterval(p0, p1, c.alpha);
  float d2 = KnotInterval(p2, p3, c.alpha);
  if (d1 < kEps) d1 = 1.0f;
  if (d0 < kEps) d0 = d1;
  if (d2 < kEps) d2 = d1;
  // Tangents of the non-uniform Catmull-Rom spline, scaled to the segment's parameter 0..1.
  s.m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
  const Vector3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
  s.a = 2.0f * p1 - 2.0f * p2 + s.m1 + m2;
  s.b = -3.0f * p1 + 3.0f * p2 - 2.0f * s.m1 - m2;
  return s;
}

void SplineComputer::At(const Curve& c, double u, Vector3& position, Vector3& derivative) {
  const int n = static_cast<int>(c.world.size());
  const int seg = std::clamp(static_cast<int>(std::floor(u)), 0, n - 2);
  const float t = static_cast<float>(std::clamp(u - seg, 0.0, 1.0));
  const Segment& s = c.segments[seg];
  if (s.point) {
    position = c.world[seg];
    derivative = Vector3(0.0f);
    return;
  }
  derivative = (3.0f * s.a * t + 2.0f * s.b) * t + s.m1;
  if (t == 0.0f)
    position = c.world[seg];
  else if (t == 1.0f)
    position = c.world[seg + 1];  // exact, so the end of the track is exactly the last point
  else
    position = ((s.a * t + s.b) * t + s.m1) * t + c.world[seg];
}

Vector3 SplineComputer::TrackUp() const {
  return space == Space::Local ? transform().up() : Vec3::up;
}

double SplineComputer::UAtDistance(const Curve& c, double distance) {
  if (c.u.size() < 2) return 0.0;
  const double total = c.length.back();
  if (distance >= total) return c.u.back();
  if (distance <= 0.0) return 0.0;
  const std::size_t i = EntryAt(c, distance);
  const double l0 = c.length[i];
  const double l1 = c.length[i + 1];
  const double f = l1 > l0 ? (distance - l0) / (l1 - l0) : 0.0;
  return c.u[i] + (c.u[i + 1] - c.u[i]) * f;
}

// The last table entry at or before distance (0 < distance < total), which the search by
// upper_bound gives: the remembered entry or the one after it when it still holds.
std::size_t SplineComputer::EntryAt(const Curve& c, double distance) {
  const std::size_t last = c.length.size() - 2;
  for (std::size_t i = c.lastEntry; i <= std::min(c.lastEntry + 1, last); ++i)
    if (c.length[i] <= distance && distance < c.length[i + 1]) return c.lastEntry = i;
  const auto it = std::upper_bound(c.length.begin(), c.length.end(), distance);
  return c.lastEntry =
             std::min<std::size_t>(std::max<std::ptrdiff_t>(it - c.length.begin(), 1) - 1, last);
}

SplineSample SplineComputer::SampleAt(const Curve& c, double u, double percent) const {
  SplineSample s;
  s.percent = percent;
  if (c.world.empty()) {
    if (!warnedEmpty_) {
      warnedEmpty_ = true;
      Log("SplineComputer on " + gameObject().name +
          " has no points; its track is its own position");
    }
    s.position = transform().position();
    s.forward = transform().forward();
  } else if (c.world.size() == 1) {
    s.position = c.world[0];
    s.forward = space == Space::Local ? transform().forward() : Vec3::forward;
  } else {
    Vector3 derivative;
    At(c, u, s.position, derivative);
    s.forward = Normalized(derivative);
    if (s.forward == Vec3::zero) {
      // Standing on a point that repeats: take the direction of the nearest segment with length.
      const int n = static_cast<int>(c.world.size());
      const int seg = std::clamp(static_cast<int>(std::floor(u)), 0, n - 2);
      for (int k = 0; k < n - 1 && s.forward == Vec3::zero; ++k) {
        const int after = seg + k, before = seg - k;
        if (after < n - 1) s.forward = Normalized(c.world[after + 1] - c.world[after]);
        if (s.forward == Vec3::zero && before >= 0)
          s.forward = Normalized(c.world[before + 1] - c.world[before]);
      }
      if (s.forward == Vec3::zero) s.forward = Vec3::forward;
    }
  }
  const Vector3 reference = TrackUp();
  Vector3 up = reference - s.forward * glm::dot(reference, s.forward);
  if (glm::length(up) < 1.0e-4f) up = glm::cross(s.forward, Vec3::right);  // straight up or down
  s.up = Normalized(up);
  // Compared bit for bit: a zero of the other sign may turn into a different rotation.
  if (!lastLook_.valid || !SameBits(lastLook_.forward, s.forward) || !SameBits(lastLook_.up, s.up))
    lastLook_ = {s.forward, s.up, LookRotation(s.forward, s.up), true};
  s.rotation = lastLook_.rotation;
  return s;
}

SplineSample SplineComputer::Evaluate(double percent) const {
  const double p = std::clamp(std::isfinite(percent) ? percent : 0.0, 0.0, 1.0);
  const Curve& c = curve();
  const double total = c.length.empty() ? 0.0 : c.length.back();
  return SampleAt(c, UAtDistance(c, p * total), p);
}

Vector3 SplineComputer::EvaluatePosition(double percent) const {
  return Evaluate(percent).position;
}

SplineSample SplineComputer::EvaluateAtDistance(float distance) const {
  return Evaluate(DistanceToPercent(distance));
}

Vector3 SplineComputer::PositionAtDistance(float distance) const {
  return EvaluateAtDistance(distance).position;
}

float SplineComputer::CalculateLength(double fromPercent, double toPercent) const {
  return Length(curve(), fromPercent, toPercent);
}

float SplineComputer::Length(const Curve& c, double fromPercent, double toPercent) {
  if (c.length.empty()) return 0.0f;
  const double a = std::clamp(fromPercent, 0.0, 1.0);
  const double b = std::clamp(toPercent, 0.0, 1.0);
  return static_cast<float>(std::fabs(b - a) * c.length.back());
}

float SplineComputer::PercentToDistance(double percent) const {
  return CalculateLength(0.0, percent);
}

double SplineComputer::DistanceToPercent(float distance) const {
  const float total = CalculateLength();
  if (!(total > 0.0f)) return 0.0;
  return std::clamp(double(distance) / total, 0.0, 1.0);
}

double SplineComputer::Travel(double fromPercent, float distance) const {
  const double total = CalculateLength();
  const double from = std::clamp(std::isfinite(fromPercent) ? fromPercent : 0.0, 0.0, 1.0);
  if (!std::isfinite(distance)) return from;
  if (!(total > 0.0)) return distance > 0.0f ? 1.0 : (distance < 0.0f ? 0.0 : from);
  return std::clamp((from * total + distance) / total, 0.0, 1.0);
}

double SplineComputer::Project(const Vector3& worldPoint) const {
  const Curve& c = curve();
  if (c.sample.size() < 2) return 0.0;
  double best = std::numeric_limits<double>::max();
  double bestDistance = 0.0;
  for (std::size_t i = 0; i + 1 < c.sample.size(); ++i) {
    const Vector3 a = c.sample[i];
    const Vector3 ab = c.sample[i + 1] - a;
    const float len2 = glm::dot(ab, ab);
    const float f =
        len2 > 0.0f ? std::clamp(glm::dot(worldPoint - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector3 nearest = a + ab * f;
    const double d2 = glm::dot(worldPoint - nearest, worldPoint - nearest);
    if (d2 < best) {
      best = d2;
      bestDistance = c.length[i] + (c.length[i + 1] - c.length[i]) * f;
    }
  }
  const double total = c.length.back();
  return total > 0.0 ? std::clamp(bestDistance / total, 0.0, 1.0) : 0.0;
}

}  // namespace engine
