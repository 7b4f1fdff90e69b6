// Virtual cameras and the brain: which camera is live, hand-overs with blends in game time,
// following and aiming at targets, and targets or cameras that disappear mid-play.
#include "platform/scene/virtual_camera.h"

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/camera.h"
#include "platform/scene/camera_brain.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing::ExpectNear;

class VirtualCameraTest : public testing::TestWorld {
protected:
  VirtualCameraTest() {
    GameObject& go = GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    camera = &go.AddComponent<Camera>();
    brain = &go.AddComponent<CameraBrain>();
  }

  VirtualCamera& Make(const std::string& name, Vector3 position, Vector3 euler, int priority,
                      float fov = 60.0f, bool active = true) {
    GameObject& go = GameObject::Create(name, nullptr, active);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    auto& vcam = go.AddComponent<VirtualCamera>();
    vcam.Priority = priority;
    vcam.fieldOfView = fov;
    return vcam;
  }

  void ExpectAt(const VirtualCamera& vcam) {
    ExpectNear(camera->transform().position(), vcam.transform().position());
    EXPECT_LT(Angle(camera->transform().rotation(), vcam.transform().rotation()), 0.01f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, vcam.fieldOfView);
  }

  // How far along the way from a to b the main camera is (0 at a, 1 at b).
  float Progress(const Vector3& a, const Vector3& b) {
    return glm::dot(camera->transform().position() - a, b - a) / glm::dot(b - a, b - a);
  }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, TheHighestPriorityOnAnActiveEnabledCameraIsLive) {
  Make("Low", {0, 1, 0}, {0, 0, 0}, 5);
  VirtualCamera& high = Make("High", {0, 5, -10}, {20, 0, 0}, 20, 45);
  Make("Mid", {3, 3, 3}, {0, 90, 0}, 10);
  Make("Hidden", {9, 9, 9}, {0, 0, 0}, 50, 60, false);
  Make("Off", {8, 8, 8}, {0, 0, 0}, 40).SetEnabled(false);

  EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
  Step();
  ExpectAt(high);  // the first placement is a cut
  EXPECT_FALSE(brain->IsBlending());
}

// Turns its object about the vertical axis in LateUpdate, as the circling rig of a won finish.
struct Circler final : Behaviour {
  void LateUpdate() override { transform().Rotate({0, 90 * Time::deltaTime(), 0}, true); }
};

TEST_F(VirtualCameraTest, TheCameraIsPlacedAfterTheGamesLateUpdates) {
  GameObject& rig = GameObject::Create("Rig");
  rig.transform().SetPosition({0, 0, 50});
  VirtualCamera& showcase = Make("Showcase", {0, 0, 0}, {0, 0, 0}, 10);
  showcase.transform().SetParent(&rig.transform(), false);
  showcase.transform().SetLocalPosition({0, 2, -6});
  rig.AddComponent<Circler>();
  Step(2);  // the rig's first LateUpdate comes after its Start
  for (int i = 0; i < 20; ++i) {
    Step();
    ExpectAt(showcase);  // this frame's turn, not last frame's
  }
  EXPECT_GT(Angle(rig.transform().rotation(), IdentityRotation()), 20.0f);
}

TEST_F(VirtualCameraTest, EqualPrioritiesGoToTheMostRecentlyEnabled) {
  VirtualCamera& a = Make("A", {0, 0, 0}, {0, 0, 0}, 10);
  VirtualCamera& b = Make("B", {1, 0, 0}, {0, 0, 0}, 10);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
  b.gameObject().SetActive(false);
  b.gameObject().SetActive(true);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
}

TEST_F(VirtualCameraTest, RaisingAPriorityBlendsOverInGameTime) {
  VirtualCamera& follow = Make("Follow", {0, 4, -8}, {15, 0, 0}, 10, 60);
  VirtualCamera& finish = Make("Finish", {10, 2, 40}, {0, 180, 0}, 0, 40);
  Step();
  ExpectAt(follow);

  finish.Priority = 100;
  EXPECT_EQ(brain->ActiveVirtualCamera(), &finish);
  const Vector3 a = follow.transform().position(), b = finish.transform().position();
  Step(6);  // 0.1 s of 0.5: ease in-out starts slower than a straight line would
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_GT(Progress(a, b), 0.01f);
  EXPECT_LT(Progress(a, b), 0.2f);
  Step(9);  // halfway
  EXPECT_NEAR(Progress(a, b), 0.5f, 0.02f);
  EXPECT_GT(camera->fieldOfView, 40.0f);
  EXPECT_LT(camera->fieldOfView, 60.0f);
  const float halfwayTurn = Angle(camera->transform().rotation(), follow.transform().rotation());
  EXPECT_NEAR(halfwayTurn, Angle(follow.transform().rotation(), finish.transform().rotation()) / 2,
              5.0f);
  Step(15);  // 30 frames = 0.5 s
  EXPECT_FALSE(brain->IsBlending());
  ExpectAt(finish);

  // Slowed game time slows the blend; the real seconds do not count.
  Time::SetTimeScale(0.5f);
  finish.Priority = 0;
  Step(30);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(Progress(b, a), 0.5f, 0.02f);
  Step(30);
  EXPECT_FALSE(brain->IsBlending());
  ExpectAt(follow);
}

TEST_F(VirtualCameraTest, DeactivatingTheLiveCameraHandsBack) {
  VirtualCamera& rig = Make("Rig", {0, 4, -8}, {15, 0, 0}, 10);
  VirtualCamera& showcase = Make("Showcase", {0, 3, 5}, {0, 180, 0}, 20, 50, false);
  Step();
  ExpectAt(rig);
  showcase.gameObject().SetActive(true);
  RunFor(0.6);
  ExpectAt(showcase);

  showcase.gameObject().SetActive(false);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &rig);
  Step(15);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(Progress(showcase.transform().position(), rig.transform().position()), 0.5f, 0.02f);
  RunFor(0.5);
  ExpectAt(rig);

  rig.gameObject().SetActive(false);  // no camera left: the main camera stays put
  RunFor(0.2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  ExpectAt(rig);
}

