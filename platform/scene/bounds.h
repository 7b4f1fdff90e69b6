// The engine has one axis-aligned box type, shared by colliders and renderers; it lives with the
// render data. This header stays so the physics sources keep their include.
#pragma once

#include "platform/media/bounds.h"
