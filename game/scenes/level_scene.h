// Builds a level scene ("Level n") from its content: the track and road, the character with
// every wardrobe item in its nine slot lists, the rows of gates (or hangers in pick mode) with
// their halt volumes, the finish line with its camera and confetti, and the target figure.
#pragma once

#include "game/content/content.h"
#include "platform/core/fwd.h"

void BuildLevelScene(engine::Scene& scene, const Content& content, const LevelData& level);
