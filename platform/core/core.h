// Everything a game component of the engine core needs, in one include.
#pragma once

#include "platform/core/application.h"
#include "platform/core/check.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/prefs.h"
#include "platform/core/process_static.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
