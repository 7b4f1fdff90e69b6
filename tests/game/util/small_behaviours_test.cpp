// The one-purpose scene components: each built on the few objects it needs and driven by frames.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "game/flow/controller.h"
#include "game/runner/camera_controller.h"
#include "game/util/billboard.h"
#include "game/util/dont_destroy.h"
#include "game/util/fading.h"
#include "game/util/fps_handler.h"
#include "game/util/mesh_combine.h"
#include "game/util/motion_probes.h"
#include "game/util/perfect_circle.h"
#include "game/util/rotations.h"
#include "game/util/world_ui_tracker.h"
#include "game/util/x_move.h"
#include "platform/core/core.h"
#include "platform/input/screen.h"
#include "platform/media/mesh.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/primitive_mesh.h"
#include "platform/media/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Sixty steps of this length make one second, so a frame count divided by 60 gives the time
// passed: the 600 steps of the first test are 10 seconds.
constexpr double kFrame = 1.0 / 60.0;

class SmallBehavioursTest : public engine::testing::TestWorld {
protected:
  // The component is already on an active object when the caller gets it, so fields set afterwards
  // suit what is read in later frames. Tests whose fields or children must be in place at
  // activation create the object inactive and switch it on themselves.
  template <class T>
  T& Make(const std::string& name) {
    return GameObject::Create(name).AddComponent<T>();
  }
};

