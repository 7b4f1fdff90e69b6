// Camera projection and the world / viewport / screen conversions. The conversions work from the
// lens directly (not by inverting matrices) so that they stay exact at any depth; the matrices
// describe the same mapping for the renderer.
#include "platform/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled: Camera::main is asked every frame by input and
// UI code, so it reads this short list rather than walking the scene.
struct CameraRegistry final : System {
  static constexpr SystemRank kRank = SystemRank::Passive;
  std::vector<Ref<Camera>> enabled;
};

constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinNear = 0.01f;
constexpr float kMinOrthographicSize = 0.001f;
// Depth used in place of zero when dividing by it: a point on the camera's own plane lands far
// off screen instead of at infinity.
constexpr float kMinDepth = 1.0e-6f;

std::string Describe(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// The lens as used: a scene may set out-of-range values, which would make the projection
// degenerate (infinite or NaN points); those are replaced and reported once per camera.
struct Camera::Lens {
  float tanHalfFov = 0.0f;
  float nearPlane = 0.0f;
  float farPlane = 0.0f;
  float orthographicSize = 0.0f;
  float aspect = 1.0f;
  bool orthographic = false;
};

Camera::Lens Camera::CheckedLens() const {
  return CheckedLens(pixelWidth(), pixelHeight());
}

Camera::Lens Camera::CheckedLens(int width, int height) const {
  float fov = fieldOfView;
  float nearPlane = nearClipPlane;
  float farPlane = farClipPlane;
  float size = orthographicSize;
  // Read on every conversion: settings in range take no checks beyond these.
  const float minNear = orthographic ? -1.0e30f : kMinNear;
  const bool inRange = fov >= kMinFieldOfView && fov <= kMaxFieldOfView &&
                       std::isfinite(nearPlane) && nearPlane >= minNear &&
                       std::isfinite(farPlane) && farPlane > nearPlane &&
                       (!orthographic || (size >= kMinOrthographicSize && std::isfinite(size)));
  if (!inRange) FixLens(fov, nearPlane, farPlane, size);
  Lens lens;
  if (fov != tanFov_) {
    tanFov_ = fov;
    tanHalfFov_ = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  }
  lens.tanHalfFov = tanHalfFov_;
  lens.nearPlane = nearPlane;
  lens.farPlane = farPlane;
  lens.orthographicSize = size;
  lens.aspect = static_cast<float>(width) / static_cast<float>(height);
  lens.orthographic = orthographic;
  return lens;
}

// Settings out of range are replaced by usable ones, and the first problem is logged once.
void Camera::FixLens(float& fov, float& nearPlane, float& farPlane, float& size) const {
  std::string problem;
  if (!(fov >= kMinFieldOfView && fov <= kMaxFieldOfView)) {
    const float fixedFov =
        std::isfinite(fov) ? std::clamp(fov, kMinFieldOfView, kMaxFieldOfView) : 60.0f;
    problem = "field of view " + Describe(fov) + " is out of range; using " + Describe(fixedFov);
    fov = fixedFov;
  }
  // An orthographic view may start at or behind the camera; a perspective one may not.
  const float minNear = orthographic ? -1.0e30f : kMinNear;
  if (!std::isfinite(nearPlane) || nearPlane < minNear) {
    if (problem.empty())
      problem = "near clip plane " + Describe(nearPlane) + " is out of range; using " +
                Describe(std::isfinite(nearPlane) ? minNear : 0.3f);
    nearPlane = std::isfinite(nearPlane) ? minNear : 0.3f;
  }
  if (!std::isfinite(farPlane) || farPlane <= nearPlane) {
    if (problem.empty())
      problem = "far clip plane " + Describe(farPlane) + " is not beyond the near one; using " +
                Describe(nearPlane + 1000.0f);
    farPlane = nearPlane + 1000.0f;
  }
  if (orthographic && !(size >= kMinOrthographicSize && std::isfinite(size))) {
    if (problem.empty())
      problem = "orthographic size " + Describe(size) + " is out of range; using 5";
    size = 5.0f;
  }
  if (!problem.empty() && !lensWarned_) {
    lensWarned_ = true;
    Log("Camera '" + gameObject().name + "': " + problem);
  }
}

Camera* Camera::main() {
  auto& list = Engine::Current().Get<CameraRegistry>().enabled;
  for (const Ref<Camera>& ref : list) {
    Camera* c = ref.get();
    if (c && c->isActiveAndEnabled() && c->gameObject().tag == "MainCamera") return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  Engine::Current().Get<CameraRegistry>().enabled.emplace_back(this);
}

void Camera::OnDisable() {
  auto& list = Engine::Current().Get<CameraRegistry>().enabled;
  std::erase_if(list, [this](const Ref<Camera>& r) { return r.get() == this || !r; });
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
int Camera::pixelWidth() const {
  return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
  return std::max(1, Screen::height());
}

Matrix4x4 Camera::projectionMatrix() const {
  const Lens lens = CheckedLens();
  if (lens.orthographic) {
    const float h = lens.orthographicSize, w = h * lens.aspect;
    return glm::orthoLH_NO(-w, w, -h, h, lens.nearPlane, lens.farPlane);
  }
  return glm::perspectiveLH_NO(2.0f * std::atan(lens.tanHalfFov), lens.aspect, lens.nearPlane,
                               lens.farPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform& t = transform();
  Matrix4x4 m = glm::mat4_cast(t.rotation());
  m[3] = Vector4(t.position(), 1.0f);
  return m;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::mat3 inverseRotation = glm::mat3_cast(glm::conjugate(t.rotation()));
  Matrix4x4 m(inverseRotation);
  m[3] = Vector4(-(inverseRotation * t.position()), 1.0f);
  return m;
}

Vector3 Camera::CameraToViewport(const Vector3& local) const {
  const Lens lens = CheckedLens();
  float halfHeight = lens.orthographicSize;
  if (!lens.orthographic) {
    const float depth =
        std::fabs(local.z) < kMinDepth ? (local.z < 0.0f ? -kMinDepth : kMinDepth) : local.z;
    halfHeight = depth * lens.tanHalfFov;
  }
  const float halfWidth = halfHeight * lens.aspect;
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToCamera(const Vector3& viewport) const {
  return ViewportToCamera(viewport, CheckedLens());
}

Vector3 Camera::ViewportToCamera(const Vector3& viewport, const Lens& lens) {
  const float halfHeight = lens.orthographic ? lens.orthographicSize : viewport.z * lens.tanHalfFov;
  const float halfWidth = halfHeight * lens.aspect;
  return {(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
          viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = transform();
  return CameraToViewport(glm::conjugate(t.rotation()) * (world - t.position()));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewportToCamera(viewport);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
          screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()),
          viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  // The screen's size read once for both the viewport point and the lens: asked every frame.
  const int width = pixelWidth();
  const int height = pixelHeight();
  const Vector3 viewport{screen.x / static_cast<float>(width),
                         screen.y / static_cast<float>(height), screen.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewportToCamera(viewport, CheckedLens(width, height));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Lens lens = CheckedLens();
  const Transform& t = transform();
  Ray ray;
  ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, lens.nearPlane});
  if (lens.orthographic) {
    ray.direction = t.forward();
  } else {
    // The direction through the point at depth 1 avoids the near plane's tiny offsets.
    const Vector3 through = ViewportToCamera({viewport.x, viewport.y, 1.0f});
    ray.direction = glm::normalize(t.rotation() * through);
  }
  return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
