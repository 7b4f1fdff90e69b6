// What the body does and what the hint says: a run cycle while the track follower rides, a stand
// while it waits, a reach when an item goes on, the finish's reaction held to the end; the hint
// follows the registered runner's mode.
#include "game/runner/character_pose_view.h"

#include "game/runner/character_animation_view.h"
#include "game/runner/play_hint_view.h"
#include "game/runner/runner_world.h"
#include "platform/scene/animator.h"
#include "platform/scene/animator_controller.h"
#include "platform/ui/text.h"

namespace {

using runner_test::RunnerWorld;

class PoseTest : public RunnerWorld {
protected:
  PoseTest() {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* state : {CharacterPoseView::kIdle, CharacterPoseView::kRun,
                              CharacterPoseView::kWin, CharacterPoseView::kLose})
      controller->AddState(state, 1.0f, true);
    controller->AddState(CharacterPoseView::kPick, 0.6f, false);
    engine::GameObject& body = engine::GameObject::Create("Runner");
    follower = &body.AddComponent<engine::SplineFollower>();
    follower->Pause();
    animator = &body.AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto& animation = body.AddComponent<CharacterAnimationView>();
    animation.anim = animator;
    pose = &body.AddComponent<CharacterPoseView>();
    pose->animationView = &animation;
    pose->follower = follower;
  }
  bool Showing(const char* state) {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state) ||
           animator->GetNextAnimatorStateInfo(0).IsName(state);
  }

  engine::SplineFollower* follower = nullptr;
  engine::Animator* animator = nullptr;
  CharacterPoseView* pose = nullptr;
};

TEST_F(PoseTest, RidesRunsWaitsStandsReachesAndHoldsTheFinish) {
  Step(2);
  EXPECT_TRUE(Showing(CharacterPoseView::kIdle));
  follower->Play();
  RunFor(0.5f);
  EXPECT_TRUE(Showing(CharacterPoseView::kRun));

  // The reach plays through once, then the ride comes back.
  pose->Pick();
  Step(2);
  EXPECT_TRUE(Showing(CharacterPoseView::kPick));
  RunFor(0.4f);
  EXPECT_EQ(pose->current(), CharacterPoseView::kPick);
  RunFor(0.6f);
  EXPECT_EQ(pose->current(), CharacterPoseView::kRun);

  follower->Pause();  // a halt
  RunFor(0.3f);
  EXPECT_EQ(pose->current(), CharacterPoseView::kIdle);

  // The finish holds whatever the follower does next, and a late pick changes nothing.
  pose->Finish(false);
  follower->Play();
  pose->Pick();
  RunFor(2.0f);
  EXPECT_EQ(pose->current(), CharacterPoseView::kLose);
  EXPECT_TRUE(Showing(CharacterPoseView::kLose));
}

TEST_F(PoseTest, TheHintSaysWhatToDoInTheRegisteredRunnersMode) {
  engine::GameObject& label = engine::GameObject::Create("Hint");
  auto& text = label.AddComponent<engine::Text>();
  text.text = "before any level";
  auto& hint = label.AddComponent<PlayHintView>();
  hint.text = &text;
  hint.runHint = "steer";
  hint.pickHint = "pick";
  Step(1);
  EXPECT_EQ(text.text, "before any level") << "no runner registered yet";

  engine::GameObject& runner = engine::GameObject::Create("Player");
  PlayerView& player = runner.AddComponent<PlayerView>();
  hub->playerController->playerView = &player;
  Step(1);
  EXPECT_EQ(text.text, "steer");
  player.enableWait = true;
  Step(1);
  EXPECT_EQ(text.text, "pick");
}

}  // namespace
