// Counts of the heavy jobs done since the last reset (scene builds and tear-downs, shader
// compiles, mesh and texture uploads), so a frame timer can say what a slow frame spent its
// time on. One tally for the process: the engine and its window use it from one thread at a
// time (start-up work that ticks beside the opening window hands over when it is joined).
#pragma once

#include <string>

namespace engine {

struct FrameWork {
  int scenesBuilt = 0;
  int scenesDestroyed = 0;
  int shadersCompiled = 0;
  int meshesUploaded = 0;
  int texturesUploaded = 0;

  static FrameWork& tally();
  // "level load, 3 shader compiles", or "nothing heavy" when every count is 0.
  std::string Describe() const;
};

}  // namespace engine
