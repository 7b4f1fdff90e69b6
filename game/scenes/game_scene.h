// Builds the game scene (build index 0): the hub and its controllers, the camera rig, the three
// panels of the screen (menu, play, result), the loading screen, the effect pool and the sound
// manager with its synthesised clips.
#pragma once

#include "game/content/content.h"
#include "platform/core/fwd.h"

void BuildGameScene(engine::Scene& scene, const Content& content);
