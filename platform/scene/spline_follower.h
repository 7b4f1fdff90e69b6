// Carries its object along a track (a SplineComputer) at a fixed speed in units per second of game
// time, placing it on the track and, optionally, turning it to look along it. It moves in Update
// while `follow` is set and the behaviour is enabled; Pause/Play switch `follow`, SetEnabled
// switches the whole behaviour. Reaching the end raises onEndReached once; it is raised again only
// after the follower has been put back before the end (SetPercent, Restart) and reached it anew.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/spline_computer.h"

namespace engine {

class SplineFollower final : public Behaviour {
public:
  Ref<SplineComputer> spline;  // the track; setting it places the object on it at the next Update
  float followSpeed = 1.0f;    // units per second along the track; negative runs backwards
  bool follow = true;          // moving (Play) or waiting (Pause)
  bool applyPosition = true;
  bool applyRotation = true;  // look along the track
  // Shift from the track in the track's own frame: x to the right, y up.
  Vector2 motionOffset{0.0f, 0.0f};

  Event<> onEndReached;        // moving forwards, at percent 1
  Event<> onBeginningReached;  // moving backwards, at percent 0

  void Play() { follow = true; }
  void Pause() { follow = false; }
  bool isPlaying() const { return follow; }

  void SetSpline(SplineComputer* track);
  // Puts the object at that point of the track now (clamped to 0..1).
  void SetPercent(double percent);
  double percent() const { return percent_; }
  void SetDistance(float distance);
  float distance() const;  // along the track from its start
  // Back to a percent (the start by default) and playing; the end event can fire again.
  void Restart(double percent = 0.0);
  // The track sample the object was last placed at.
  const SplineSample& result() const { return result_; }

  void Start() override;
  void Update() override;

private:
  void Place();
  void UpdateEndFlags();

  double percent_ = 0.0;
  SplineSample result_;
  // The track the object was last placed on; a Ref, so a rebuilt track at the same address still
  // counts as a new one.
  Ref<SplineComputer> placedOn_;
  bool endRaised_ = false;
  bool beginningRaised_ = false;
};

}  // namespace engine
