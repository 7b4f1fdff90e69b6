// The figure every character shares: where its limbs hinge and how thick they are, so the body,
// the garments that fit it and the poses that move it agree. Figure space: feet at y = 0, about
// 1.75 units tall, facing +z, right hand towards +x.
#pragma once

#include <array>
#include <span>

#include "platform/core/math.h"

namespace Figure {

enum class Limb { ArmL, ArmR, LegL, LegR };
inline constexpr std::array<Limb, 4> kLimbs{Limb::ArmL, Limb::ArmR, Limb::LegL, Limb::LegR};

// Object name of a limb, both on the body and on each garment that covers it.
const char* LimbName(Limb limb);
// The hinge (shoulder or hip) in figure space; a limb hangs down from it along -y.
engine::Vector3 LimbPivot(Limb limb);
// The limb's angle at rest (arms held a little away from the body), Euler degrees.
engine::Vector3 RestAngles(Limb limb);
bool IsArm(Limb limb);

inline constexpr float kArmLength = 0.56f;  // shoulder to the tip of the hand
inline constexpr float kLegLength = 0.84f;  // hip to the sole
inline constexpr engine::Vector3 kHeadCentre{0.0f, 1.57f, 0.0f};
inline constexpr engine::Vector3 kHeadRadii{0.165f, 0.185f, 0.165f};
inline constexpr float kTorsoDepth = 0.66f;  // the torso's depth as a share of its width

// The torso's outline from the hips to the neck, (radius, y) bottom to top; its cross-section
// is an ellipse kTorsoDepth as deep as wide.
std::span<const engine::Vector2> TorsoProfile();

// Radius of the bare body at a height (torso) or a distance down the limb (arm, leg).
float TorsoRadius(float y);
float ArmRadius(float down);
float LegRadius(float down);

}  // namespace Figure
