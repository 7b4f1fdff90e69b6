// The poses of a figure built by Art::BuildBody and dressed with Art::BuildItem: the animator
// controller whose states (CharacterPoseView's names) swing every limb object below the model,
// the garments' limb parts with the body's own.
#pragma once

#include <memory>

#include "platform/core/fwd.h"
#include "platform/scene/fwd.h"

// Built after the model is dressed: it collects the limb objects it finds below model.
std::shared_ptr<const engine::AnimatorController> FigurePoses(engine::GameObject& model);
