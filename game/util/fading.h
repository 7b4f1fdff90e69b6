// A full-screen fade value: alpha moves toward 0 or 1 at fadeSpeed per second in the direction
// fadeDir, and every scene load starts a fade-in again.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/media/fwd.h"

class Fading final : public engine::Behaviour {
public:
  float fadeSpeed = 0.8f;
  float alpha = 1.0f;
  int fadeDir = -1;                                   // -1 fades in (alpha toward 0), +1 fades out
  int drawDepth = -1000;                              // a setting nothing reads
  std::shared_ptr<engine::Texture2D> fadeOutTexture;  // a setting nothing reads

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Sets the direction; the answer is how fast the fade goes, for callers that wait it out.
  float BeginFade(int direction);

private:
  void OnLevelLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
};
