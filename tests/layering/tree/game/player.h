// Allowed: the game uses the engine, through scene down to core. Not allowed: the game naming the app.
#pragma once
#include "platform/core/object.h"
#include "platform/scene/camera.h"
#include "app/session.h"
