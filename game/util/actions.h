// Timed value changes for screens and effects: each operation returns a routine that moves one
// property of one object toward a target a little every frame. Start it on a component of your
// own (StartCoroutine) and go on, or co_await it to wait until it has finished.
//
// Every routine holds its object through a Ref and looks at it again on each step: once the object
// is destroyed the routine logs one line and ends, leaving the last written value in place. The
// routine also stops, without a final write, when its owner's object is deactivated or destroyed.
// Progress runs on scaled game time, so everything but MoveWithFixedTime stands still at time
// scale 0. A duration of 0 or less reaches the target on the first step.
#pragma once

#include <memory>

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/media/fwd.h"
#include "platform/ui/fwd.h"

class Actions final {
public:
  Actions() = delete;

  // Local position from where it is to position. MoveWithFixedTime advances by the physics step
  // length each frame instead of the frame time, so it keeps going while the game is paused.
  static engine::Routine MoveWithFixedTime(engine::GameObject& gameObject, engine::Vector3 position,
                                           float duration);
  static engine::Routine Move(engine::GameObject& gameObject, engine::Vector3 position,
                              float duration);
  static engine::Routine Move(engine::Transform& trans, engine::Vector3 position, float duration);

  // Fades change alpha only: red, green and blue stay as they were when the fade began.
  // The GameObject form looks up the SpriteRenderer of obj on every step (a sprite swapped in on
  // the way is faded too); the routine ends, logged, on a step that finds none.
  static engine::Routine FadeTo(engine::GameObject& obj, float aValue, float aTime);
  static engine::Routine FadeTo(engine::SpriteRenderer& sr, float aValue, float aTime);
  // The renderer's own material copy ("_Color"); the shared asset is left alone.
  static engine::Routine FadeTo(engine::MeshRenderer& mr, float aValue, float aTime);
  // The particle system's start colour (both ends when it is a random range).
  static engine::Routine FadeTo(engine::ParticleSystem& obj, float aValue, float aTime);
  static engine::Routine FadeTo(engine::Text& text, float aValue, float duration);      // UI text
  static engine::Routine FadeTo(engine::TextMesh& text, float aValue, float duration);  // 3D text
  static engine::Routine FadeTo(engine::Image& image, float aValue, float duration);    // UI image

  // Local scale from where it is to scale.
  static engine::Routine ZoomTo(engine::GameObject& gameObject, engine::Vector3 scale,
                                float duration);

  // UI image: each step moves from the colour it has now, so it starts fast and eases in; the
  // last step writes targetColor exactly.
  static engine::Routine ChangeColor(engine::Image& g, engine::Color targetColor, float duration);
  // The SpriteRenderer of obj (looked up each step): like the image form, but the first step
  // makes no change and the last step's write happens before t reaches 1, so the colour ends
  // close to targetColor rather than on it.
  static engine::Routine ChangeColor(engine::GameObject& obj, engine::Color targetColor,
                                     float aTime);
  // Colour property propertyId (Shader::PropertyToID) of a material, from its value at the start.
  // The routine does not keep the material alive: once nobody else holds it, the routine ends.
  static engine::Routine ChangeColor(const std::shared_ptr<engine::Material>& m, int propertyId,
                                     engine::Color targetColor, float duration);

  // Local rotation toward Euler angles in degrees, easing in from the current rotation each step.
  static engine::Routine RotateTo(engine::GameObject& obj, engine::Vector3 target, float duration);
  // World rotation from where it is to target, spherically.
  static engine::Routine RotateTo(engine::GameObject& obj, engine::Quaternion target,
                                  float duration);
  // World rotation from where it is by the Euler angles target (degrees), turned about the
  // object's own axes at the start: it ends where Transform::Rotate(target) would have put it.
  // The way there is spherical, so a turn past 180 degrees takes the shorter way round and a
  // whole turn ends where it started.
  static engine::Routine RotateBy(engine::GameObject& obj, engine::Vector3 target, float duration);
  // Turns speed degrees per second about rotateDirection (in the object's own space) until the
  // owner stops it. A zero axis turns nothing: the routine logs and ends.
  static engine::Routine RotateAlways(engine::GameObject& g, engine::Vector3 rotateDirection,
                                      float speed);

  // Wobbles the local x and y around where the object was, with smooth noise: full strength for
  // the first half of duration, then dying out; the object ends exactly where it started.
  static engine::Routine DoShake(engine::GameObject& g, float duration, float magnitude,
                                 float shakingSpeed);

  // Local position along the straight line startPosition -> endPosition (given, not read from
  // t), lifted by jumpHeight × sin(pi × progress): highest at half time, landing on endPosition.
  static engine::Routine Jump(engine::Transform& t, engine::Vector3 startPosition,
                              engine::Vector3 endPosition, float jumpDuration, float jumpHeight);
  static engine::Routine JumpTo(engine::Transform& t, engine::Vector3 startPosition,
                                engine::Vector3 endPosition, float jumpDuration, float jumpHeight);

  // Counts the text up from 0 to count in whole numbers (truncated toward zero), ending on count.
  static engine::Routine Count(engine::Text& text, int count, float duration);

  // Not a routine: turns obj once, 8 × the frame time of the way, toward the rotation about the
  // world Z axis that points its up axis (+Y) at target in the XY plane, as a 2D pointer arrow
  // would. Call it every frame to follow a target. Objects at the same XY point: no change.
  static void RotateAgainstTarget(engine::GameObject& obj, const engine::GameObject& target);
};
