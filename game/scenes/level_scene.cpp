#include "game/scenes/level_scene.h"

#include <memory>
#include <string>

#include "game/flow/constants.h"
#include "game/flow/finish_line_view.h"
#include "game/flow/level_view.h"
#include "game/runner/character_animation_view.h"
#include "game/runner/character_pose_view.h"
#include "game/runner/emoji_manager.h"
#include "game/runner/emoji_view.h"
#include "game/runner/gate_enabler_view.h"
#include "game/runner/gate_selector_view.h"
#include "game/runner/gate_view.h"
#include "game/runner/gates_view.h"
#include "game/runner/hover_input_view.h"
#include "game/runner/player_costume_view.h"
#include "game/runner/player_slide_movement.h"
#include "game/runner/player_view.h"
#include "game/runner/side_follow.h"
#include "game/runner/target_preview_view.h"
#include "game/runner/target_view.h"
#include "game/scenes/art.h"
#include "game/scenes/endless_ground.h"
#include "game/scenes/figure_poses.h"
#include "game/scenes/mesh_shapes.h"
#include "game/util/y_rotation.h"
#include "platform/core/core.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/primitive_mesh.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/scene/animation.h"
#include "platform/scene/animation_clip.h"
#include "platform/scene/animator.h"
#include "platform/scene/animator_controller.h"
#include "platform/scene/collider.h"
#include "platform/scene/spline_computer.h"
#include "platform/scene/spline_follower.h"
#include "platform/scene/virtual_camera.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Where a hanger hangs on its stand (gate space).
constexpr Vector3 kHangerAt{0, 2.75f, 0};
// The menu's preview of the target look, in the track's space at its start.
constexpr Vector3 kPreviewAt{2.4f, 0.0f, 10.0f};
// The follow camera in the track follower's space.
constexpr Vector3 kFollowOffset{0, 3.5f, -5.0f};
constexpr float kFollowPitch = 11.0f;
// The target figure stands here in the finish line's space.
constexpr Vector3 kTargetBesideFinish{1.3f, 0.0f, 0.9f};

// The hanger's two looks, cross-faded by GateSelectorView: a slow sway, and lifted a little
// towards the finger and grown while hovered.
std::shared_ptr<const engine::AnimatorController> HangerController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Hanger";
    const Vector3 size(Art::kHangerScale);
    auto idle =
        std::make_shared<engine::AnimationClip>("IdleHanging", 2.4f, engine::WrapMode::Loop);
    auto& sway = idle->CurveFor("");
    sway.localPosition = {{0.0f, kHangerAt}};
    sway.localScale = {{0.0f, size}};
    sway.localRotation = {{0.0f, engine::Euler(0, 0, -2.5f)},
                          {1.2f, engine::Euler(0, 0, 2.5f)},
                          {2.4f, engine::Euler(0, 0, -2.5f)}};
    auto lifted =
        std::make_shared<engine::AnimationClip>("HangerSelected", 0.6f, engine::WrapMode::Loop);
    auto& lift = lifted->CurveFor("");
    lift.localPosition = {{0.0f, kHangerAt + Vector3{0, 0.3f, -0.2f}},
                          {0.3f, kHangerAt + Vector3{0, 0.36f, -0.2f}},
                          {0.6f, kHangerAt + Vector3{0, 0.3f, -0.2f}}};
    lift.localScale = {{0.0f, size * 1.15f}};
    lift.localRotation = {{0.0f, engine::Euler(0, 0, 0)}};
    c->AddState("IdleHanging", 2.4f, true).motion = idle;
    c->AddState("HangerSelected", 0.6f, true).motion = lifted;
    c->defaultState = "IdleHanging";
    return c;
  }();
  return controller;
}

// A soft dark disc on the ground under a figure.
void AddShadow(Transform& parent, float size) {
  GameObject& shadow = GameObject::Create("Shadow", &parent);
  shadow.transform().SetLocalPosition({0, 0.03f, 0});
  shadow.transform().SetLocalScale({size, 1, size * 0.8f});
  shadow.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::Resources::Shared<engine::Mesh>("shadow disc", [] { return Shapes::ShadowDisc(); }));
  shadow.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
      Art::SharedMaterial(engine::ShaderNames::UnlitTransparent, engine::Colors::white,
                          engine::RenderQueue::Transparent));
}

// The figure's body moves through an animator playing its poses. Nothing in the play reads
// the limbs (the character's collider and the cameras hang on the objects above the model), so
// the pose is left unwritten while the figure is not drawn; the poses' timing still runs.
engine::Animator& Animate(GameObject& model) {
  auto& animator = model.AddComponent<engine::Animator>();
  animator.cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
  animator.SetController(FigurePoses(model));
  return animator;
}

