/*
 * Holds the figure's measurements as fixed tables and small formulas, with no state, so that body,
 * garments and poses can ask for the same hinges and thicknesses.
 */
#include "game/scenes/figure.h"

#include <algorithm>
#include <iterator>

namespace Figure {
namespace {

// The torso's outline from the hips up to the neck, as (radius, y).
constexpr engine::Vector2 kTorso[] = {{0.0f, 0.78f},   {0.140f, 0.79f}, {0.165f, 0.85f},
                                      {0.160f, 0.95f}, {0.132f, 1.04f}, {0.148f, 1.14f},
                                      {0.168f, 1.24f}, {0.160f, 1.31f}, {0.100f, 1.36f},
                                      {0.050f, 1.39f}, {0.0f, 1.40f}};

}  // namespace

const char* LimbName(Limb limb) {
  switch (limb) {
    case Limb::ArmL:
      return "Arm L";
    case Limb::ArmR:
      return "Arm R";
    case Limb::LegL:
      return "Leg L";
    case Limb::LegR:
      return "Leg R";
  }
  return "Arm L";
}

engine::Vector3 LimbPivot(Limb limb) {
  switch (limb) {
    case Limb::ArmL:
      return {-0.19f, 1.31f, 0.0f};
    case Limb::ArmR:
      return {0.19f, 1.31f, 0.0f};
    case Limb::LegL:
      // The hip is one leg length above the origin, which puts the sole at y = 0.
      return {-0.085f, kLegLength, 0.0f};
    case Limb::LegR:
      return {0.085f, kLegLength, 0.0f};
  }
  return {};
}

engine::Vector3 RestAngles(Limb limb) {
  switch (limb) {
    case Limb::ArmL:
      return {0, 0, -8};
    case Limb::ArmR:
      return {0, 0, 8};
    default:
      return {0, 0, 0};
  }
}

std::span<const engine::Vector2> TorsoProfile() {
  return kTorso;
}

bool IsArm(Limb limb) {
  return limb == Limb::ArmL || limb == Limb::ArmR;
}

// Interpolates between outline points: 0.90 lies midway between 0.85 and 0.95, giving 0.1625.
// Heights below the second point keep its radius, 0.140, rather than shrinking to the closing
// point's zero; above the neck the result is 0.
float TorsoRadius(float y) {
  if (y <= kTorso[1].y) return kTorso[1].x;
  for (std::size_t i = 2; i < std::size(kTorso); ++i)
    if (y <= kTorso[i].y) {
      const float t = (y - kTorso[i - 1].y) / (kTorso[i].y - kTorso[i - 1].y);
      return kTorso[i - 1].x + (kTorso[i].x - kTorso[i - 1].x) * t;
    }
  return 0.0f;
}

// Tapers from 0.050 at the shoulder to 0.034 at 0.52 down, then stays constant.
float ArmRadius(float down) {
  return 0.050f - 0.016f * std::clamp(down / 0.52f, 0.0f, 1.0f);
}
float LegRadius(float down) {
  return 0.074f - 0.036f * std::clamp(down / 0.80f, 0.0f, 1.0f);
}

}  // namespace Figure
