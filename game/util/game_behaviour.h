// Scene helpers of the kit: children by tag, unique random draws, flat look rotations, a
// material switched to fading, a UI hit test, and finding descendants by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/media/fwd.h"
#include "platform/ui/fwd.h"

class GameBehaviour final {
public:
  // The direct children of parentObject tagged tag, in child order.
  static std::vector<engine::GameObject*> FindObjectsWithTagInChild(
      const engine::GameObject& parentObject, std::string_view tag);

  // Draws from 0 .. maxNum-1 until the number is not yet in list, records it there and returns
  // it. The list must hold fewer than maxNum numbers, or this never returns.
  static int UniqueRandomNumber(int maxNum, std::vector<int>& list);
  // The same with even numbers below 2 x maxNum; offset is not used.
  static int UniqueRandomNumber(int maxNum, int offset, std::vector<int>& list);

  // Turns about the world up axis to face target on the ground plane.
  static engine::Quaternion LookAt(const engine::Vector3& current, const engine::Vector3& target);
  // Turns about the forward axis, for flat objects facing the camera.
  static engine::Quaternion LookAt2(const engine::Vector3& current, const engine::Vector3& target);
  static engine::Quaternion LookAt(const engine::Vector3& dir);

  // Makes a lit material draw see-through with alpha blending, after the opaque geometry.
  static void SetAlphaRendererMode(engine::Material& material);

  // Whether a UI ray of the canvas at the screen point hits any of its elements.
  static bool IsPointerOverUIObject(engine::Canvas& canvas, engine::Vector2 screenPosition);

  // Depth first: at each level the first child named name goes to result and that level's walk
  // ends; each child passed over before it is searched first.
  static void GetTransform(engine::Transform& trans, std::string_view name,
                           const std::function<void(engine::Transform&)>& result);
  // The first descendant named name, depth first in child order (each child's name is logged on
  // the way); null when there is none.
  static engine::Transform* GetChildTransform(engine::Transform& trans, std::string_view name);
};