// The holder's finish clip: a little hop, then a bow.
std::shared_ptr<engine::AnimationClip> FinishClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Finish", 1.2f, engine::WrapMode::Loop);
  auto& curve = clip->CurveFor("");
  curve.localPosition = {
      {0.0f, {0, 0, 0}}, {0.3f, {0, 0.35f, 0}}, {0.6f, {0, 0, 0}}, {1.2f, {0, 0, 0}}};
  return clip;
}

// The reaction bubble's pop: grows from nothing and settles.
std::shared_ptr<engine::AnimationClip> PopClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Pop", 0.35f, engine::WrapMode::Once);
  auto& curve = clip->CurveFor("");
  curve.localScale = {{0.0f, {0, 0, 0}}, {0.2f, {1.25f, 1.25f, 1.25f}}, {0.35f, {1, 1, 1}}};
  return clip;
}

// A gate's frame reaches half-way to its neighbours and to the road's edge at the ends.
float GateWidth(const RowData& row, std::size_t g, float roadHalfWidth) {
  const float x = row.gates[g].x;
  float left = -roadHalfWidth - 0.6f, right = roadHalfWidth + 0.6f;
  for (std::size_t o = 0; o < row.gates.size(); ++o) {
    if (o == g) continue;
    const float other = row.gates[o].x;
    if (other < x) left = std::max(left, (x + other) * 0.5f);
    if (other > x) right = std::min(right, (x + other) * 0.5f);
  }
  // Centred on the gate: as wide as its nearer side allows, never narrower than it was.
  return std::max(1.9f, 2.0f * std::min(x - left, right - x) - 0.1f);
}

engine::SplineComputer& BuildTrack(Transform& root, const LevelData& level,
                                   const EnvironmentData* env) {
  GameObject& track = GameObject::Create("Track", &root);
  auto& spline = track.AddComponent<engine::SplineComputer>();
  spline.SetPoints(level.track);
  const engine::Color road = env ? env->road : engine::Color{0.9f, 0.9f, 0.93f, 1};
  // The road is the same every time this track is built: keyed by the track's exact points.
  std::string key(reinterpret_cast<const char*>(level.track.data()),
                  level.track.size() * sizeof(engine::Vector3));
  key += "/";
  key.append(reinterpret_cast<const char*>(&level.roadHalfWidth), sizeof level.roadHalfWidth);
  const auto mesh = engine::Resources::Shared<engine::Mesh>(
      "road/" + key, [&] { return Art::RoadMesh(spline, level.roadHalfWidth); });
  Art::Solid("Road", &track.transform(), mesh, road);
  return spline;
}

// The nine slot lists of a figure: every wardrobe item as an inactive costume object (or only
// the worn ones for the target), named exactly as the item.
void BuildCostumes(Transform& model, const Wardrobe& wardrobe, PlayerView* player,
                   const std::vector<std::string>* worn) {
  for (int s = 0; s < kCostumeSlotCount; ++s) {
    const auto slot = static_cast<CostumeType>(s);
    GameObject& slotObject = GameObject::Create("Slot VAR" + std::to_string(s + 1), &model);
    // The runner's items settle at scale 1.1 once put on; the slot undoes that so they fit.
    if (player) slotObject.transform().SetLocalScale(Vector3(1.0f / PlayerView::kWornScale));
    for (const WardrobeItem* item : wardrobe.InSlot(slot)) {
      const bool wears = worn && std::find(worn->begin(), worn->end(), item->name) != worn->end();
      if (worn && !wears) continue;
      GameObject& costume = Art::BuildItem(slotObject.transform(), *item, wears);
      costume.AddComponent<PlayerCostumeView>().costumeType = slot;
      if (player) (*player->Variations()[static_cast<std::size_t>(s)]).emplace_back(&costume);
    }
  }
}

