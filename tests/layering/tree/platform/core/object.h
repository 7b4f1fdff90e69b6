// The bottom folder reaching up into the one above it.
#pragma once
#include "platform/scene/camera.h"
