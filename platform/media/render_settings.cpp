// Render settings live in a System of the current engine, so a new engine starts fresh.
#include "platform/media/render_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/media/material.h"

namespace engine {
namespace {

// Keeps one environment per engine and turns a camera distance into the share of surface colour
// that the fog leaves. Settings are changed through the mutable reference from Current(), while
// FogFactor() works only on the environment passed to it.
struct RenderSettingsSystem final : System {
  static constexpr SystemRank kRank = SystemRank::Passive;
  RenderEnvironment environment;
};

}  // namespace

RenderEnvironment& RenderSettings::Current() {
  return Engine::Current().Get<RenderSettingsSystem>().environment;
}

float RenderSettings::FogFactor(const RenderEnvironment& env, float distance) {
  if (!env.fog) return 1.0f;
  distance = std::max(0.0f, distance);
  switch (env.fogMode) {
    case FogMode::Linear: {
      const float span = env.fogEndDistance - env.fogStartDistance;
      // An empty or reversed range would divide by zero or flip the ramp, so it becomes a hard
      // step at the end distance.
      if (span <= 0.0f) return distance < env.fogEndDistance ? 1.0f : 0.0f;
      // With fog from 0 to 300, distance 75 gives 225 / 300 = 0.75.
      return Mathf::Clamp01((env.fogEndDistance - distance) / span);
    }
    case FogMode::Exponential:
      return Mathf::Clamp01(std::exp(-env.fogDensity * distance));
    case FogMode::ExponentialSquared: {
      const float d = env.fogDensity * distance;
      return Mathf::Clamp01(std::exp(-d * d));
    }
  }
  return 1.0f;
}

}  // namespace engine
