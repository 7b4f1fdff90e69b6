// Tracks and the track follower: the curve passes through its points and is measured by length,
// the follower keeps its speed through bends, faces along the track, pauses, and raises the end
// of the track once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/core.h"
#include "platform/scene/spline_computer.h"
#include "platform/scene/spline_follower.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Builds small worlds holding a track and sometimes a rider, then compares what they report with
// geometry that can be worked out by hand or with the curve itself. The earlier tests query the
// track directly and need no frames. The later ones advance the world with Step or RunFor and read
// the rider's transform, percent and events. Percent runs from 0 to 1 by distance along the track,
// and both halves of the tests lean on that.
constexpr float kPi = 3.14159265f;

// The tolerance applies to each axis apart, so the distance between the two points may reach about
// 1.7 times it. EXPECT rather than ASSERT lets one failure show all three axes.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A road with a gentle start, two opposite bends of different tightness, a climb and unevenly
// spaced points.
std::vector<Vector3> WindingRoad() {
  // Neighbouring points lie between about 5.7 and 12.1 apart, some 58 in all along the straight
  // lines. Equal steps of a per-segment parameter would therefore give clearly unequal distances.
  return {{0, 0, 0},   {0, 0, 10},  {3, 0, 16},    {10, 0, 18},
          {14, 1, 22}, {13, 2, 30}, {6, 2, 34.5f}, {0, 2, 45}};
}

// Gives steps + 1 points on the ground, from the origin round the centre (radius, 0, 0) to (2 *
// radius, 0, 0), setting off towards +z. With radius 10 and 12 steps the points are 15 degrees
// apart and the seventh is (10, 0, 10).
std::vector<Vector3> HalfCircle(float radius, int steps) {
  std::vector<Vector3> p;
  for (int i = 0; i <= steps; ++i) {
    const float a = kPi * i / steps;
    p.push_back({radius - radius * std::cos(a), 0, radius * std::sin(a)});
  }
  return p;
}

// The objects belong to the test world, so the helpers hand out plain references. These hold until
// the test destroys the object.
class SplineTest : public testing::TestWorld {
protected:
  SplineComputer& Track(std::vector<Vector3> points,
                        SplineComputer::Space space = SplineComputer::Space::World) {
    auto& s = GameObject::Create("Track").AddComponent<SplineComputer>();
    s.SetPoints(std::move(points), space);
    return s;
  }
  // The rider is never told to play: the tests rely on it running from percent 0 as soon as frames
  // pass.
  SplineFollower& Rider(SplineComputer& track, float speed) {
    auto& f = GameObject::Create("Rider").AddComponent<SplineFollower>();
    f.followSpeed = speed;
    f.SetSpline(&track);
    return f;
  }
};

TEST_F(SplineTest, CurvePassesThroughEveryPointAndEndsExactlyOnTheLast) {
  SplineComputer& s = Track(WindingRoad());
  // The ends are compared exactly, because a finished rider is later expected to stand precisely
  // on the last point. Inner points go through the search in Project and so get a tolerance.
  EXPECT_EQ(s.Evaluate(0.0).position, s.points.front());
  EXPECT_EQ(s.Evaluate(1.0).position, s.points.back());
  EXPECT_EQ(s.Evaluate(7.0).position, s.points.back());  // clamped
  for (const Vector3& p : s.points) {
    const double at = s.Project(p);
    ExpectVec(s.EvaluatePosition(at), p, 1e-3f);
  }
}

TEST_F(SplineTest, LengthIsTheArcLength) {
  EXPECT_NEAR(Track({{0, 0, 0}, {0, 0, 10}}).CalculateLength(), 10.0f, 1e-4f);
  EXPECT_NEAR(Track({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}}).CalculateLength(), 10.0f, 1e-3f);
  SplineComputer& circle = Track(HalfCircle(10, 12));
  // The tolerance is tight enough to tell the curve from its chords: twelve chords of a half
  // circle of radius 10 add up to about 31.33, the arc is 31.42, and only 0.063 is allowed.
  EXPECT_NEAR(circle.CalculateLength(), kPi * 10, kPi * 10 * 0.002f);
  EXPECT_NEAR(circle.CalculateLength(0.25, 0.75), kPi * 5, kPi * 5 * 0.002f);
  EXPECT_NEAR(circle.PercentToDistance(0.5), circle.CalculateLength() / 2, 1e-4f);
  // Distance to percent must undo percent to distance, so a quarter of the length gives 0.25.
  EXPECT_NEAR(circle.DistanceToPercent(circle.CalculateLength() / 4), 0.25, 1e-6);
}

