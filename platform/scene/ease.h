// Easing curves for tweens: each maps the played fraction of a tween (0..1) to the fraction of the
// way from start to end value. Every curve returns exactly 0 at 0 and exactly 1 at 1, so a tween
// always lands on its end value; Back and Elastic overshoot in between.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// t outside 0..1 is clamped. overshoot only shapes the Back curves.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

const char* EaseName(Ease ease);

}  // namespace engine
