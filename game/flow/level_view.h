// Root component of every level scene. Before its first frame it registers the level and its
// player with the hub, hands the track to the player's follower and raises OnLevelLoaded.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"

class PlayerView;
class FinishLineView;
class TargetView;

class LevelView final : public engine::Behaviour {
public:
  engine::Ref<engine::SplineComputer> roadSpline;  // the track of the level
  engine::Ref<PlayerView> playerView;              // found among the level's own objects
  engine::Ref<FinishLineView> finishLineView;
  engine::Ref<TargetView> target;  // the figure wearing the level's target outfit

  void Start() override;
};
