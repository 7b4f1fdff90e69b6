// The camera rig and the small follow helpers.
#include "game/runner/camera_controller.h"

#include "game/runner/camera_follow.h"
#include "game/runner/follower.h"
#include "game/runner/runner_world.h"

namespace {

using runner_test::RunnerWorld;

class CameraRigTest : public RunnerWorld {};

TEST_F(CameraRigTest, TheRigFollowsHeightAndProgressButStaysCentred) {
  PlayerView& player = MakePlayer(3.0f);  // a track 3 units right of the centre
  player.StartMoving();
  RunFor(1.0);
  player.GetComponent<engine::SplineFollower>()->Pause();
  const engine::Vector3 p = player.transform().position();
  ASSERT_NEAR(p.x, 3.0f, 1e-3f);
  RunFor(4.0);  // smooth time 0.5 s: settled
  const engine::Vector3 rig = cameraController->transform().position();
  EXPECT_FLOAT_EQ(rig.x, 0.0f);
  EXPECT_NEAR(rig.y, p.y, 1e-3f);
  EXPECT_NEAR(rig.z, p.z, 1e-3f);
}

TEST_F(CameraRigTest, TheRigIsSmoothedAndWaitsForAPlayer) {
  RunFor(1.0);  // no player registered: the menu before the level opened
  EXPECT_EQ(cameraController->transform().position(), engine::Vector3(0, 0, 0));

  PlayerView& player = MakePlayer();
  player.transform().SetPosition({0, 2, 10});
  player.GetComponent<engine::SplineFollower>()->SetEnabled(false);
  Step(1);
  const float z = cameraController->transform().position().z;
  EXPECT_GT(z, 0.0f);
  EXPECT_LT(z, 1.0f);  // one frame of a 0.5 s smoothing covers far less than the gap
}

TEST_F(CameraRigTest, CameraFollowClosesAFractionOfTheGapEachFrame) {
  engine::GameObject& target = engine::GameObject::Create("Target");
  target.transform().SetPosition({4, 0, 8});
  const struct {
    float smoothSpeed;
    engine::Vector3 afterOneFrame;
  } cases[] = {
      {1.0f, {4, 2, 6}},  // snaps onto target + offset
      {0.0f, {0, 0, 0}},  // stays
      {0.5f, {2, 1, 3}},  // half the gap
      {3.0f, {4, 2, 6}},  // the factor is clamped to 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smoothSpeed);
    engine::GameObject& go = engine::GameObject::Create("FollowCam");
    CameraFollow& follow = go.AddComponent<CameraFollow>();
    follow.target = &target.transform();
    follow.offset = {0, 2, -2};
    follow.smoothSpeed = c.smoothSpeed;
    follow.rotation = {0, 90, 0};
    Step(1);
    const engine::Vector3 p = go.transform().position();
    EXPECT_NEAR(glm::distance(p, c.afterOneFrame), 0.0f, 1e-4f);
    if (c.smoothSpeed >= 1.0f) {
      EXPECT_NEAR(go.transform().eulerAngles().y, 90.0f, 1e-2f);
    }
    if (c.smoothSpeed == 0.0f) {
      EXPECT_NEAR(go.transform().eulerAngles().y, 0.0f, 1e-2f);
    }
    engine::Destroy(go);
  }
}

TEST_F(CameraRigTest, FollowerKeepsItsOffsetAndWaitsWithoutATarget) {
  engine::GameObject& go = engine::GameObject::Create("Follower");
  go.transform().SetPosition({1, 1, 1});
  Follower& follower = go.AddComponent<Follower>();
  follower.offset = {0, 5, 0};
  Step(1);
  EXPECT_EQ(go.transform().position(), engine::Vector3(1, 1, 1));
  engine::GameObject& target = engine::GameObject::Create("Target");
  target.transform().SetPosition({-3, 0, 7});
  follower.target = &target.transform();
  Step(1);
  EXPECT_EQ(go.transform().position(), engine::Vector3(-3, 5, 7));
}

TEST_F(CameraRigTest, YRotationSpinsInWorldOrOwnSpace) {
  engine::GameObject& parent = engine::GameObject::Create("Tilted");
  parent.transform().SetRotation(engine::Euler(90, 0, 0));
  for (bool self : {false, true}) {
    SCOPED_TRACE(self ? "own space" : "world space");
    engine::GameObject& go = engine::GameObject::Create("Spinner", &parent.transform());
    YRotation& spin = go.AddComponent<YRotation>();
    spin.rotationSpeed = 90.0f;
    spin.isSelf = self;
    const engine::Vector3 up = go.transform().up();
    RunFor(1.0);
    // About its own up axis the up axis stays put; about the world's it does not.
    EXPECT_EQ(glm::distance(go.transform().up(), up) < 1e-3f, self);
    engine::Destroy(go);
  }
}

}  // namespace
