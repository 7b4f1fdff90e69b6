// The game in a window: played by a person, watched with the autopilot, rendered to a
// screenshot, or timed frame by frame.
#pragma once

#include "app/options.h"

int RunWindow(const Options& options);
