// The zoom and fade that the game's dialogs open and close with: the box grows from nothing past
// full size and settles, or swells a little and shrinks to nothing, while the dimming panel fades
// (0.2 s per step, linear, game time). The fades and the settling run on the dialog's own
// component without being waited for.
#pragma once

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/fwd.h"

namespace DialogZoom {

inline constexpr float kStepTime = 0.2f;
inline constexpr float kPanelAlpha = 0.7f;
inline constexpr engine::Vector3 kSwell{1.1f, 1.1f, 0.0f};

// Starts the panel's fade to 0.7, sets the box's scale to nothing and grows it to kSwell; ends
// (after 0.2 s) when the settling to `settled` has been started.
engine::Routine In(engine::Behaviour& owner, engine::Ref<engine::Image> panel,
                   engine::Ref<engine::GameObject> box, engine::Vector3 settled);
// Starts the panel's fade to 0, swells the box to kSwell and shrinks it to nothing; ends after
// 0.4 s.
engine::Routine Out(engine::Behaviour& owner, engine::Ref<engine::Image> panel,
                    engine::Ref<engine::GameObject> box);

}  // namespace DialogZoom
