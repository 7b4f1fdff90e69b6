// Registers the game with the current engine: the build list (0 "Game", 2 "Stand"), the level
// scenes "Level 0" ... opened by name, and the environment resources. Content is shared by the
// scene builders for as long as the engine lives.
#pragma once

#include <memory>

#include "game/content/content.h"

void RegisterGame(std::shared_ptr<const Content> content);