PlayerView& BuildPlayer(Transform& root, const Content& content, const LevelData& level,
                        engine::SplineComputer& spline) {
  GameObject& rig = GameObject::Create("Player Rig", &root);
  auto& follower = rig.AddComponent<engine::SplineFollower>();
  follower.SetSpline(&spline);
  follower.followSpeed = level.speed;
  follower.follow = false;  // waits at the start until the play begins

  // The view of the ride rides along with the track follower: it stays on the road's centre
  // line and close behind the runner whatever the speed, with the road ahead in view.
  GameObject& view = GameObject::Create("Follow Camera", &rig.transform());
  view.transform().SetLocalPosition(kFollowOffset);
  view.transform().SetLocalRotation(engine::Euler(kFollowPitch, 0.0f, 0.0f));
  auto& followCam = view.AddComponent<engine::VirtualCamera>();
  followCam.Priority = 10;
  followCam.fieldOfView = 60.0f;

  GameObject& character = GameObject::Create("Player", &rig.transform());
  auto& player = character.AddComponent<PlayerView>();
  player.splineFollower = &follower;
  player.enableWait = level.mode == LevelMode::Pick;
  auto& slide = character.AddComponent<PlayerSlideMovement>();
  slide.playerTransform = &character.transform();
  slide.horizontalLimit = level.roadHalfWidth;
  // So close behind, the view spans far less than the road: it leans after the runner to keep it
  // in frame at either edge.
  auto& lean = view.AddComponent<SideFollow>();
  lean.target = &character.transform();
  auto& spin = character.AddComponent<YRotation>();
  spin.isSelf = true;
  spin.SetEnabled(false);
  auto& body = character.AddComponent<engine::BoxCollider>();
  body.size = {0.8f, 1.8f, 0.6f};
  body.center = {0, 0.9f, 0};

  GameObject& holder = GameObject::Create("Holder", &character.transform());
  auto& dance = holder.AddComponent<engine::Animation>();
  dance.clip = FinishClip();
  dance.playAutomatically = true;
  dance.SetEnabled(false);
  player.holder = &holder.transform();
  GameObject& model = GameObject::Create("Model", &holder.transform());
  Art::BuildBody(model.transform());
  BuildCostumes(model.transform(), content.wardrobe, &player, nullptr);
  auto& animation = character.AddComponent<CharacterAnimationView>();
  animation.anim = &Animate(model);
  auto& pose = character.AddComponent<CharacterPoseView>();
  pose.animationView = &animation;
  pose.follower = &follower;
  player.poseView = &pose;
  AddShadow(character.transform(), 1.3f);

  GameObject& sparkle = GameObject::Create("Select Effect", &character.transform());
  sparkle.transform().SetLocalPosition({0, 1.0f, 0});
  auto& ps = Art::AddBurst(sparkle, {.duration = 0.4f,
                                     .lifetime = 0.6f,
                                     .speed = 2.5f,
                                     .size = 0.12f,
                                     .from = {1.0f, 0.85f, 0.3f, 1.0f},
                                     .to = {1.0f, 0.85f, 0.3f, 1.0f},
                                     .count = 24});
  player.selectEffect = &ps;

  // Reaction bubbles over the head, shown one after another at the finish.
  auto& emojis = character.AddComponent<EmojiManager>();
  using engine::SpriteShape;
  for (auto [shape, colour] : {std::pair{SpriteShape::Heart, engine::Color{0.95f, 0.3f, 0.45f, 1}},
                               std::pair{SpriteShape::Star, engine::Color{1.0f, 0.8f, 0.2f, 1}},
                               std::pair{SpriteShape::Check, engine::Color{0.3f, 0.8f, 0.4f, 1}}})
    emojis.positiveSprites.push_back(Art::Icon(shape, colour));
  for (auto [shape, colour] :
       {std::pair{SpriteShape::Cross, engine::Color{0.85f, 0.25f, 0.25f, 1}},
        std::pair{SpriteShape::Triangle, engine::Color{0.6f, 0.6f, 0.7f, 1}}})
    emojis.negetiveSprites.push_back(Art::Icon(shape, colour));
  for (int i = 0; i < 3; ++i) {
    GameObject& bubble = GameObject::Create("Emoji " + std::to_string(i), &character.transform());
    bubble.transform().SetLocalPosition({-0.7f + 0.7f * i, 2.3f + 0.15f * (i % 2), 0});
    bubble.transform().SetLocalScale({0, 0, 0});
    auto& view = bubble.AddComponent<EmojiView>();
    view.spriteRenderer = &bubble.AddComponent<engine::SpriteRenderer>();
    auto& pop = bubble.AddComponent<engine::Animation>();
    pop.clip = PopClip();
    pop.playAutomatically = false;
    view.animation = &pop;
  }
  player.emojiManager = &emojis;

  follower.onEndReached.Add(&player, &PlayerView::OnEndReach);
  return player;
}

