// Allowed: scene uses core. Not allowed: the engine naming the game.
#pragma once
#include "platform/core/object.h"
#include "game/player.h"
