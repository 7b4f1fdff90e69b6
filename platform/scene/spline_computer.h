// A track: a smooth curve through a list of points, measured by length. Percent 0 is the first
// point and 1 the last, and equal steps of percent are equal distances along the curve, so an
// object moved by a fixed percent per second moves at a fixed speed, also through bends.
//
// The curve is a centripetal Catmull-Rom spline (knot spacing by the square root of the distance
// between points): it passes through every point, never forms cusps or loops inside a segment,
// and does not overshoot between points that are far apart from their neighbours. `alpha` 0 gives
// the uniform form, 1 the chordal one. The frame of a sample has its forward along the curve and
// its up as close to the track's up (world up, or the object's up for local points) as forward
// allows.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

struct SplineSample {
  Vector3 position{0, 0, 0};
  Vector3 forward{0, 0, 1};         // unit tangent, in the direction of increasing percent
  Vector3 up{0, 1, 0};              // unit, perpendicular to forward
  Quaternion rotation{1, 0, 0, 0};  // looks along forward with up
  double percent = 0.0;

  Vector3 right() const { return glm::cross(up, forward); }
};

class SplineComputer final : public Component {
public:
  enum class Space { World, Local };  // Local: points are in this object's space

  std::vector<Vector3> points;
  Space space = Space::World;
  float alpha = 0.5f;          // 0 uniform, 0.5 centripetal, 1 chordal
  int samplesPerSegment = 32;  // resolution of the length table

  void SetPoints(std::vector<Vector3> newPoints, Space newSpace = Space::World);
  int pointCount() const { return static_cast<int>(points.size()); }
  Vector3 GetPointPosition(int index) const;  // world; the nearest end for an index out of range

  // percent is clamped to 0..1.
  SplineSample Evaluate(double percent) const;
  Vector3 EvaluatePosition(double percent) const;
  // Distance along the curve from the start.
  SplineSample EvaluateAtDistance(float distance) const;
  Vector3 PositionAtDistance(float distance) const;

  // Length of the curve between two percents (the whole curve by default).
  float CalculateLength(double fromPercent = 0.0, double toPercent = 1.0) const;
  float PercentToDistance(double percent) const;
  double DistanceToPercent(float distance) const;
  // The percent reached after moving distance along the curve (negative: backwards), clamped.
  double Travel(double fromPercent, float distance) const;
  // The percent of the curve point nearest to a world point (the first one on a tie).
  double Project(const Vector3& worldPoint) const;
  SplineSample ProjectSample(const Vector3& worldPoint) const {
    return Evaluate(Project(worldPoint));
  }

  // Rebuilds the length table now; otherwise it is rebuilt on first use after points, space,
  // alpha, resolution or (for local points) the transform changed.
  void Rebuild() const;

private:
  // One piece of the curve between two points: position = ((a t + b) t + m1) t + the first
  // point, worked out once per build rather than on every evaluation.
  struct Segment {
    Vector3 a{0, 0, 0};
    Vector3 b{0, 0, 0};
    Vector3 m1{0, 0, 0};
    bool point = false;  // its two points lie on top of each other
  };
  struct Curve {
    std::vector<Vector3> world;  // the points in world space
    std::vector<Segment> segments;
    std::vector<double> u;        // curve parameter of each table entry: segment + fraction
    std::vector<Vector3> sample;  // curve position of each table entry
    std::vector<double> length;   // distance from the start of each table entry
    // What the table was built from.
    std::vector<Vector3> points;
    Space space = Space::World;
    float alpha = -1.0f;
    int samples = 0;
    Matrix4x4 matrix{1.0f};
    bool built = false;
    // Where the last look-up landed: a follower asks for nearby distances frame after frame.
    mutable std::size_t lastEntry = 0;
  };
  // The last frame turned into a rotation: straight stretches ask for the same one again.
  struct LastLook {
    Vector3 forward{0, 0, 0};
    Vector3 up{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    bool valid = false;
  };

  const Curve& curve() const;
  static double UAtDistance(const Curve& c, double distance);
  static std::size_t EntryAt(const Curve& c, double distance);
  static Segment SegmentOf(const Curve& c, int seg);
  static void At(const Curve& c, double u, Vector3& position, Vector3& derivative);
  SplineSample SampleAt(const Curve& c, double u, double percent) const;
  static float Length(const Curve& c, double fromPercent, double toPercent);
  Vector3 TrackUp() const;

  mutable Curve curve_;
  mutable LastLook lastLook_;
  mutable bool warnedEmpty_ = false;
};

}  // namespace engine
