// The Time face: static reads and writes of the current engine's frame times.
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

// Lets the same movement code run in both hooks: with a fixed step of 0.02 it reads 0.02 inside
// FixedUpdate, whatever the length of the frame.
float Time::deltaTime() {
  const TimeState& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
  return Engine::Current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return Engine::Current().time().fixedDeltaTime;
}
float Time::timeScale() {
  return Engine::Current().time().timeScale;
}
double Time::time() {
  return Engine::Current().time().time;
}
double Time::unscaledTime() {
  return Engine::Current().time().unscaledTime;
}
std::uint64_t Time::frameCount() {
  return Engine::Current().time().frameCount;
}
// The order of the arguments matters: std::max returns its first one when the comparison is false,
// so NaN also ends up as 0.
void Time::SetTimeScale(float scale) {
  Engine::Current().time().timeScale = std::max(0.0f, scale);
}
void Time::SetFixedDeltaTime(float seconds) {
  Engine::Current().time().fixedDeltaTime = seconds;
}

}  // namespace engine
