// Render settings start fresh in every engine and compute fog the way the window applies it.
#include "platform/media/render_settings.h"

#include <gtest/gtest.h>

#include "platform/media/material.h"
#include "support/test_world.h"

namespace engine {
namespace {

class RenderSettingsTest : public testing::TestWorld {};

TEST_F(RenderSettingsTest, EnvironmentIsSetPerEngine) {
  auto sky = std::make_shared<Material>(ShaderNames::SkyGradient, "Sky1");
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetFogColor({0.9f, 0.7f, 0.8f, 1});
  RenderSettings::SetFog(true);
  EXPECT_EQ(RenderSettings::skybox(), sky);
  EXPECT_EQ(RenderSettings::fogColor(), (Color{0.9f, 0.7f, 0.8f, 1}));

  // The settings belong to the engine, so a restart drops the skybox even though this test still
  // holds the material.
  Restart();
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(RenderSettingsTest, FogFactorByMode) {
  RenderEnvironment env;
  // A factor of 1 means no fog at all, whatever the distance.
  EXPECT_EQ(RenderSettings::FogFactor(env, 1000), 1.0f);  // fog off
  env.fog = true;
  env.fogMode = FogMode::Linear;
  env.fogStartDistance = 10;
  env.fogEndDistance = 30;
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(env, 5), 1.0f);
  // Linear fog is (end - distance) / (end - start): (30 - 20) / 20 = 0.5. At 5 this gives 1.25 and
  // at 40 it gives -0.5, so the result is clamped to 0..1.
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(env, 20), 0.5f);
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(env, 40), 0.0f);
  env.fogStartDistance = env.fogEndDistance;  // no span: a hard edge, no division by zero
  // Both distances are 30 now, and 29 lies just before the edge.
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(env, 29), 1.0f);
  env.fogMode = FogMode::Exponential;
  env.fogDensity = 0.1f;
  // Density times distance is 0.1 * 10 = 1.
  EXPECT_NEAR(RenderSettings::FogFactor(env, 10), std::exp(-1.0f), 1e-6f);
  env.fogMode = FogMode::ExponentialSquared;
  // Here the product is squared: (0.1 * 20)² = 4.
  EXPECT_NEAR(RenderSettings::FogFactor(env, 20), std::exp(-4.0f), 1e-6f);
}

}  // namespace
}  // namespace engine
