// The easing formulas (the classic polynomial, sine, exponential, circular, back, elastic and
// bounce families), written against the played fraction t in 0..1.
#include "platform/scene/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of the same steepness n. The first climbs from 0 to 1 at t = 1/d, since n equals
// d squared; each later one is shifted so that its lowest point lies mid-piece, dipping to 0.75,
// 0.9375 and 0.984375. The offsets make the pieces join at 1: at t = 2/d the shifted t is 0.5/d,
// giving 0.25 + 0.75. Changing one constant alone opens a jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In, out and in-out forms of t^power.
float InPow(float t, int power) {
  return std::pow(t, float(power));
}
// The in curve turned about the centre, 1 - In(1 - t): for power 2, t = 0.25 gives 1 - 0.5625 =
// 0.4375.
float OutPow(float t, int power) {
  return 1.0f - std::pow(1.0f - t, float(power));
}
// The factor 2^(power - 1) makes the halves meet at 0.5: for power 3, 4 * 0.125 on the left and 1
// - 1/2 on the right.
float InOutPow(float t, int power) {
  return t < 0.5f ? std::pow(2.0f, float(power - 1)) * std::pow(t, float(power))
                  : 1.0f - std::pow(-2.0f * t + 2.0f, float(power)) / 2.0f;
}

}  // namespace

// Only the Back cases read s. Back and Elastic results leave 0..1 on the way, so callers must not
// rely on that range. A NaN t fails the comparison below and gives 0.
float EvaluateEase(Ease ease, float t, float s) {
  // The ends are pinned so that a finished tween sits exactly on its end value.
  if (!(t > 0.0f)) return 0.0f;
  // Some formulas miss their ends: OutExpo would stop at 1 - 2^-10, about 0.999. Past 1, the
  // square roots of the Circ cases would also get negative input.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    // Negative while t < s / (s + 1), which is the pull back before the start: s = 1, t = 0.25
    // gives 0.03125 - 0.0625 = -0.03125. With s = 0 it is plain InCubic.
    case Ease::InBack:
      return (s + 1.0f) * t * t * t - s * t * t;
    // InBack turned about the centre, so it overshoots the end instead: s = 1, t = 0.75 gives
    // 1.03125.
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    // Both halves use the same scaled c, and it cancels at t = 0.5, where each gives 0.5 whatever
    // s is.
    case Ease::InOutBack: {
      const float c = s * 1.525f;
      return t < 0.5f
                 ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                 : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) /
                       2.0f;
    }
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) *
             std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    // A sine of period 0.3 in t under a decaying power of two. The 0.75 shift starts it at -1,
    // cancelling the added 1 at t = 0; at t = 0.15 it peaks near 1.35.
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) +
             1.0f;
    // At t = 0.5 the sine's argument is -1.125 * c, a quarter turn back, so both halves give 0.5.
    case Ease::InOutElastic: {
      const float c = 2.0f * kPi / 4.5f;
      return t < 0.5f
                 ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                 : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) /
                           2.0f +
                       1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    // Each half plays a whole bounce at double speed and half height, joining at 0.5 because
    // OutBounce(0) is 0.
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // A value that matches no case plays as linear.
  return t;
}

// Returns string literals, so the caller never frees them. A new easing needs a case here as well
// as in EvaluateEase.
const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  // An unmatched value still yields a printable string, not null.
  return "?";
}

}  // namespace engine