TEST_F(SplineTest, EqualStepsOfPercentAreEqualDistancesThroughTheBends) {
  SplineComputer& s = Track(WindingRoad());
  const int steps = 500;
  const float expected = s.CalculateLength() / steps;
  Vector3 previous = s.EvaluatePosition(0.0);
  float shortest = 1e9f, longest = 0;
  for (int i = 1; i <= steps; ++i) {
    const Vector3 p = s.EvaluatePosition(double(i) / steps);
    const float d = Distance(previous, p);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
    previous = p;
  }
  // Checking the extremes instead of the average matters: steps that are too long in one bend and
  // too short in the next would still average out right.
  EXPECT_GT(shortest, expected * 0.99f);
  EXPECT_LT(longest, expected * 1.01f);
}

TEST_F(SplineTest, SampleFrameLooksAlongTheCurveWithUpKeptUp) {
  SplineComputer& s = Track(WindingRoad());
  for (double p = 0.0; p <= 1.0; p += 0.05) {
    SCOPED_TRACE(p);
    const SplineSample sample = s.Evaluate(p);
    // The expected direction comes from positions just ahead and behind, independent of the
    // sample's own forward. At either end the clamp leaves a one-sided difference.
    const Vector3 ahead = s.EvaluatePosition(std::min(1.0, p + 1e-3));
    const Vector3 behind = s.EvaluatePosition(std::max(0.0, p - 1e-3));
    ExpectVec(sample.forward, Normalized(ahead - behind), 2e-3f);
    EXPECT_NEAR(glm::length(sample.forward), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(sample.forward, sample.up), 0.0f, 1e-5f);
    // The road climbs gently, so up may lean at most about 26 degrees from the vertical. A frame
    // that rolled over in one of the bends would fail here.
    EXPECT_GT(sample.up.y, 0.9f);
    ExpectVec(sample.rotation * Vec3::forward, sample.forward, 1e-4f);
    ExpectVec(sample.rotation * Vec3::up, sample.up, 1e-4f);
    ExpectVec(sample.right(), sample.rotation * Vec3::right, 1e-4f);
  }
}

TEST_F(SplineTest, ProjectFindsTheNearestPercent) {
  SplineComputer& s = Track(WindingRoad());
  for (double p : {0.0, 0.13, 0.37, 0.5, 0.81, 1.0}) {
    SCOPED_TRACE(p);
    const SplineSample sample = s.Evaluate(p);
    EXPECT_NEAR(s.Project(sample.position), p, 1e-4);
    // The offset is square to the track, so the nearest point stays the same as long as the bend
    // is wider than the offset. The looser tolerance allows for the search from a distance.
    EXPECT_NEAR(s.Project(sample.position + sample.right() * 1.5f + sample.up * 0.5f), p, 2e-3);
  }
  EXPECT_EQ(s.Project({-50, 0, -50}), 0.0);  // beyond the start
}

TEST_F(SplineTest, LocalPointsFollowTheirObject) {
  SplineComputer& s = Track({{0, 0, 0}, {0, 0, 5}, {5, 0, 10}}, SplineComputer::Space::Local);
  const float length = s.CalculateLength();
  const Vector3 end = s.EvaluatePosition(1.0);
  // Only the transform changes here, with no call to SetPoints, so the track has to pick up the
  // move, the turn and later the scale by itself.
  s.transform().SetPosition({100, 0, 0});
  s.transform().SetRotation(Euler(0, 90, 0));
  ExpectVec(s.EvaluatePosition(0.0), {100, 0, 0}, 1e-4f);
  // The quarter turn takes +z to +x. The old end was read with the object at the origin, so
  // turning it and adding the new position gives the new end.
  ExpectVec(s.EvaluatePosition(1.0), Vector3(100, 0, 0) + Euler(0, 90, 0) * end, 1e-3f);
  EXPECT_NEAR(s.CalculateLength(), length, 1e-3f);
  ExpectVec(s.Evaluate(0.0).forward, {1, 0, 0}, 1e-4f);  // forward of the track turned with it
  s.transform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(s.CalculateLength(), 2 * length, 2e-3f);
}

