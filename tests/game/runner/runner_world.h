// A small stage for the runner's tests: the hub with a camera rig whose scene camera sits 3 up and
// 6 behind the rig, looking along +Z; pointer helpers that aim the scripted finger at points
// in front of the camera or at world points; builders for a player, gates, rows and a target.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/flow/constants.h"
#include "game/flow/controller.h"
#include "game/flow/finish_line_view.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_view.h"
#include "game/flow/player_controller.h"
#include "game/runner/camera_controller.h"
#include "game/runner/gate_enabler_view.h"
#include "game/runner/gate_view.h"
#include "game/runner/gates_view.h"
#include "game/runner/player_costume_view.h"
#include "game/runner/player_slide_movement.h"
#include "game/runner/player_view.h"
#include "game/runner/target_view.h"
#include "game/util/y_rotation.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/media/particle_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/spline_computer.h"
#include "platform/scene/spline_follower.h"
#include "support/test_world.h"

namespace runner_test {

class RunnerWorld : public engine::testing::TestWorld {
protected:
  RunnerWorld() {
    engine::GameObject& hubObject = engine::GameObject::Create("Controller");
    hub = &hubObject.AddComponent<Controller>();

    engine::GameObject& rig = engine::GameObject::Create("CameraRig");
    engine::GameObject& camObject = engine::GameObject::Create("Main Camera", &rig.transform());
    camObject.tag = "MainCamera";
    camObject.transform().SetLocalPosition(kCameraOffset);
    camera = &camObject.AddComponent<engine::Camera>();
    cameraController = &rig.AddComponent<Cam::CameraController>();
    cameraController->cameraParent = &rig.transform();
    cameraController->mainCamera = camera;
    hub->cameraController = cameraController;

    // The flow objects sit on inactive objects: the tests set their fields the way the level's
    // registration would, without running the level selection.
    engine::GameObject& flow = engine::GameObject::Create("Flow", nullptr, false);
    hub->gameController = &flow.AddComponent<GameController>();
    hub->playerController = &flow.AddComponent<PlayerController>();
    LevelController& levels = flow.AddComponent<LevelController>();
    levels.autoLoad = false;
    hub->levelController = &levels;
    level = &flow.AddComponent<LevelView>();
    levels.currentLevelView = level;
  }

  static constexpr engine::Vector3 kCameraOffset{0.0f, 3.0f, -6.0f};

  // --- pointer ---
  // The screen point over the point (x, y) of the camera's view at the given depth: dragging
  // between two of them at depth 10 is a finger travel of their x difference in world units.
  engine::Vector2 ScreenAt(float x, float y = 0.0f, float depth = 10.0f) const {
    return ScreenOver(camera->transform().position() + engine::Vector3{x, y, depth});
  }
  engine::Vector2 ScreenOver(const engine::Vector3& world) const {
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Press(float worldX) { engine::Scripted().Press(ScreenAt(worldX)); }
  void MoveTo(float worldX) { engine::Scripted().MovePointer(ScreenAt(worldX)); }
  void Release() { engine::Scripted().Release(); }

  // --- player ---
  // A character at the start of a straight track along +Z at x = trackX, paused until
  // StartMoving. Slot var1 holds tops, var2 shoes, var3 caps; all start off.
  PlayerView& MakePlayer(float trackX = 0.0f, float speed = 10.0f, float length = 40.0f) {
    engine::GameObject& track = engine::GameObject::Create("Track");
    engine::SplineComputer& spline = track.AddComponent<engine::SplineComputer>();
    spline.SetPoints({{trackX, 0, 0}, {trackX, 0, length / 2}, {trackX, 0, length}});

    engine::GameObject& go = engine::GameObject::Create("Player");
    go.transform().SetPosition({trackX, 0, 0});
    engine::SplineFollower& follower = go.AddComponent<engine::SplineFollower>();
    follower.followSpeed = speed;
    follower.SetSpline(&spline);
    engine::BoxCollider& body = go.AddComponent<engine::BoxCollider>();
    body.size = {0.5f, 2.0f, 0.5f};
    body.center = {0, 1, 0};
    engine::GameObject& holderObject = engine::GameObject::Create("Holder", &go.transform());
    go.AddComponent<PlayerSlideMovement>().playerTransform = &holderObject.transform();
    go.AddComponent<YRotation>().SetEnabled(false);
    PlayerView& player = go.AddComponent<PlayerView>();
    player.holder = &holderObject.transform();
    player.selectEffect = &Effect("SelectEffect", go.transform());
    player.var1 = Costumes(holderObject, {"top_red", "top_blue", "top_green"});
    player.var2 = Costumes(holderObject, {"shoe_white", "shoe_black"});
    player.var3 = Costumes(holderObject, {"cap_straw"});
    follower.onEndReached.Add(&player, &PlayerView::OnEndReach);
    hub->playerController->playerView = &player;
    level->playerView = &player;
    return player;
  }

  // A particle system that waits to be played.
  static engine::ParticleSystem& Effect(const char* name, engine::Transform& parent) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent, false);
    engine::ParticleSystem& effect = go.AddComponent<engine::ParticleSystem>();
    effect.main.playOnAwake = false;
    go.SetActive(true);
    return effect;
  }

