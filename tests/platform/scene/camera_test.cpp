// Camera: screen, viewport and world conversions in both projections, the rays the input casts,
// agreement with the projection matrix the renderer uses, the main-camera lookup and bad lenses.
#include "platform/scene/camera.h"

#include <glm/gtc/epsilon.hpp>

#include "platform/input/screen.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace engine {
namespace {

using CameraTest = testing::TestWorld;

using testing::ExpectNear;

// With the default tag the camera is one that Camera::main() can find; the lookup test passes
// other tags to keep a camera out of it.
Camera& MakeCamera(const std::string& name = "Main Camera", const char* tag = "MainCamera") {
  GameObject& go = GameObject::Create(name);
  go.tag = tag;
  return go.AddComponent<Camera>();
}

// A camera somewhere off the origin, turned and tilted, so that no axis lines up by accident.
Camera& PlacedCamera(bool orthographic) {
  // The object is named "Main Camera" and tagged for the main lookup. Callers that need one camera
  // per projection destroy it and run a frame before they ask for the next.
  Camera& cam = MakeCamera();
  cam.orthographic = orthographic;
  cam.transform().SetPosition({3, 7, -12});
  cam.transform().SetRotation(Euler(20, 35, 5));
  return cam;
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAtSeveralDepths) {
  // The centre of the 720 x 1280 screen, two opposite corners, and two points off both axes, so
  // that a swapped or flipped axis shows up.
  const Vector2 pixels[] = {{360, 640}, {0, 0}, {720, 1280}, {100, 1100}, {650, 90}};
  const float depths[] = {0.3f, 1.0f, 10.0f, 250.0f};
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera& cam = PlacedCamera(ortho);
    for (const Vector2& p : pixels)
      for (float depth : depths) {
        const Vector3 world = cam.ScreenToWorldPoint({p.x, p.y, depth});
        // The tolerance grows with depth because float error does: 0.002 up to depth 1, but 0.5 at
        // depth 250.
        ExpectNear(cam.WorldToScreenPoint(world), {p.x, p.y, depth}, 2e-3f * std::max(1.f, depth));
        // The depth is measured along the camera's forward axis, not along the ray.
        EXPECT_NEAR(glm::dot(world - cam.transform().position(), cam.transform().forward()), depth,
                    1e-3f * std::max(1.f, depth));
      }
    // The same trip the other way round, starting from a world point, through both screen and
    // viewport coordinates.
    const Vector3 world{-4, 2, 30};
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world, 1e-3f);
    ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(world)), world, 1e-3f);
    Destroy(cam.gameObject());
    Step();
  }
}

TEST_F(CameraTest, VerticalFieldOfViewAndScreenAspectSetTheEdges) {
  Camera& cam = MakeCamera();  // at the origin, looking along +Z; 720 x 1280 headless
  // The tangent of half the vertical field of view, 60 degrees here. At depth 10 the top edge lies
  // 10 x 0.577 = 5.77 up and, with an aspect of 0.5625, the right edge 3.25 across.
  const float t = std::tan(30.0f * Mathf::Deg2Rad);
  const float aspect = 720.0f / 1280.0f;
  EXPECT_FLOAT_EQ(cam.aspect(), aspect);
  ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {360, 640, 10}, 1e-3f);
  ExpectNear(cam.WorldToScreenPoint({0, 10 * t, 10}), {360, 1280, 10}, 1e-3f);  // top edge, y up
  ExpectNear(cam.WorldToScreenPoint({10 * t * aspect, 0, 10}), {720, 640, 10},
             1e-3f);  // right edge
  ExpectNear(cam.WorldToScreenPoint({-10 * t * aspect, -10 * t, 10}), {0, 0, 10}, 1e-3f);
  ExpectNear(cam.ScreenToWorldPoint({360, 640, 0}), {0, 0, 0},
             1e-3f);  // depth 0: the camera itself

  cam.orthographic = true;
  // The orthographic size is half the visible height. The top right corner is at (2.25, 4)
  // whatever the depth, which is why 50 serves as well as 10.
  cam.orthographicSize = 4;
  ExpectNear(cam.WorldToScreenPoint({4 * aspect, 4, 50}), {720, 1280, 50}, 1e-3f);

  // No frame runs between the resize and the check, so the new aspect has to apply at once. The
  // right edge at depth 10 moves out to about 10.26, while the top edge stays at 5.77.
  Screen::SetSize(1920, 1080);  // the window resizes: the aspect follows
  cam.orthographic = false;
  ExpectNear(cam.WorldToScreenPoint({10 * t * (1920.0f / 1080.0f), 10 * t, 10}), {1920, 1080, 10},
             1e-3f);
}

