// Each new alpha goes to the log, which is how the fade is watched without a picture.
#include "game/util/fading.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

void Fading::OnEnable() {
  engine::SceneManager::sceneLoaded().Add(this, &Fading::OnLevelLoaded);
}

void Fading::OnDisable() {
  engine::SceneManager::sceneLoaded().Remove(this, &Fading::OnLevelLoaded);
}

void Fading::Update() {
  alpha = engine::Mathf::Clamp(
      alpha + fadeSpeed * static_cast<float>(fadeDir) * engine::Time::deltaTime(), 0.0f, 1.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%g", alpha);
  engine::Log(text);
}

float Fading::BeginFade(int direction) {
  fadeDir = direction;
  return fadeSpeed;
}

void Fading::OnLevelLoaded(engine::Scene&, engine::LoadSceneMode) {
  fadeDir = -1;
}
