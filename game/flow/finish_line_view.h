// The finish of a level's track: where the player is moved at the finish, the confetti of a win
// and the finish camera.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"
#include "platform/scene/fwd.h"

class FinishLineView final : public engine::Component {
public:
  engine::Ref<engine::ParticleSystem> confetti;     // played on a win
  engine::Ref<engine::VirtualCamera> finishCamera;  // live while it has the highest priority
};
