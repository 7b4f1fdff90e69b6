// Allowed: the app uses the game and, through it, the engine.
#pragma once
#include "game/player.h"
#include "platform/core/object.h"