void BuildRows(Transform& root, const Content& content, const LevelData& level,
               engine::SplineComputer& spline) {
  GameObject& rows = GameObject::Create("Rows", &root);
  auto& hover = rows.AddComponent<HoverInputView>();
  hover.distance = 40.0f;  // the camera rides well behind the hangers
  const float length = spline.CalculateLength();
  const bool pick = level.mode == LevelMode::Pick;
  for (std::size_t r = 0; r < level.rows.size(); ++r) {
    const RowData& row = level.rows[r];
    const engine::SplineSample at = spline.Evaluate(spline.DistanceToPercent(row.distance));
    GameObject& rowObject = GameObject::Create("Row " + std::to_string(r), &rows.transform());
    rowObject.transform().SetPosition(at.position);
    rowObject.transform().SetRotation(at.rotation);
    rowObject.AddComponent<GatesView>();
    for (std::size_t g = 0; g < row.gates.size(); ++g) {
      const GateData& gate = row.gates[g];
      const WardrobeItem* item = content.wardrobe.Find(gate.item);
      GameObject& gateObject =
          GameObject::Create("Gate " + std::to_string(g), &rowObject.transform());
      gateObject.layer = Layers::Gate;
      gateObject.transform().SetLocalPosition({gate.x, 0, 0});
      gateObject.AddComponent<GateView>();
      gateObject.AddComponent<GateEnablerView>().toEnable = gate.item;
      auto& volume = gateObject.AddComponent<engine::BoxCollider>();
      volume.isTrigger = true;
      volume.size = {1.8f, 2.6f, 0.5f};
      volume.center = {0, 1.3f, 0};
      const engine::Color tint = item ? item->color : engine::Colors::white;
      if (pick) {
        // A hanger on a stand, picked with the finger. The hanger comes first among the
        // gate's renderers: its outline is the one the hover shows.
        GameObject& hanger = Art::BuildHanger(gateObject.transform(), *item);
        hanger.transform().SetLocalPosition(kHangerAt);
        // The finger and the autopilot aim at the gate's volume, never at the swaying hanger.
        auto& sway = hanger.AddComponent<engine::Animator>();
        sway.cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
        sway.SetController(HangerController());
        Art::BuildStand(gateObject.transform(), kHangerAt.y + 0.1f);
        auto& selector = gateObject.AddComponent<GateSelectorView>();
        selector.ren = hanger.GetComponent<engine::MeshRenderer>();
        // The finger's ray finds the gate by its volume: it covers the hanger and its garment.
        volume.size = {2.0f, kHangerAt.y + 0.4f, 0.5f};
        volume.center = {0, (kHangerAt.y + 0.4f) * 0.5f, 0};
      } else {
        // The frames of a row meet, so the row spans the road and every path takes a gate.
        const float width = GateWidth(row, g, level.roadHalfWidth);
        volume.size = {width, 2.6f, 0.5f};
        Art::BuildGateFrame(gateObject.transform(), engine::Lerp(tint, engine::Colors::white, 0.3f),
                            width);
        GameObject& shown = GameObject::Create(gate.item + " (shown)", &gateObject.transform());
        shown.transform().SetLocalPosition({0, 2.55f, 0});
        shown.transform().SetLocalScale(Vector3(std::min(1.6f, width * 0.55f)));
        shown.AddComponent<engine::MeshFilter>().SetSharedMesh(Art::DisplayMesh(*item));
        shown.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Art::Lit(item->color));
      }
    }
    if (row.haltBefore) {
      const float d = std::max(0.0f, row.distance - *row.haltBefore);
      const engine::SplineSample h = spline.Evaluate(spline.DistanceToPercent(d));
      // Under its row, so that a row taken before the character reaches its halt takes the halt
      // with it; a halt left standing would stop the ride with nothing there to pick.
      GameObject& halt = GameObject::Create("Halt", &rowObject.transform());
      halt.layer = Layers::Halt;
      halt.transform().SetPosition(h.position);
      halt.transform().SetRotation(h.rotation);
      auto& volume = halt.AddComponent<engine::BoxCollider>();
      volume.isTrigger = true;
      // Low and thin: the hover ray from the camera passes over it to the hangers.
      volume.size = {2.0f * level.roadHalfWidth + 2.0f, 1.0f, 0.3f};
      volume.center = {0, 0.5f, 0};
    }
  }
  (void)length;
}