TEST_F(VirtualCameraTest, TheBlendTracksMovingCamerasOnBothSides) {
  VirtualCamera& from = Make("From", {0, 0, 0}, {0, 0, 0}, 10);
  VirtualCamera& to = Make("To", {10, 0, 0}, {0, 0, 0}, 5);
  Step();
  to.Priority = 20;
  for (int i = 0; i < 15; ++i) {
    // Both move 1 unit per frame along z, like a rig riding with the runner.
    from.transform().Translate({0, 0, 1});
    to.transform().Translate({0, 0, 1});
    Step();
  }
  EXPECT_NEAR(camera->transform().position().z, 15.0f, 1e-3f);  // no lag behind the pair
  RunFor(0.5);
  ExpectAt(to);
}

TEST_F(VirtualCameraTest, ASwitchMidBlendStartsFromWhereTheCameraIs) {
  VirtualCamera& a = Make("A", {0, 0, 0}, {0, 0, 0}, 10);
  VirtualCamera& b = Make("B", {10, 0, 0}, {0, 90, 0}, 5);
  Step();
  b.Priority = 20;
  Step(15);
  const Vector3 before = camera->transform().position();
  b.Priority = 0;  // back to A before the blend ended
  Step();
  EXPECT_LT(Distance(camera->transform().position(), before), 0.2f);  // no jump
  EXPECT_TRUE(brain->IsBlending());
  RunFor(0.5);
  ExpectAt(a);
}

TEST_F(VirtualCameraTest, ACutBlendSwitchesAtOnce) {
  brain->defaultBlend = {CameraBlend::Style::Cut, 0.5f};
  Make("A", {0, 0, 0}, {0, 0, 0}, 10);
  VirtualCamera& b = Make("B", {10, 0, 0}, {0, 90, 0}, 5, 30);
  Step();
  b.Priority = 20;
  Step();
  ExpectAt(b);
  EXPECT_FALSE(brain->IsBlending());
}

TEST_F(VirtualCameraTest, FollowAndLookAtPlaceTheCameraFromItsTargets) {
  Transform& runner = GameObject::Create("Runner").transform();
  runner.SetPosition({2, 0, 10});
  Transform& figure = GameObject::Create("Figure").transform();
  figure.SetPosition({0, 1, 30});

  VirtualCamera& behind = Make("Behind", {0, 0, 0}, {0, 0, 0}, 10);
  behind.Follow = &runner;
  behind.followOffset = {0, 3, -6};
  behind.followSpace = VirtualCamera::FollowSpace::Target;
  behind.LookAt = &figure;
  Step();
  ExpectNear(behind.transform().position(), {2, 3, 4});
  ExpectNear(behind.transform().forward(), Normalized(Vector3{0, 1, 30} - Vector3{2, 3, 4}));
  ExpectAt(behind);

  // The offset turns with the runner: facing +X, "behind" is towards -X.
  runner.SetRotation(Euler(0, 90, 0));
  Step();
  ExpectNear(behind.transform().position(), {-4, 3, 10});

  // With damping the camera lags, then settles on the target.
  behind.followSpace = VirtualCamera::FollowSpace::World;
  behind.followDamping = 0.3f;
  behind.lookAtDamping = 0.2f;
  runner.SetPosition({2, 0, 20});
  Step();
  const float gap = Distance(behind.transform().position(), {2, 3, 14});
  EXPECT_GT(gap, 1.0f);
  RunFor(3.0);
  ExpectNear(behind.transform().position(), {2, 3, 14}, 1e-2f);
  ExpectNear(behind.transform().forward(), Normalized(Vector3{0, 1, 30} - Vector3{2, 3, 14}),
             1e-2f);
  ExpectAt(behind);

  // A target given at run time is taken at once, not swooped towards from the old spot.
  Transform& other = GameObject::Create("Other").transform();
  other.SetPosition({-30, 0, 0});
  behind.Follow = &other;
  Step();
  ExpectNear(behind.transform().position(), {-30, 3, -6});
}

TEST_F(VirtualCameraTest, DestroyedTargetsAndCamerasCrashNothing) {
  Transform& runner = GameObject::Create("Runner").transform();
  runner.SetPosition({0, 0, 5});
  VirtualCamera& chase = Make("Chase", {0, 0, 0}, {0, 0, 0}, 10);
  chase.Follow = &runner;
  chase.LookAt = &runner;
  chase.followOffset = {0, 2, -4};
  chase.followDamping = 0.2f;
  VirtualCamera& fallback = Make("Fallback", {0, 10, 0}, {90, 0, 0}, 1);
  Step(5);
  const Vector3 held = chase.transform().position();

  Destroy(runner.gameObject());
  Step(10);
  EXPECT_FALSE(chase.Follow);
  ExpectNear(chase.transform().position(), held, 1e-5f);  // holds where it was
  ExpectAt(chase);

  // The live camera goes away mid-blend: the hand-over finishes from the pose it left behind.
  VirtualCamera& finish = Make("Finish", {20, 5, 5}, {0, 270, 0}, 50);
  Step(10);
  EXPECT_TRUE(brain->IsBlending());
  Destroy(finish.gameObject());
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &chase);
  RunFor(0.6);
  ExpectAt(chase);
  Destroy(chase.gameObject());
  RunFor(0.6);
  ExpectAt(fallback);
}

}  // namespace
}  // namespace engine