TEST_F(SplineTest, DegenerateTracksGiveFiniteSamples) {
  auto Finite = [](const SplineSample& s) {
    return std::isfinite(s.position.x) && std::isfinite(s.forward.x) && std::isfinite(s.up.y) &&
           std::isfinite(s.rotation.w) && glm::length(s.forward) > 0.99f;
  };
  SplineComputer& none = Track({});
  none.transform().SetPosition({1, 2, 3});
  // With no points the track falls back to the position of its own object.
  EXPECT_EQ(none.Evaluate(0.5).position, Vector3(1, 2, 3));
  EXPECT_EQ(none.CalculateLength(), 0.0f);
  EXPECT_TRUE(log().ContainsSubstring("has no points"));

  SplineComputer& one = Track({{4, 0, 4}});
  EXPECT_EQ(one.Evaluate(0.7).position, Vector3(4, 0, 4));
  EXPECT_TRUE(Finite(one.Evaluate(0.7)));

  SplineComputer& repeated = Track({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {5, 0, 5}});
  for (double p = 0; p <= 1.0; p += 0.01) EXPECT_TRUE(Finite(repeated.Evaluate(p))) << p;

  SplineComputer& stacked = Track({{2, 0, 2}, {2, 0, 2}});
  EXPECT_EQ(stacked.CalculateLength(), 0.0f);
  EXPECT_TRUE(Finite(stacked.Evaluate(0.5)));
  // The track has no length, so percent cannot come from dividing a distance by it.
  EXPECT_EQ(stacked.Travel(0.0, 1.0f), 1.0);  // any step forward reaches the end

  SplineComputer& climb = Track({{0, 0, 0}, {0, 10, 0}});  // straight up
  EXPECT_TRUE(Finite(climb.Evaluate(0.5)));
  // Here forward is parallel to the world's up, the case where a frame built from those two alone
  // collapses. The sample's up must come out level instead.
  EXPECT_NEAR(glm::dot(climb.Evaluate(0.5).up, Vec3::up), 0.0f, 1e-5f);
}

TEST_F(SplineTest, EditingThePointsReshapesTheTrack) {
  SplineComputer& s = Track({{0, 0, 0}, {0, 0, 10}});
  EXPECT_NEAR(s.CalculateLength(), 10.0f, 1e-4f);
  // Points are edited straight on the public field, so nothing tells the track about it. The
  // second edit keeps the count at three, so comparing counts alone would miss it.
  s.points.push_back({0, 0, 20});
  EXPECT_NEAR(s.CalculateLength(), 20.0f, 1e-3f);
  s.points[2] = {0, 0, 30};
  EXPECT_NEAR(s.CalculateLength(), 30.0f, 1e-3f);
}

// A track remembers where its last look-up landed and the last rotation it made: asked in any
// order (creeping forwards, backwards, jumping, standing, on a repeated point and a straight
// stretch) it must give exactly what a track asked once gives.
TEST_F(SplineTest, ATrackAskedInAnyOrderGivesWhatAFreshOneGives) {
  std::vector<Vector3> road = WindingRoad();
  road.insert(road.begin() + 3, road[3]);  // a point given twice: a segment of no length
  road.push_back({0, 2, 60});              // and a straight stretch at the end
  road.push_back({0, 2, 75});
  SplineComputer& kept = Track(road);
  std::vector<double> asked;
  for (int i = 0; i <= 200; ++i) asked.push_back(i / 200.0);     // forwards, small steps
  for (int i = 200; i >= 0; i -= 7) asked.push_back(i / 200.0);  // backwards
  for (double p : {0.9, 0.1, 0.1, 0.55, 1.0, 0.0, 0.999, 0.3}) asked.push_back(p);  // jumps
  for (double p : asked) {
    SCOPED_TRACE(p);
    const SplineSample a = kept.Evaluate(p);
    // Each percent gets a new track that is asked just once, so it has no earlier look-up to lean
    // on. The comparisons are exact because remembered state may save work but must not change
    // even the last bit.
    const SplineSample b = Track(road).Evaluate(p);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.forward, b.forward);
    EXPECT_EQ(a.up, b.up);
    EXPECT_EQ(a.rotation, b.rotation);
  }
}