TEST_F(SmallBehavioursTest, XMoveSlidesBetweenItsLimitsAndWithTheDefaultsOnlyJittersAtTwo) {
  auto& mover = Make<XMove>("Mover");
  // With the random start switched off, the run doesn't depend on a draw.
  mover.randomDirection = false;
  mover.minX = -1.0f;
  mover.maxX = 1.0f;
  // Both extremes start at 0, where the mover stands at first, so each has to be pushed out to its
  // limit by real movement.
  float lowest = 0, highest = 0;
  for (int i = 0; i < 600; ++i) {
    Step(1, kFrame);
    const float x = mover.transform().localPosition().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  // The tolerance works both ways: the mover has to come within 0.02 of the limit and may
  // overshoot it by no more than that.
  EXPECT_NEAR(highest, 1.0f, 0.02f);
  EXPECT_NEAR(lowest, -1.0f, 0.02f);

  auto& jitter = Make<XMove>("Jitter");  // minX = maxX = 2, as the defaults have it
  jitter.randomDirection = false;
  // Three seconds cover the way from 0 to the limit at 2. The two readings, a second apart, must
  // then both lie within 0.02 of it.
  RunFor(3.0, kFrame);
  const float x = jitter.transform().localPosition().x;
  RunFor(1.0, kFrame);
  EXPECT_NEAR(x, 2.0f, 0.02f);
  EXPECT_NEAR(jitter.transform().localPosition().x, 2.0f, 0.02f);
}

TEST_F(SmallBehavioursTest, XMoveStartsLeftwardAboutOneTimeInFive) {
  int leftward = 0;
  for (int i = 0; i < 200; ++i) {
    auto& mover = Make<XMove>("Mover");
    mover.minX = -10.0f;  // far limits, so the first step keeps the drawn direction
    mover.maxX = 10.0f;
    // One frame is enough for the direction to be drawn, and it has to run before moveDirection is
    // read.
    Step();
    leftward += mover.moveDirection == -1;
    engine::Destroy(mover.gameObject());
  }
  // A chance of one in five gives 40 of 200 on average, with a standard deviation of about 5.7.
  // The accepted range, 21 to 64, lies more than three deviations out on both sides, so a chance
  // failure is rare.
  EXPECT_GT(leftward, 20);
  EXPECT_LT(leftward, 65);
}

TEST_F(SmallBehavioursTest, DirectionEasesTowardTheMovementAndVelocityMeasuresIt) {
  GameObject& body = GameObject::Create("Body");
  auto& direction = body.AddComponent<Direction>();
  auto& velocity = body.AddComponent<KinematicVelocity>();
  // A frame at rest lets both components run once at the starting position before the body begins
  // to move.
  Step(1, kFrame);
  for (int i = 0; i < 30; ++i) {
    body.transform().Translate({0.5f, 0, 0});
    Step(1, kFrame);
  }
  EXPECT_NEAR(direction.direction.x, 1.0f, 1e-4f);
  EXPECT_NEAR(velocity.velocity.x, 30.0f, 1e-2f);  // 0.5 a frame at 60 frames a second
  EXPECT_NEAR(velocity.magnitude, 30.0f, 1e-2f);

  // Turning to +z: one frame only starts the turn, a dozen complete it.
  body.transform().Translate({0, 0, 0.5f});
  Step(1, kFrame);
  // At length 1, an x above 0.5 means the direction has swung less than 60 degrees away from +x,
  // so a jump straight to +z would fail here.
  EXPECT_GT(direction.direction.x, 0.5f);
  EXPECT_NEAR(glm::length(direction.direction), 1.0f, 1e-4f);
  for (int i = 0; i < 60; ++i) {
    body.transform().Translate({0, 0, 0.5f});
    Step(1, kFrame);
  }
  EXPECT_NEAR(direction.direction.z, 1.0f, 1e-3f);

  // A paused frame keeps the last velocity instead of dividing by no time.
  engine::Time::SetTimeScale(0.0f);
  // The body moves although the time scale is 0, so there is a distance but no game time to divide
  // it by. The 30 expected below is left over from the turn: 0.5 a frame along z at 60 frames a
  // second.
  body.transform().Translate({0, 0, 0.5f});
  Step(1, kFrame);
  EXPECT_NEAR(velocity.velocity.z, 30.0f, 1e-2f);
}

TEST_F(SmallBehavioursTest, FadingMovesItsAlphaLogsItAndFadesInAgainAfterALoad) {
  auto& fade = Make<Fading>("Fade");
  // Alpha falls from 1 at 0.8 a second: after half a second 1 - 0.8 x 0.5 = 0.6.
  RunFor(0.5, kFrame);
  EXPECT_NEAR(fade.alpha, 0.6f, 0.01f);
  // The log holds text, so alpha is printed with %g before comparing. Reading the last line ties
  // the entry to the newest value, not to an earlier frame's.
  char shown[32];
  std::snprintf(shown, sizeof shown, "%g", fade.alpha);
  EXPECT_EQ(log().lines().back(), shown);
  // That makes 1.5 s in all, which unchecked would give 1 - 1.2 = -0.2. The exact 0 shows that
  // alpha stops at its lower bound.
  RunFor(1.0, kFrame);
  EXPECT_EQ(fade.alpha, 0.0f);  // held at the end
  EXPECT_EQ(log().lines().back(), "0");

  // The fade now runs upward from 0 at the returned speed, so half a second brings it to 0.4.
  EXPECT_FLOAT_EQ(fade.BeginFade(1), 0.8f);
  RunFor(0.5, kFrame);
  EXPECT_NEAR(fade.alpha, 0.4f, 0.01f);

  // The scene's builder does nothing, so the change of fadeDir from 1 back to -1 comes from the
  // load itself.
  engine::SceneManager::Register("Extra", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneAdditive("Extra");
  Step(1, kFrame);
  EXPECT_EQ(fade.fadeDir, -1);
}

TEST_F(SmallBehavioursTest, DontDestroyKeepsTheFirstAcrossLoadsAndRemovesLaterCopies) {
  engine::SceneManager::AddToBuildList(
      0, "Game", [](engine::Scene&) { GameObject::Create("Keeper").AddComponent<DontDestroy>(); });
  engine::SceneManager::LoadScene(0);
  // The requested scene is built during the step, so Instance is read after it.
  Step();
  DontDestroy* first = DontDestroy::Instance->get();
  ASSERT_NE(first, nullptr);

  engine::SceneManager::LoadScene(0);  // the scene again: its own Keeper goes
  Step(2);
  EXPECT_EQ(DontDestroy::Instance->get(), first);
  EXPECT_TRUE(first->IsAlive());
  // The pointer checks above show that the first one survived; the count shows that the second
  // load's copy is gone as well.
  EXPECT_EQ(engine::FindObjectsOfType<DontDestroy>().size(), 1u);
}

TEST_F(SmallBehavioursTest, MeshCombineMergesThePartsIntoItsOwnMeshAndSwitchesThePartsOff) {
  // Inactive until both parts hang below it, so that the merge, which runs once the model is
  // switched on, finds them.
  GameObject& model = GameObject::Create("Model", nullptr, false);
  model.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::PrimitiveMesh::Plane());
  model.AddComponent<MeshCombine>();
  GameObject& left = GameObject::Create("Left", &model.transform());
  left.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::PrimitiveMesh::Cube());
  left.transform().SetLocalPosition({-2, 0, 0});
  GameObject& right = GameObject::Create("Right", &model.transform());
  right.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::PrimitiveMesh::Cube());
  right.transform().SetLocalPosition({2, 0, 0});
  // Counted from the source meshes before the merge: the model's own plane and two cubes, the same
  // three meshes the log line reports.
  const std::size_t expected = engine::PrimitiveMesh::Plane()->vertices().size() +
                               2 * engine::PrimitiveMesh::Cube()->vertices().size();
  model.SetActive(true);
  Step();

  EXPECT_TRUE(log().Contains("Total mesh found 3"));
  EXPECT_TRUE(model.activeSelf());
  EXPECT_FALSE(left.activeSelf());
  EXPECT_FALSE(right.activeSelf());
  const auto mesh = model.GetComponent<engine::MeshFilter>()->sharedMesh();
  ASSERT_EQ(mesh->vertices().size(), expected);
  float minX = 0, maxX = 0;
  for (const Vector3& v : mesh->vertices()) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
  }
  // A cube reaches half a unit from its centre, so the part at x = -2 ends at -2.5. Vertices
  // merged without their part's transform would end at -0.5.
  EXPECT_NEAR(minX, -2.5f, 1e-4f);  // the parts sit where they stood
  EXPECT_NEAR(maxX, 2.5f, 1e-4f);
}

