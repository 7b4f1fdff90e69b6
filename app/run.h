// Carries out one command line: validate, autoplay headless, or play in the window.
#pragma once

#include "app/options.h"

int Run(const Options& options);