  static PlayerView::Variation Costumes(engine::GameObject& holder,
                                        std::initializer_list<const char*> names) {
    PlayerView::Variation list;
    for (const char* n : names) {
      engine::GameObject& item = engine::GameObject::Create(n, &holder.transform(), false);
      list.emplace_back(item);
    }
    return list;
  }

  // A gate volume (layer 6) at a world position, offering the named item. With a row it becomes
  // one of the row's children.
  GateView& MakeGate(const std::string& name, const std::string& item, engine::Vector3 position,
                     engine::GameObject* row = nullptr) {
    engine::GameObject& go = engine::GameObject::Create(name, row ? &row->transform() : nullptr);
    go.layer = Layers::Gate;
    go.transform().SetPosition(position);
    engine::BoxCollider& volume = go.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2.0f, 3.0f, 0.5f};
    volume.center = {0, 1.5f, 0};
    GateView& gate = go.AddComponent<GateView>();
    go.AddComponent<GateEnablerView>().toEnable = item;
    return gate;
  }

  // A row object; call FinishRow once its gates exist, as a level's build would.
  engine::GameObject& MakeRow(const std::string& name) { return engine::GameObject::Create(name); }
  GatesView& FinishRow(engine::GameObject& row) { return row.AddComponent<GatesView>(); }

  // A low halt volume (layer 7) across the track at z, under the camera's line of sight.
  engine::GameObject& MakeHalt(float z) {
    engine::GameObject& go = engine::GameObject::Create("Halt");
    go.layer = Layers::Halt;
    go.transform().SetPosition({0, 0, z});
    engine::BoxCollider& volume = go.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {20.0f, 1.0f, 0.5f};
    volume.center = {0, 0.5f, 0};
    return go;
  }

  // A target figure wearing the active pieces; inactive pieces are in the figure but not worn.
  TargetView& MakeTarget(std::initializer_list<const char*> worn,
                         std::initializer_list<const char*> notWorn = {}) {
    engine::GameObject& root = engine::GameObject::Create("Target", nullptr, false);
    for (const char* n : worn)
      engine::GameObject::Create(n, &root.transform()).AddComponent<PlayerCostumeView>();
    for (const char* n : notWorn)
      engine::GameObject::Create(n, &root.transform(), false).AddComponent<PlayerCostumeView>();
    TargetView& target = root.AddComponent<TargetView>();
    root.SetActive(true);
    level->target = &target;
    return target;
  }

  static std::vector<std::string> ActiveNames(const PlayerView::Variation& list) {
    std::vector<std::string> out;
    for (const auto& item : list)
      if (item && item->activeSelf()) out.push_back(item->name);
    return out;
  }

  Controller* hub = nullptr;
  engine::Camera* camera = nullptr;
  Cam::CameraController* cameraController = nullptr;
  LevelView* level = nullptr;
};

}  // namespace runner_test
