// Counts of the heavy jobs done since the last reset (scene builds and tear-downs, shader
// compiles, mesh and texture uploads) and the time its draws and presents took, so a frame
// timer can say what a slow frame spent its time on. One tally for the process: the engine and its
// window use it from one thread at a time (start-up work that ticks beside the opening window hands
// over when it is joined).
#pragma once

#include <string>

namespace engine {

struct FrameWork {
  int scenesBuilt = 0;
  int scenesDestroyed = 0;
  int shadersCompiled = 0;
  int meshesUploaded = 0;
  int texturesUploaded = 0;
  double drawMs = 0.0;     // making the draw calls (a software driver shades vertices here)
  double presentMs = 0.0;  // the swap, which waits for the rasterising and the copy out

  static FrameWork& tally();
  // "level load, 3 shader compiles", or "nothing heavy" when every count is 0.
  std::string Describe() const;
  // Describe() and where the frame's time went: "nothing heavy; draw 6.1 ms, present 3.0 ms,
  // other 1.2 ms" for a frame of totalMs.
  std::string Describe(double totalMs) const;
};

}  // namespace engine
