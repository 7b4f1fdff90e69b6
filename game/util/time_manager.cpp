// The ramp counts unscaled frame time: counting scaled time at a scale of 0.05 would take twenty
// times as long to come back.
#include "game/util/time_manager.h"

#include "platform/core/math.h"
#include "platform/core/time.h"

void TimeManager::Awake() {
  if (!Instance->get()) Instance = engine::Ref<TimeManager>(this);
}

void TimeManager::DoSlowmotion(bool autoOff) {
  StopAllCoroutines();
  engine::Time::SetTimeScale(slowdownFactor);
  engine::Time::SetFixedDeltaTime(slowdownFactor * kNormalFixedStep);
  if (autoOff) StartCoroutine(IE_StopSlowmotion());
}

void TimeManager::StopSlowmotion() {
  StopAllCoroutines();
  StartCoroutine(IE_StopSlowmotion());
}

engine::Routine TimeManager::IE_StopSlowmotion() {
  float t = 0.0f;
  const float slow = engine::Time::timeScale();
  co_await waitForSecondsRealtime;
  while (t < 1.0f) {
    t += engine::Time::unscaledDeltaTime() / kRampSeconds;
    // The last step lands on 1 exactly, which the sum may miss by a rounding.
    engine::Time::SetTimeScale(t >= 1.0f ? 1.0f : slow + (1.0f - slow) * engine::Mathf::Clamp01(t));
    engine::Time::SetFixedDeltaTime(kNormalFixedStep);
    co_await engine::NextFrame{};
  }
}
