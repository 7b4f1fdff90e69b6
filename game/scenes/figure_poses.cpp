// Each pose is a few keys per limb, given as angles added to the limb's rest angles, and a bob
// and lean of the whole model around where the builder placed it.
#include "game/scenes/figure_poses.h"

#include <map>
#include <string>
#include <vector>

#include "game/runner/character_pose_view.h"
#include "game/scenes/figure.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/scene/animation_clip.h"
#include "platform/scene/animator_controller.h"

namespace {

using engine::Vector3;
using Figure::Limb;

struct LimbKey {
  float time;
  Vector3 armL, armR, legL, legR;  // Euler degrees added to the rest angles
};
struct BodyKey {
  float time;
  float rise;  // up from the model's place
  Vector3 lean;
};

// path holds the way down to t and is handed back as it came: one buffer for the whole walk.
void CollectLimbs(engine::Transform& t, std::string& path,
                  std::vector<std::pair<std::string, Limb>>& out) {
  const std::size_t length = path.size();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform& child = t.GetChild(i);
    const std::string& name = child.gameObject().name;
    if (length > 0) path += '/';
    path += name;
    for (Limb limb : Figure::kLimbs)
      if (name == Figure::LimbName(limb)) out.emplace_back(path, limb);
    CollectLimbs(child, path, out);
    path.resize(length);
  }
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length,
                                            const std::vector<LimbKey>& limbKeys,
                                            const std::vector<BodyKey>& bodyKeys,
                                            const std::vector<std::pair<std::string, Limb>>& limbs,
                                            const Vector3& base, bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>(
      name, length, loop ? engine::WrapMode::Loop : engine::WrapMode::ClampForever);
  for (const auto& [path, limb] : limbs) {
    auto& curve = clip->CurveFor(path);
    for (const LimbKey& k : limbKeys) {
      const Vector3 add = limb == Limb::ArmL   ? k.armL
                          : limb == Limb::ArmR ? k.armR
                          : limb == Limb::LegL ? k.legL
                                               : k.legR;
      curve.localRotation.push_back({k.time, engine::Euler(Figure::RestAngles(limb) + add)});
    }
  }
  auto& whole = clip->CurveFor("");
  for (const BodyKey& k : bodyKeys) {
    whole.localPosition.push_back({k.time, base + Vector3{0, k.rise, 0}});
    whole.localRotation.push_back({k.time, engine::Euler(k.lean)});
  }
  return clip;
}

std::shared_ptr<const engine::AnimatorController> BuildPoses(
    const std::vector<std::pair<std::string, Limb>>& limbs, const Vector3& base) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Figure";
  const auto add = [&](const char* state, float length, bool loop, std::vector<LimbKey> keys,
                       std::vector<BodyKey> body) {
    c->AddState(state, length, loop).motion = Clip(state, length, keys, body, limbs, base, loop);
  };
  const Vector3 none{0, 0, 0};
  // Standing: a slow breath and a little sway of the arms.
  add(CharacterPoseView::kIdle, 2.0f, true,
      {{0.0f, {0, 0, -2}, {0, 0, 2}, none, none},
       {1.0f, {3, 0, -4}, {-3, 0, 4}, none, none},
       {2.0f, {0, 0, -2}, {0, 0, 2}, none, none}},
      {{0.0f, 0.0f, none}, {1.0f, 0.012f, none}, {2.0f, 0.0f, none}});
  // Running: legs and arms swing in opposition, two bobs a stride, leaning into it.
  const float s = 0.56f;
  add(CharacterPoseView::kRun, s, true,
      {{0.0f, {-38, 0, 0}, {38, 0, 0}, {30, 0, 0}, {-30, 0, 0}},
       {s * 0.5f, {38, 0, 0}, {-38, 0, 0}, {-30, 0, 0}, {30, 0, 0}},
       {s, {-38, 0, 0}, {38, 0, 0}, {30, 0, 0}, {-30, 0, 0}}},
      {{0.0f, 0.0f, {7, 0, 0}},
       {s * 0.25f, 0.06f, {8, 0, 0}},
       {s * 0.5f, 0.0f, {7, 0, 0}},
       {s * 0.75f, 0.06f, {8, 0, 0}},
       {s, 0.0f, {7, 0, 0}}});
  // Taking an item: the right hand reaches up and forward, then comes back.
  add(CharacterPoseView::kPick, 0.6f, false,
      {{0.0f, none, none, none, none},
       {0.2f, {-30, 0, -10}, {-150, 0, 15}, none, none},
       {0.4f, {-30, 0, -10}, {-150, 0, 15}, none, none},
       {0.6f, none, none, none, none}},
      {{0.0f, 0.0f, none}, {0.2f, 0.08f, none}, {0.6f, 0.0f, none}});
  // Winning: both arms up, waving, hopping.
  add(CharacterPoseView::kWin, 0.8f, true,
      {{0.0f, {-165, 0, -20}, {-165, 0, 20}, none, none},
       {0.4f, {-160, 0, -40}, {-160, 0, 40}, {-12, 0, 0}, {-12, 0, 0}},
       {0.8f, {-165, 0, -20}, {-165, 0, 20}, none, none}},
      {{0.0f, 0.0f, none}, {0.4f, 0.1f, none}, {0.8f, 0.0f, none}});
  // Losing: slumped forward, arms hanging, a slow shake of the head and shoulders.
  add(CharacterPoseView::kLose, 1.6f, true,
      {{0.0f, {-8, 0, 6}, {-8, 0, -6}, {4, 0, 0}, {-4, 0, 0}},
       {0.8f, {-8, 0, 8}, {-8, 0, -8}, {4, 0, 0}, {-4, 0, 0}},
       {1.6f, {-8, 0, 6}, {-8, 0, -6}, {4, 0, 0}, {-4, 0, 0}}},
      {{0.0f, -0.03f, {16, -10, 0}}, {0.8f, -0.03f, {16, 10, 0}}, {1.6f, -0.03f, {16, -10, 0}}});
  c->defaultState = CharacterPoseView::kIdle;
  return c;
}

}  // namespace

// Figures with the same limbs in the same place share their poses: the runner is built again for
// every level, and a level's target and its preview wear the same look.
std::shared_ptr<const engine::AnimatorController> FigurePoses(engine::GameObject& model) {
  std::vector<std::pair<std::string, Limb>> limbs;
  std::string path;
  path.reserve(128);
  CollectLimbs(model.transform(), path, limbs);
  const Vector3 base = model.transform().localPosition();
  std::string key = "figure poses/";
  key.append(reinterpret_cast<const char*>(&base), sizeof base);
  for (const auto& [limbPath, limb] : limbs) {
    key += '/';
    key += limbPath;
    key += '=';
    key += std::to_string(static_cast<int>(limb));
  }
  return engine::Resources::Shared<const engine::AnimatorController>(
      key, [&] { return BuildPoses(limbs, base); });
}
