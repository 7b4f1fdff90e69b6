// The scene camera: lens settings, projection and view matrices, and the conversions between
// world, viewport (0..1) and screen (pixels, origin bottom-left) the game's input and UI use.
// Camera space is left-handed like the world: the camera looks along its +Z with +Y up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Camera final : public Behaviour {
public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units, when orthographic

  // The first enabled camera on an active object tagged "MainCamera", in the order the cameras
  // were enabled; null when there is none. Valid for the call: keep it in a Ref<Camera>.
  static Camera* main();

  float aspect() const;  // Screen width / height
  int pixelWidth() const;
  int pixelHeight() const;

  // Clip space is OpenGL's: x, y, z in -1..1 after the divide, z = -1 on the near plane.
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;  // the view matrix; ignores the transform's scale
  Matrix4x4 cameraToWorldMatrix() const;

  // Results carry z = distance in front of the camera along its forward axis (negative behind).
  // A point behind the camera still gets x, y, mirrored through the centre, as the projection
  // gives them; test z before trusting them.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // The input's z is the depth along forward at which to place the point; at depth 0 a
  // perspective camera answers its own position.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // Starts on the near plane and runs through the given point (z of the input is ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  struct Lens;
  Lens CheckedLens() const;
  Lens CheckedLens(int width, int height) const;  // for a screen size already read
  void FixLens(float& fov, float& nearPlane, float& farPlane, float& size) const;
  Vector3 CameraToViewport(const Vector3& local) const;
  Vector3 ViewportToCamera(const Vector3& viewport) const;
  static Vector3 ViewportToCamera(const Vector3& viewport, const Lens& lens);

  mutable bool lensWarned_ = false;
  // The tangent of half the last field of view used: every screen-to-world question asks for it.
  mutable float tanFov_ = -1.0f;
  mutable float tanHalfFov_ = 0.0f;
};

}  // namespace engine