TEST_F(SplineTest, FollowerKeepsItsSpeedThroughBends) {
  SplineComputer& s = Track(WindingRoad());
  SplineFollower& rider = Rider(s, 6.0f);
  Transform& t = rider.transform();
  const double dt = 1.0 / 60.0;
  const float expected = 6.0f * float(dt);
  // The first frame runs before measuring, so that previous is a place on the track and not where
  // the object was created.
  Step(1, dt);
  int frames = 1;
  Vector3 previous = t.position();
  float shortest = 1e9f, longest = 0;
  // The frame limit ends the loop if the rider never arrives. At 0.1 a frame the road takes
  // roughly 600 frames.
  while (rider.percent() < 1.0 && frames < 10000) {
    Step(1, dt);
    ++frames;
    if (rider.percent() >= 1.0) break;  // the last step is cut short by the end of the track
    const float d = Distance(previous, t.position());
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
    previous = t.position();
  }
  EXPECT_GT(shortest, expected * 0.99f);
  EXPECT_LT(longest, expected * 1.01f);
  EXPECT_NEAR(frames * dt, s.CalculateLength() / 6.0f, 2 * dt);
  EXPECT_EQ(t.position(), s.points.back());
}

TEST_F(SplineTest, FollowerFacesAlongTheTrackAndCanBeOffsetSideways) {
  SplineComputer& s = Track(WindingRoad());
  SplineFollower& rider = Rider(s, 10.0f);
  SplineFollower& beside = Rider(s, 10.0f);
  beside.motionOffset = {2.0f, 0.5f};
  SplineFollower& upright = Rider(s, 10.0f);
  upright.applyRotation = false;
  // Two seconds at speed 10 cover 20 units, well short of the end, so all three riders are still
  // moving and share the same percent.
  RunFor(2.0);
  const SplineSample& r = rider.result();
  ExpectVec(rider.transform().forward(), r.forward, 1e-4f);
  ExpectVec(rider.transform().position(), r.position, 1e-4f);
  // The offset is measured along the sample's right and up, not the world's axes, so it turns with
  // the track.
  ExpectVec(beside.transform().position(), r.position + r.right() * 2.0f + r.up * 0.5f, 1e-4f);
  EXPECT_EQ(upright.transform().rotation(), IdentityRotation());
  EXPECT_NEAR(rider.distance(), 20.0f, 1e-3f);
}

