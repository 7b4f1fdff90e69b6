// The look rotations measure their angles with atan2 so that every direction, behind included,
// gives a well-defined turn.
#include "game/util/game_behaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/media/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"

using engine::Transform;
using engine::Vector3;

std::vector<engine::GameObject*> GameBehaviour::FindObjectsWithTagInChild(
    const engine::GameObject& parentObject, std::string_view tag) {
  std::vector<engine::GameObject*> found;
  for (const auto& child : parentObject.children())
    if (child->IsAlive() && child->tag == tag) found.push_back(child.get());
  return found;
}

// Redraws on every repeat, so it slows as the list fills: with 9 of 10 numbers taken, about one
// draw in ten succeeds.
int GameBehaviour::UniqueRandomNumber(int maxNum, std::vector<int>& list) {
  int n = 0;
  do {
    n = engine::Random::Range(0, maxNum);
  } while (std::find(list.begin(), list.end(), n) != list.end());
  list.push_back(n);
  return n;
}

int GameBehaviour::UniqueRandomNumber(int maxNum, int /*offset*/, std::vector<int>& list) {
  int n = 0;
  do {
    // Doubling keeps the result even: a maxNum of 5 gives 0, 2, 4, 6 or 8, and the loop ends only
    // while one of these is absent from list.
    n = engine::Random::Range(0, maxNum) * 2;
  } while (std::find(list.begin(), list.end(), n) != list.end());
  list.push_back(n);
  return n;
}

engine::Quaternion GameBehaviour::LookAt(const Vector3& current, const Vector3& target) {
  return LookAt(target - current);
}

engine::Quaternion GameBehaviour::LookAt2(const Vector3& current, const Vector3& target) {
  const Vector3 d = target - current;
  // The angle is zero toward negative x and grows toward positive y: an offset of (-1, 0) gives 0
  // degrees, (0, 1) gives 90 and (1, 0) gives 180. The z difference is ignored.
  return engine::AngleAxis(std::atan2(d.y, -d.x) * engine::Mathf::Rad2Deg, engine::Vec3::forward);
}

engine::Quaternion GameBehaviour::LookAt(const Vector3& dir) {
  // Passing x before z measures the turn from forward: (0, 0, 1) gives 0 degrees and (1, 0, 0)
  // gives 90. Height plays no part, and dir needs no unit length.
  return engine::AngleAxis(std::atan2(dir.x, dir.z) * engine::Mathf::Rad2Deg, engine::Vec3::up);
}

void GameBehaviour::SetAlphaRendererMode(engine::Material& material) {
  material.SetFloat("_Mode", 2.0f);
  material.SetInt("_SrcBlend", 5);   // source alpha
  material.SetInt("_DstBlend", 10);  // one minus source alpha
  // With depth writes off, a see-through surface does not block what is drawn behind it later.
  material.SetInt("_ZWrite", 0);
  material.DisableKeyword("_ALPHATEST_ON");
  material.EnableKeyword("_ALPHABLEND_ON");
  material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  material.renderQueue = engine::RenderQueue::Transparent;
}

bool GameBehaviour::IsPointerOverUIObject(engine::Canvas& canvas, engine::Vector2 screenPosition) {
  auto* raycaster = canvas.gameObject().GetComponent<engine::GraphicRaycaster>();
  if (!raycaster) {
    engine::Log("GameBehaviour: canvas " + canvas.name() + " has no GraphicRaycaster to test with");
    return false;
  }
  std::vector<engine::RaycastResult> results;
  raycaster->Raycast(screenPosition, results);
  return !results.empty();
}

void GameBehaviour::GetTransform(Transform& trans, std::string_view name,
                                 const std::function<void(Transform&)>& result) {
  for (int i = 0; i < trans.childCount(); ++i) {
    Transform& child = trans.GetChild(i);
    if (child.gameObject().name == name) {
      result(child);
      return;
    }
    // The deeper call does not report a match, so this level goes on and result can run several
    // times: with children A, which holds an X, and then X, it gets A's X first and the outer X
    // second.
    GetTransform(child, name, result);
  }
}

// A subtree that does not hold the name lets the search go on with the later children: a
// search that stopped at the first branch would miss names the caller plainly has.
Transform* GameBehaviour::GetChildTransform(Transform& trans, std::string_view name) {
  for (int i = 0; i < trans.childCount(); ++i) {
    Transform& child = trans.GetChild(i);
    engine::Log(child.gameObject().name);
    // Tested before the child's own descendants, so a match here wins over deeper ones below it.
    if (child.gameObject().name == name) return &child;
    if (child.childCount() > 0)
      if (Transform* found = GetChildTransform(child, name)) return found;
  }
  return nullptr;
}
