// The stand (build index 2): the character shown on its own, turning, with a way home.
#pragma once

#include "game/content/content.h"
#include "platform/core/fwd.h"

void BuildStandScene(engine::Scene& scene, const Content& content);
