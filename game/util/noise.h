// Smooth pseudo-random values for effects that should wobble rather than jitter (the shake of
// Actions::DoShake). Deterministic: the same point always gives the same value.
#pragma once

class Noise final {
public:
  Noise() = delete;

  // Three-dimensional simplex noise at (pX, pY, pZ), mapped from [-1, 1] to [0, 1]. Nearby points
  // give nearby values; a whole-number step along one axis gives an unrelated value.
  static float GetNoise(float pX, float pY, float pZ);
};
