// The headless autopilot run: plays N levels from the stored progress as fast as the CPU
// allows, one line per level and a summary.
#pragma once

#include "app/options.h"

int RunHeadless(const Options& options);
