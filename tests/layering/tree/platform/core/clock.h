// A file beside this one is fine; a relative path up into another folder is judged by where it lands.
#pragma once
#include "object.h"
#include "../scene/camera.h"
