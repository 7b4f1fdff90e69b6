// Scene-wide look: the sky, the fog and the ambient light. Kept per engine, so every engine (and
// every test) starts from the defaults below; the window reads them each frame.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/media/fwd.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderEnvironment {
  std::shared_ptr<Material> skybox;  // empty: the camera's clear colour shows
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;       // exponential modes
  float fogStartDistance = 0.0f;  // linear mode
  float fogEndDistance = 300.0f;  // linear mode
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  float ambientIntensity = 1.0f;
  // The main light, a directional light shining along this direction.
  Vector3 sunDirection{0.3f, -0.8f, 0.5f};
  Color sunColor{1.0f, 0.96f, 0.9f, 1.0f};
  float sunIntensity = 1.0f;
};

// The static face on the current engine's settings.
class RenderSettings {
public:
  static RenderEnvironment& Current();

  static std::shared_ptr<Material> skybox() { return Current().skybox; }
  static void SetSkybox(std::shared_ptr<Material> m) { Current().skybox = std::move(m); }
  static bool fog() { return Current().fog; }
  static void SetFog(bool on) { Current().fog = on; }
  static Color fogColor() { return Current().fogColor; }
  static void SetFogColor(const Color& c) { Current().fogColor = c; }
  static FogMode fogMode() { return Current().fogMode; }
  static void SetFogMode(FogMode m) { Current().fogMode = m; }
  static float fogDensity() { return Current().fogDensity; }
  static void SetFogDensity(float d) { Current().fogDensity = d; }
  static float fogStartDistance() { return Current().fogStartDistance; }
  static void SetFogStartDistance(float d) { Current().fogStartDistance = d; }
  static float fogEndDistance() { return Current().fogEndDistance; }
  static void SetFogEndDistance(float d) { Current().fogEndDistance = d; }
  static Color ambientLight() { return Current().ambientLight; }
  static void SetAmbientLight(const Color& c) { Current().ambientLight = c; }

  // How much of a surface's colour survives the fog at a distance from the camera (1 = no fog),
  // as the window computes it per pixel.
  static float FogFactor(const RenderEnvironment& env, float distance);
};

}  // namespace engine
