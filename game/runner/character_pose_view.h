// Chooses what a character's body does: a run cycle while it rides, a stand while it waits, a
// short reach when an item is put on and the cheer or the slump at the finish. It only asks the
// character's CharacterAnimationView for states; the clips live in the animator's controller.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"

class CharacterAnimationView;
class CharacterPoseView final : public engine::Behaviour {
public:
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kRun = "Run";
  static constexpr const char* kPick = "Pick";
  static constexpr const char* kWin = "Win";
  static constexpr const char* kLose = "Lose";

  engine::Ref<CharacterAnimationView> animationView;
  engine::Ref<engine::SplineFollower> follower;  // riding while it follows
  float blend = 0.2f;                            // cross-fade between the ride and the stand

  void Update() override;
  // An item went on: reach for it, then go back to riding or standing.
  void Pick();
  // The finish: cheer on a win, slump on a loss, and keep that pose.
  void Finish(bool win);

  const std::string& current() const { return current_; }

private:
  void Show(const char* state, float seconds);

  std::string current_;
  bool reacting_ = false;
  bool finished_ = false;
};
