// Slow motion for the whole game and the smooth way back: it sets the time scale and the fixed
// physics step, so everything driven by game time slows with it. The way back pauses briefly,
// then ramps up in real time, since game time itself is what is being restored.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"

class TimeManager final : public engine::Behaviour {
public:
  static constexpr float kNormalFixedStep = 0.02f;
  static constexpr float kRampSeconds = 0.4f;  // real time

  // The first TimeManager created; a later one stays alive but is not published.
  static inline engine::Static<engine::Ref<TimeManager>> Instance;

  float slowdownFactor = 0.05f;  // time scale while slow
  float slowdownLength = 2.0f;   // a scene setting nothing reads
  // The pause before the ramp; one wait serves every recovery.
  engine::WaitForSecondsRealtime waitForSecondsRealtime{0.2f};

  void Awake() override;

  // Slows everything down at once, cancelling a recovery under way; with autoOff the recovery
  // starts straight away, otherwise slow motion lasts until StopSlowmotion.
  void DoSlowmotion(bool autoOff);
  void StopSlowmotion();

private:
  engine::Routine IE_StopSlowmotion();
};