TEST_F(CameraTest, PointsInFrontProjectOnScreenAndPointsBehindHaveNegativeDepth) {
  Camera& cam = PlacedCamera(false);
  const Transform& t = cam.transform();
  // At depth 20 the half width of the view is about 6.5, so two units to the right land near x =
  // 471, inside the screen.
  const Vector3 ahead = t.position() + t.forward() * 20.0f + t.right() * 2.0f;
  const Vector3 s = cam.WorldToScreenPoint(ahead);
  EXPECT_GT(s.z, 0);
  EXPECT_GT(s.x, 360);  // right of centre
  EXPECT_LT(s.x, 720);
  EXPECT_GT(s.y, 0);
  EXPECT_LT(s.y, 1280);
  // Viewport coordinates are the same position as a share of the screen size, with (0, 0) at the
  // bottom left.
  const Vector3 v = cam.WorldToViewportPoint(ahead);
  EXPECT_NEAR(v.x, s.x / 720.0f, 1e-5f);
  EXPECT_NEAR(v.y, s.y / 1280.0f, 1e-5f);

  const Vector3 behind = t.position() - t.forward() * 5.0f;
  EXPECT_NEAR(cam.WorldToScreenPoint(behind).z, -5.0f, 1e-4f);
  // On the camera's own plane there is no projection; the answer must still be a number.
  const Vector3 beside = cam.WorldToScreenPoint(t.position() + t.right());
  // The point has depth 0, so a plain perspective divide would give infinity or NaN; isfinite is
  // false for both.
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndRunThroughTheScreenPoint) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera& cam = PlacedCamera(ortho);
    const Transform& t = cam.transform();

    const Ray centre = cam.ScreenPointToRay({360, 640, 0});
    ExpectNear(centre.direction, t.forward(), 1e-4f);
    // The ray starts at the near plane, not at the eye, so distances along it are shorter than
    // distances from the camera.
    ExpectNear(centre.origin, t.position() + t.forward() * cam.nearClipPlane, 1e-4f);

    // A point the player sees at some pixel lies on the ray through that pixel.
    const Vector3 world = t.position() + t.forward() * 15.0f + t.up() * 3.0f - t.right() * 1.5f;
    const Vector3 pixel = cam.WorldToScreenPoint(world);
    const Ray ray = cam.ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // As the direction has length 1, this dot product is the distance along the ray to the point
    // nearest to world. That nearest point equals world only if the ray really passes through it.
    const float along = glm::dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 2e-3f);
    ExpectNear(cam.ViewportPointToRay(cam.ScreenToViewportPoint(pixel)).direction, ray.direction,
               1e-5f);
    Destroy(cam.gameObject());
    Step();
  }
}