TEST_F(SplineTest, EndOfTrackIsRaisedOnceUntilRestarted) {
  SplineComputer& s = Track({{0, 0, 0}, {0, 0, 3}, {2, 0, 6}});
  SplineFollower& rider = Rider(s, 5.0f);
  int ends = 0;
  double percentAtEnd = -1;
  rider.onEndReached.Add([&] {
    ++ends;
    // Read inside the handler: percent must already be 1 when the event is raised.
    percentAtEnd = rider.percent();
  });
  // The track is about 7 long and done in under two seconds, so the remaining frames would show a
  // repeated event.
  RunFor(10.0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(percentAtEnd, 1.0);
  EXPECT_EQ(rider.transform().position(), s.points.back());

  rider.Restart();
  EXPECT_EQ(rider.transform().position(), s.points.front());  // placed at once
  RunFor(10.0);
  EXPECT_EQ(ends, 2);

  // Put back just before the end: one more arrival, one more event.
  rider.SetPercent(0.99);
  RunFor(1.0);
  EXPECT_EQ(ends, 3);
}

TEST_F(SplineTest, RunningBackwardsRaisesTheBeginning) {
  SplineComputer& s = Track({{0, 0, 0}, {0, 0, 10}});
  SplineFollower& rider = Rider(s, -5.0f);
  int beginnings = 0, ends = 0;
  rider.onBeginningReached.Add([&] { ++beginnings; });
  rider.onEndReached.Add([&] { ++ends; });
  // Being placed on the end is not an arrival, so the end event must stay silent. The way back
  // takes 2 of the 3 seconds.
  rider.SetPercent(1.0);
  RunFor(3.0);
  EXPECT_EQ(beginnings, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(rider.percent(), 0.0);
}

TEST_F(SplineTest, PauseDisableAndFrozenTimeStopTheFollower) {
  SplineComputer& s = Track(WindingRoad());
  SplineFollower& rider = Rider(s, 4.0f);
  rider.Pause();
  RunFor(1.0);
  EXPECT_EQ(rider.percent(), 0.0);
  EXPECT_EQ(rider.transform().position(), s.points.front());  // waits on the start of the track

  rider.Play();
  RunFor(1.0);
  const double moving = rider.percent();
  // The tolerance leaves room for a frame more or less at speed 4.
  EXPECT_NEAR(rider.distance(), 4.0f, 0.1f);

  rider.Pause();
  RunFor(1.0);
  EXPECT_EQ(rider.percent(), moving);
  EXPECT_FALSE(rider.isPlaying());

  rider.Play();
  rider.SetEnabled(false);
  RunFor(1.0);
  EXPECT_EQ(rider.percent(), moving);

  // Enabling is enough to go on: the rider was still playing when it was switched off, so Play is
  // not called again.
  rider.SetEnabled(true);
  Time::SetTimeScale(0.0f);
  RunFor(1.0);
  EXPECT_EQ(rider.percent(), moving);

  Time::SetTimeScale(1.0f);
  RunFor(1.0);
  // Only two of the seconds counted, giving 2 * 4 = 8. The paused, disabled and frozen ones added
  // nothing and were not caught up afterwards.
  EXPECT_NEAR(rider.distance(), 8.0f, 0.1f);
}

TEST_F(SplineTest, StoppedFollowerLeavesItsObjectToOthers) {
  SplineComputer& s = Track({{0, 0, 0}, {0, 0, 2}});
  SplineFollower& rider = Rider(s, 5.0f);
  // The handler's position survives only if the event comes after the rider's last write and later
  // frames leave the transform alone.
  rider.onEndReached.Add([&] { rider.transform().SetPosition({9, 9, 9}); });
  RunFor(2.0);
  EXPECT_EQ(rider.transform().position(), Vector3(9, 9, 9));
}

TEST_F(SplineTest, FollowerOnADestroyedTrackStaysPut) {
  SplineComputer& s = Track(WindingRoad());
  SplineFollower& rider = Rider(s, 4.0f);
  RunFor(0.5);
  const Vector3 stood = rider.transform().position();
  Destroy(s.gameObject());
  RunFor(1.0);
  EXPECT_EQ(rider.transform().position(), stood);
  // The field turns false once the track is destroyed, so it does not keep pointing at a dead
  // object.
  EXPECT_FALSE(rider.spline);

  SplineComputer& other = Track({{50, 0, 0}, {50, 0, 10}});
  rider.spline = &other;  // a new track set straight on the field: placed at the next frame
  Step(1);
  EXPECT_EQ(rider.result().percent, rider.percent());
  EXPECT_NEAR(rider.transform().position().x, 50.0f, 1e-4f);
}

TEST_F(SplineTest, APausedFollowerHandedARebuiltTrackIsPlacedOnIt) {
  // A level rebuilt while the rider was off: the old track is freed and the new one may well
  // reuse its memory, which must not pass for the track the rider already stands on.
  SplineComputer* old = &Track({{0, 0, 0}, {0, 0, 10}});
  // With speed 0 and a pause, a change of position can only come from being placed on the new
  // track.
  SplineFollower& rider = Rider(*old, 0.0f);
  rider.SetPercent(0.5);
  rider.Pause();
  Step();
  rider.SetEnabled(false);
  Destroy(old->gameObject());
  Step();
  SplineComputer& rebuilt = Track({{5, 0, 0}, {5, 0, 10}});
  rider.spline = &rebuilt;
  rider.SetEnabled(true);
  Step();
  EXPECT_NEAR(rider.transform().position().x, 5.0f, 1e-4f);
  // The percent is kept across the change of track: 0.5 of a length of 10 is z = 5, while x moves
  // from 0 to 5.
  EXPECT_NEAR(rider.transform().position().z, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