FinishLineView& BuildFinish(Transform& root, const LevelData& level,
                            engine::SplineComputer& spline) {
  const engine::SplineSample end = spline.Evaluate(1.0);
  GameObject& finish = GameObject::Create("Finish Line", &root);
  finish.transform().SetPosition(end.position);
  finish.transform().SetRotation(end.rotation);
  auto& view = finish.AddComponent<FinishLineView>();
  Art::BuildFinishStrip(finish.transform(), 2.0f * level.roadHalfWidth + 1.0f);

  GameObject& confetti = GameObject::Create("Confetti", &finish.transform());
  confetti.transform().SetLocalPosition({0, 3.0f, 1.0f});
  auto& ps = Art::AddBurst(confetti, {.duration = 2.0f,
                                      .lifetime = 2.5f,
                                      .speed = 6.0f,
                                      .size = 0.15f,
                                      .from = {0.95f, 0.35f, 0.6f, 1.0f},
                                      .to = {0.3f, 0.7f, 1.0f, 1.0f},
                                      .count = 80,
                                      .rate = 60.0f,
                                      .gravity = 0.35f});
  view.confetti = &ps;

  // Looks back at the character and the target figure beside it from in front of the finish.
  GameObject& cam = GameObject::Create("Finish Camera", &finish.transform());
  cam.transform().SetLocalPosition({0.6f, 2.7f, 7.0f});
  cam.transform().SetLocalRotation(engine::Euler(12.0f, 180.0f, 0.0f));
  auto& vcam = cam.AddComponent<engine::VirtualCamera>();
  vcam.Priority = 0;
  vcam.fieldOfView = 60.0f;
  view.finishCamera = &vcam;
  return view;
}

// The target's look on its pedestal: the finish's goal and the menu's preview.
void BuildTargetFigure(Transform& parent, const Content& content, const LevelData& level) {
  // One cylinder for the pedestals of every level built: only their transforms differ.
  const auto pedestal = engine::Resources::Shared<engine::Mesh>(
      "pedestal cylinder", [] { return engine::PrimitiveMesh::Cylinder(); });
  Art::Solid("Pedestal", &parent, pedestal, {1.0f, 0.85f, 0.35f, 1}, {0, 0.1f, 0},
             {1.2f, 0.2f, 1.2f});
  AddShadow(parent, 1.6f);
  GameObject& model = GameObject::Create("Model", &parent);
  model.transform().SetLocalPosition({0, 0.2f, 0});
  Art::BuildBody(model.transform());
  BuildCostumes(model.transform(), content.wardrobe, nullptr, &level.target.pieces);
  Animate(model);
}

TargetView& BuildTarget(Transform& root, const Content& content, const LevelData& level,
                        const FinishLineView& finish) {
  GameObject& figure = GameObject::Create("Target", &root);
  const Transform& f = finish.transform();
  // Close beside the finish spot, so the circling camera keeps both figures in view.
  figure.transform().SetPosition(f.TransformPoint(kTargetBesideFinish));
  figure.transform().SetRotation(f.rotation() * engine::Euler(0.0f, 235.0f, 0.0f));
  auto& view = figure.AddComponent<TargetView>();
  view.targetName = level.target.name;
  // A pedestal, so the figure reads as the goal.
  BuildTargetFigure(figure.transform(), content, level);
  return view;
}

// A larger copy of the target look a little way up the road, to the right of the menu's level
// card, shown until the play starts. It carries no TargetView: the finish's figure is the one
// judged.
void BuildPreview(Transform& root, const Content& content, const LevelData& level,
                  const engine::SplineComputer& spline) {
  const engine::SplineSample start = spline.Evaluate(0.0);
  GameObject& preview = GameObject::Create("Target Preview", &root);
  preview.transform().SetPosition(start.position + start.rotation * kPreviewAt);
  preview.transform().SetRotation(start.rotation * engine::Euler(0.0f, 195.0f, 0.0f));
  preview.transform().SetLocalScale(Vector3(1.7f));
  BuildTargetFigure(preview.transform(), content, level);
  preview.AddComponent<TargetPreviewView>();
}

}  // namespace

void BuildLevelScene(engine::Scene&, const Content& content, const LevelData& level) {
  GameObject& root = GameObject::Create("Level");
  auto& view = root.AddComponent<LevelView>();
  const EnvironmentData* env = content.environments.empty() ? nullptr : &content.environments[0];
  engine::SplineComputer& spline = BuildTrack(root.transform(), level, env);
  view.roadSpline = &spline;
  view.playerView = &BuildPlayer(root.transform(), content, level, spline);
  const Vector3 start = spline.EvaluatePosition(0.0);
  EndlessGround::Build(root.transform(), view.playerView->gameObject(), {start.x, -0.6f, start.z},
                       env ? env->ground : engine::Color{0.45f, 0.72f, 0.45f, 1});
  BuildRows(root.transform(), content, level, spline);
  view.finishLineView = &BuildFinish(root.transform(), level, spline);
  view.target = &BuildTarget(root.transform(), content, level, *view.finishLineView);
  BuildPreview(root.transform(), content, level, spline);
}
