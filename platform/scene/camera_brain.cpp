// Choosing the live virtual camera and blending the main camera onto it. Runs in the frame's
// camera step (System::LateUpdate), after every behaviour's LateUpdate, so game code that moves
// rigs or targets in Update or LateUpdate is seen in the same frame.
#include "platform/scene/camera_brain.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/scene/camera.h"
#include "platform/scene/virtual_camera.h"

namespace engine {

// ---- VirtualCameraSystem -----------------------------------------------------------------------

void VirtualCameraSystem::Add(VirtualCamera& camera) {
  cameras_.emplace_back(&camera);
}
void VirtualCameraSystem::Remove(VirtualCamera& camera) {
  std::erase_if(cameras_, [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; });
}
void VirtualCameraSystem::Add(CameraBrain& brain) {
  brains_.emplace_back(&brain);
}
void VirtualCameraSystem::Remove(CameraBrain& brain) {
  std::erase_if(brains_, [&](const Ref<CameraBrain>& r) { return !r || r.get() == &brain; });
}

namespace {
// The priority rule: the highest priority, and of equals the one enabled last.
bool OutRanks(const VirtualCamera& c, const VirtualCamera* best) {
  return !best || c.Priority > best->Priority ||
         (c.Priority == best->Priority && c.activationOrder() > best->activationOrder());
}
}  // namespace

VirtualCamera* VirtualCameraSystem::Live() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& ref : cameras_) {
    VirtualCamera* c = ref.get();
    if (c && c->isActiveAndEnabled() && OutRanks(*c, best)) best = c;
  }
  return best;
}

void VirtualCameraSystem::LateUpdate() {
  const TimeState& time = Engine::Current().time();
  // By index and through Refs: nothing here enables or disables behaviours, but a list entry may
  // belong to an object destroyed this frame. So the live camera is found in the same walk.
  VirtualCamera* live = nullptr;
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    if (VirtualCamera* c = cameras_[i].get(); c && c->isActiveAndEnabled()) {
      c->UpdatePose(time.deltaTime);
      if (OutRanks(*c, live)) live = c;
    }
  }
  for (std::size_t i = 0; i < brains_.size(); ++i)
    if (CameraBrain* b = brains_[i].get(); b && b->isActiveAndEnabled())
      b->Place(live, time.deltaTime, time.unscaledDeltaTime);
}

// ---- CameraBrain -------------------------------------------------------------------------------

void CameraBrain::OnEnable() {
  Engine::Current().Get<VirtualCameraSystem>().Add(*this);
}

void CameraBrain::OnDisable() {
  Engine::Current().Get<VirtualCameraSystem>().Remove(*this);
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
  return Engine::Current().Get<VirtualCameraSystem>().Live();
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& camera) {
  const Transform& t = camera.transform();
  return {t.position(), t.rotation(), camera.fieldOfView};
}

CameraBrain::Pose CameraBrain::CurrentPose() const {
  const Camera* camera = GetComponent<Camera>();
  return {transform().position(), transform().rotation(),
          camera ? camera->fieldOfView : fromPose_.fieldOfView};
}

void CameraBrain::Apply(const Pose& pose) {
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

float CameraBrain::Eased(float t) const {
  t = Mathf::Clamp01(t);
  return blend_.style == CameraBlend::Style::EaseInOut ? t * t * (3.0f - 2.0f * t) : t;
}

void CameraBrain::Place(VirtualCamera* target, float deltaTime, float unscaledDeltaTime) {
  if (!target) {
    // No virtual camera: the main camera stays where it was and the game may move it itself.
    live_.reset();
    blending_ = false;
    fromCamera_.reset();
    return;
  }

  if (target != live_.get()) {
    const bool canBlend =
        placedOnce_ && defaultBlend.style != CameraBlend::Style::Cut && defaultBlend.time > 0.0f;
    if (canBlend) {
      // Mid-blend the outgoing side is the mix on screen, which no single camera holds: freeze it.
      fromPose_ = CurrentPose();
      fromCamera_ = blending_ ? Ref<VirtualCamera>() : live_;
      blend_ = defaultBlend;
      blendElapsed_ = 0.0f;
      blending_ = true;
    } else {
      blending_ = false;
      fromCamera_.reset();
    }
    live_ = target;
  }

  const Pose to = PoseOf(*target);
  placedOnce_ = true;
  if (!blending_) {
    Apply(to);
    return;
  }

  blendElapsed_ += ignoreTimeScale ? unscaledDeltaTime : deltaTime;
  // Follow the outgoing camera while it exists; once it is destroyed, hold its last pose.
  if (const VirtualCamera* from = fromCamera_.get()) fromPose_ = PoseOf(*from);
  // A little slack so that a blend of n frames of dt is not one frame longer through rounding.
  if (blendElapsed_ + 1.0e-5f >= blend_.time) {
    blending_ = false;
    fromCamera_.reset();
    Apply(to);
    return;
  }
  const float k = Eased(blendElapsed_ / blend_.time);
  Pose mixed;
  mixed.position = LerpUnclamped(fromPose_.position, to.position, k);
  mixed.rotation = Slerp(fromPose_.rotation, to.rotation, k);
  mixed.fieldOfView = Mathf::LerpUnclamped(fromPose_.fieldOfView, to.fieldOfView, k);
  Apply(mixed);
}

}  // namespace engine