TEST_F(SmallBehavioursTest, PerfectCircleBurstsGrowsFadesAndSwitchesItselfOff) {
  GameObject& ring = GameObject::Create("Ring", nullptr, false);
  auto& circle = ring.AddComponent<PerfectCircle>();
  GameObject& spriteObject = GameObject::Create("Sprite", &ring.transform());
  auto& sprite = spriteObject.AddComponent<engine::SpriteRenderer>();
  auto& ps = ring.AddComponent<engine::ParticleSystem>();
  circle.sprite = &sprite;
  circle.ps = &ps;
  circle.scaleSpeed = 2.0f;
  // Alpha 0.3 and scale 5 are leftovers that switching on has to replace with 1 and 1.
  sprite.color.a = 0.3f;
  spriteObject.transform().SetLocalScale({5, 5, 5});

  // The second pass starts from what the first left behind, a faded and grown sprite, and so
  // proves that the ring can be reused.
  for (int use = 0; use < 2; ++use) {
    ring.SetActive(true);
    // No frame has run yet, so the burst and the reset must happen within SetActive.
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(sprite.color.a, 1.0f);
    EXPECT_EQ(spriteObject.transform().localScale(), engine::Vec3::one);
    RunFor(0.25, kFrame);
    EXPECT_GT(sprite.color.a, 0.0f);
    EXPECT_LT(sprite.color.a, 1.0f);
    // The scale grows from 1 by scaleSpeed a second: 1 + 2 x 0.25 = 1.5.
    EXPECT_NEAR(spriteObject.transform().localScale().x, 1.5f, 0.05f);
    RunFor(0.35, kFrame);
    EXPECT_FALSE(ring.activeSelf()) << use;
    EXPECT_EQ(sprite.color.a, 0.0f);
  }
}

TEST_F(SmallBehavioursTest, BillboardFacesTheMainCameraAndSpinnersTurnAtTheirSpeeds) {
  GameObject& cameraObject = GameObject::Create("Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<engine::Camera>();
  cameraObject.transform().SetPosition({0, 0, 10});
  auto& board = Make<Billboard>("Board");
  board.transform().SetPosition({10, 0, 0});

  auto& simple = Make<SimpleRotation>("Simple");  // 20 degrees a second about its forward
  auto& x = Make<XRotation>("X");
  x.rotationSpeed = 10;
  auto& z = Make<ZRotation>("Z");
  z.rotationSpeed = 40;
  // After exactly one second each spinner's angle in degrees equals its speed.
  RunFor(1.0, kFrame);

  // From the board at (10, 0, 0) to the camera at (0, 0, 10) is (-10, 0, 10), which at length 1 is
  // (-0.707, 0, 0.707).
  const Vector3 facing = board.transform().forward();
  EXPECT_NEAR(facing.x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(facing.z, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(simple.transform().localEulerAngles().z, 20.0f, 0.01f);
  EXPECT_NEAR(x.transform().localEulerAngles().x, 10.0f, 0.01f);
  EXPECT_NEAR(z.transform().eulerAngles().z, 40.0f, 0.01f);
}

TEST_F(SmallBehavioursTest, WorldUITrackerPlacesItsObjectWhereTheGameCameraSeesTheTarget) {
  GameObject& hubObject = GameObject::Create("Hub");
  auto& hub = hubObject.AddComponent<Controller>();
  auto& cameras = hubObject.AddComponent<Cam::CameraController>();
  // The camera carries no MainCamera tag here; it is reached through the hub's camera controller.
  hub.cameraController = &cameras;
  GameObject& cameraObject = GameObject::Create("Camera");
  cameraObject.transform().SetPosition({0, 0, -10});
  cameras.mainCamera = &cameraObject.AddComponent<engine::Camera>();

  GameObject& target = GameObject::Create("Target");
  target.transform().SetPosition({0, -1, 0});
  auto& tracker = Make<WorldUITracker>("Label");
  tracker.target = &target.transform();
  tracker.offset = {0, 1, 0};
  // Target plus offset is (0, -1, 0) + (0, 1, 0), the origin, straight ahead of the camera and 10
  // units away. That gives the middle of the screen in x and y, and 10 in z.
  Step();
  const Vector3 p = tracker.transform().position();
  EXPECT_NEAR(p.x, engine::Screen::width() / 2.0f, 0.5f);
  EXPECT_NEAR(p.y, engine::Screen::height() / 2.0f, 0.5f);
  EXPECT_NEAR(p.z, 10.0f, 1e-3f);  // the depth in front of the camera
}

TEST_F(SmallBehavioursTest, FPSHandlerTurnsVSyncOffAndSetsTheTargetRate) {
  // The starting values are checked first, so that the 0 and 30 below are known to come from the
  // handler.
  EXPECT_EQ(engine::Application::vSyncCount(), 1);
  EXPECT_EQ(engine::Application::targetFrameRate(), -1);
  // Created inactive so that fps is 30 before the handler wakes; the settings are then expected at
  // once, without a frame.
  GameObject& frames = GameObject::Create("Frames", nullptr, false);
  frames.AddComponent<FPSHandler>().fps = 30;
  frames.SetActive(true);
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

}  // namespace
