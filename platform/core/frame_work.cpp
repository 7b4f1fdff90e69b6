// The process's tally of heavy jobs and its wording for a frame report.
#include "platform/core/frame_work.h"

#include <algorithm>
#include <cstdio>

namespace engine {

FrameWork& FrameWork::tally() {
  static FrameWork work;
  return work;
}

std::string FrameWork::Describe() const {
  std::string out;
  auto add = [&out](int n, const char* one, const char* many) {
    if (n <= 0) return;
    if (!out.empty()) out += ", ";
    out += n == 1 ? std::string(one) : std::to_string(n) + " " + many;
  };
  add(scenesBuilt, "scene load", "scene loads");
  add(scenesDestroyed, "garbage of a scene", "scenes' garbage");
  add(shadersCompiled, "shader compile", "shader compiles");
  add(meshesUploaded, "mesh upload", "mesh uploads");
  add(texturesUploaded, "first draw of a texture", "texture uploads");
  return out.empty() ? "nothing heavy" : out;
}

std::string FrameWork::Describe(double totalMs) const {
  // "other" is the game's own work, the frame callback and any wait for the CPU.
  const double other = std::max(0.0, totalMs - drawMs - presentMs);
  char times[96];
  std::snprintf(times, sizeof times, "; draw %.1f ms, present %.1f ms, other %.1f ms", drawMs,
                presentMs, other);
  return Describe() + times;
}

}  // namespace engine