TEST_F(CameraTest, MatricesDescribeTheSameProjection) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera& cam = PlacedCamera(ortho);
    // Matrices apply from right to left: world to camera first, then the projection.
    const Matrix4x4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    // The w of 1 makes the translation count, so this checks the full inverse and not just the
    // rotation.
    ExpectNear(Vector3(cam.cameraToWorldMatrix() * cam.worldToCameraMatrix() * Vector4(1, 2, 3, 1)),
               {1, 2, 3}, 1e-4f);
    const Vector3 points[] = {{0, 5, 10}, {-6, 1, 40}, {9, 12, 3}};
    for (const Vector3& world : points) {
      const Vector4 clip = viewProjection * Vector4(world, 1);
      // The divide by w yields normalized device coordinates from -1 to 1. Viewport coordinates
      // run from 0 to 1, hence the viewport * 2 - 1 below: 0.5, the centre, maps to 0.
      const Vector3 ndc = Vector3(clip) / clip.w;
      const Vector3 viewport = cam.WorldToViewportPoint(world);
      EXPECT_NEAR(ndc.x, viewport.x * 2 - 1, 1e-4f);
      EXPECT_NEAR(ndc.y, viewport.y * 2 - 1, 1e-4f);
    }
    // Depth runs from -1 on the near plane to +1 on the far plane.
    const Transform& t = cam.transform();
    for (auto [depth, expected] : {std::pair{cam.nearClipPlane, -1.0f}, {cam.farClipPlane, 1.0f}}) {
      const Vector4 clip = viewProjection * Vector4(t.position() + t.forward() * depth, 1);
      EXPECT_NEAR(clip.z / clip.w, expected, 1e-3f);
    }
    Destroy(cam.gameObject());
    Step();
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = MakeCamera("UI Camera", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera("First");
  Camera& second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), &first);

  // Disabling a camera takes it out of the lookup and enabling puts it back at the end, so the
  // order is that of the latest enabling, not of creation.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  first.SetEnabled(true);  // enabled again, it now comes after the second
  EXPECT_EQ(Camera::main(), &second);

  // Deactivating the whole object removes its camera from the lookup just as disabling the
  // component does.
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject().tag = "Untagged";  // the tag is read at each call
  EXPECT_EQ(Camera::main(), nullptr);

  other.gameObject().tag = "MainCamera";
  Ref<Camera> kept = Camera::main();
  EXPECT_EQ(kept.get(), &other);
  Destroy(other.gameObject());
  // The reference and the lookup both lose the camera as soon as Destroy is called, before the
  // next frame runs.
  EXPECT_FALSE(kept);
  EXPECT_EQ(Camera::main(), nullptr);
  Step();
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OutOfRangeLensIsReportedOnceAndStillGivesNumbers) {
  struct Case {
    const char* what;
    float fov, nearPlane, farPlane;
    const char* logged;
  };
  // Each case spoils one part of the lens and keeps the rest valid, so only one message is due. In
  // the last, the far plane of 2 lies before the near plane of 5 and is replaced by 1005, which is
  // 1000 beyond it.
  const Case cases[] = {
      {"zero fov", 0, 0.3f, 1000, "Camera 'Lens': field of view 0 is out of range; using 0.01"},
      {"straight angle", 180, 0.3f, 1000,
       "Camera 'Lens': field of view 180 is out of range; using 179"},
      {"near at the eye", 60, 0, 1000,
       "Camera 'Lens': near clip plane 0 is out of range; using 0.01"},
      {"far before near", 60, 5, 2,
       "Camera 'Lens': far clip plane 2 is not beyond the near one; using 1005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The line count checked below must cover this case only.
    log().Clear();
    Camera& cam = MakeCamera("Lens");
    cam.fieldOfView = c.fov;
    cam.nearClipPlane = c.nearPlane;
    cam.farClipPlane = c.farPlane;
    // Four separate calls use the same bad lens, so a message per call would show up as more than
    // one line.
    const Vector3 s = cam.WorldToScreenPoint({1, 2, 10});
    const Vector3 w = cam.ScreenToWorldPoint({100, 200, 10});
    const Ray r = cam.ScreenPointToRay({100, 200, 0});
    const Matrix4x4 p = cam.projectionMatrix();
    // Both conversions, the ray and the matrix entries for horizontal scale and depth are sampled,
    // since a zero angle or an empty depth range would upset different ones.
    for (float v : {s.x, s.y, s.z, w.x, w.y, w.z, r.origin.x, r.direction.y, p[0][0], p[2][2]})
      EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(log().Contains(c.logged)) << (log().lines().empty() ? "" : log().lines()[0]);
    EXPECT_EQ(log().lines().size(), 1u);  // once, not every frame
    Destroy(cam.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace engine
