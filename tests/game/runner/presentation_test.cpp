// Character presentation: the target outfit, the reaction bubbles, animator playback with a
// completion callback, and the point label.
#include <algorithm>
#include <memory>

#include "game/flow/ui_controller.h"
#include "game/runner/character_animation_view.h"
#include "game/runner/emoji_manager.h"
#include "game/runner/emoji_view.h"
#include "game/runner/point_pop_up_view.h"
#include "game/runner/runner_world.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/scene/animation.h"
#include "platform/scene/animator.h"
#include "platform/scene/animator_controller.h"
#include "platform/ui/text.h"

namespace {

using runner_test::RunnerWorld;

// Plays the character presentation components through engine frames and checks what they leave
// behind: collected costume pieces, bubble sprites, callback counts, the label's active flag. The
// fixtures build on RunnerWorld, which supplies the hub and camera; their constructors add the
// component under test after the children it has to find. Tests then start an action and advance
// time with Step or RunFor, checking shortly before and after a due moment, since a frame rarely
// lands exactly on it.
class PresentationTest : public RunnerWorld {};

TEST_F(PresentationTest, TheTargetOutfitIsTheActivePiecesWhenTheFigureIsEnabled) {
  engine::GameObject& ui = engine::GameObject::Create("UI", nullptr, false);
  hub->uiController = &ui.AddComponent<UIController>();
  engine::GameObject& label = engine::GameObject::Create("TargetName");
  hub->uiController->targetNameText = &label.AddComponent<engine::Text>();

  // Stays inactive while the pieces are attached, so the SetActive(true) below enables a figure
  // that is already complete.
  engine::GameObject& root = engine::GameObject::Create("Target", nullptr, false);
  TargetView& target = root.AddComponent<TargetView>();
  target.targetName = "Summer Picnic";
  for (const char* n : {"dress_yellow", "hat_sun", "shoe_sandal"})
    engine::GameObject::Create(n, &root.transform()).AddComponent<PlayerCostumeView>();
  // Two pieces the figure owns but does not wear, one of them nested.
  engine::GameObject::Create("coat_rain", &root.transform(), false)
      .AddComponent<PlayerCostumeView>();
  engine::GameObject& bag = engine::GameObject::Create("Bag", &root.transform(), false);
  // This piece is active itself and hidden only by its parent, so its own flag is not enough to
  // tell what is worn.
  engine::GameObject::Create("cap_wool", &bag.transform()).AddComponent<PlayerCostumeView>();
  root.SetActive(true);

  std::vector<std::string> names;
  for (const auto& piece : target.playerCostumeViews) names.push_back(piece->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"dress_yellow", "hat_sun", "shoe_sandal"}));

  // Changing the figure later counts only once it is enabled again.
  bag.SetActive(true);
  EXPECT_EQ(target.playerCostumeViews.size(), 3u);
  root.SetActive(false);
  root.SetActive(true);
  // The three worn pieces plus cap_wool, now that its bag is on; coat_rain is still off.
  EXPECT_EQ(target.playerCostumeViews.size(), 4u);

  Step(1);
  EXPECT_EQ(hub->uiController->targetNameText->text, "Summer Picnic");
}

class EmojiTest : public RunnerWorld {
protected:
  EmojiTest() {
    engine::GameObject& go = engine::GameObject::Create("Emojis");
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& bubble =
          engine::GameObject::Create("Bubble" + std::to_string(i), &go.transform());
      EmojiView& view = bubble.AddComponent<EmojiView>();
      view.spriteRenderer = &bubble.AddComponent<engine::SpriteRenderer>();
      engine::Animation& pop = bubble.AddComponent<engine::Animation>();
      // With automatic play off, a playing animation proves that the manager started it.
      pop.playAutomatically = false;
      pop.clip = std::make_shared<engine::AnimationClip>("Pop", 0.25f);
      view.animation = &pop;
    }
    // Added after the bubbles: nothing here assigns emojiViews, yet the tests expect all four in
    // it.
    manager = &go.AddComponent<EmojiManager>();
    happy = {engine::Sprite::CreateShape(engine::SpriteShape::Heart, engine::Colors::red),
             engine::Sprite::CreateShape(engine::SpriteShape::Star, engine::Colors::yellow)};
    sad = {engine::Sprite::CreateShape(engine::SpriteShape::Cross, engine::Colors::blue),
           engine::Sprite::CreateShape(engine::SpriteShape::Ring, engine::Colors::blue)};
    manager->positiveSprites = happy;
    manager->negetiveSprites = sad;
  }
  // Counts bubbles that hold a sprite, whether or not their animation is still running.
  int Shown() const {
    int n = 0;
    for (const auto& v : manager->emojiViews) n += v->spriteRenderer->sprite != nullptr;
    return n;
  }
  EmojiManager* manager = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> happy, sad;
};

TEST_F(EmojiTest, BubblesPopOneAfterAnotherPointThreeSecondsApart) {
  ASSERT_EQ(manager->emojiViews.size(), 4u);
  engine::Coroutine run = manager->StartCoroutine(manager->Show(false));
  ASSERT_TRUE(run);
  // Frame times land off the 0.3 s marks; check just before and after each one.
  const double marks[] = {0.3, 0.6, 0.9, 1.2};
  double now = 0.0;
  for (int i = 0; i < 4; ++i) {
    // For i = 1, now is 0.33, so this runs 0.24 s to 0.57; the next run ends at 0.63, past the 0.6
    // mark.
    RunFor(marks[i] - 0.03 - now);
    EXPECT_EQ(Shown(), i) << "before " << marks[i] << " s";
    RunFor(0.06);
    now = marks[i] + 0.03;
    EXPECT_EQ(Shown(), i + 1) << "after " << marks[i] << " s";
    // The 0.25 s clip began at most about 0.03 s ago, so it cannot have ended yet.
    EXPECT_TRUE(manager->emojiViews[i]->animation->isPlaying());
  }
  for (const auto& v : manager->emojiViews) {
    const auto& s = v->spriteRenderer->sprite;
    EXPECT_TRUE(s == sad[0] || s == sad[1]);
  }
}

TEST_F(EmojiTest, AWinDrawsFromTheHappyPicturesAndAnEmptyListLeavesBubblesEmpty) {
  manager->StartCoroutine(manager->Show(true));
  RunFor(1.3);
  for (const auto& v : manager->emojiViews) {
    const auto& s = v->spriteRenderer->sprite;
    EXPECT_TRUE(s == happy[0] || s == happy[1]);
  }
  // Wipes the first run's pictures, so a sprite counted later could only come from the second run.
  for (const auto& v : manager->emojiViews) v->spriteRenderer->sprite = nullptr;
  manager->negetiveSprites.clear();
  manager->StartCoroutine(manager->Show(false));
  RunFor(1.3);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(log().ContainsSubstring("no pictures for a lost level"));
}

class CharacterAnimationTest : public RunnerWorld {
protected:
  CharacterAnimationTest() {
    engine::GameObject& go = engine::GameObject::Create("Character");
    go.AddComponent<PlayerView>();  // a CharacterView
    engine::GameObject& model = engine::GameObject::Create("Model", &go.transform());
    auto controller = std::make_shared<engine::AnimatorController>();
    // The number is the state's length in seconds and the flag makes it loop: Dance ends after 2
    // s, Spin repeats every 2 s.
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Dance", 2.0f, false);
    controller->AddState("Spin", 2.0f, true);
    model.AddComponent<engine::Animator>().SetController(controller);
    engine::GameObject& arm = engine::GameObject::Create("Arm", &model.transform());
    // Sits two levels below the model, so a search of direct children would miss it.
    hand = &engine::GameObject::Create("Body:RightHand", &arm.transform());
    // Added last, once the animator and the hand exist; the tests expect anim to be set without
    // assigning it.
    view = &go.AddComponent<CharacterAnimationView>();
  }
  int FinishedLines() const {
    // Matches whole log lines equal to the word, not lines that merely contain it.
    return static_cast<int>(std::count(log().lines().begin(), log().lines().end(), "Finished"));
  }
  CharacterAnimationView* view = nullptr;
  engine::GameObject* hand = nullptr;
};

TEST_F(CharacterAnimationTest, TheCallbackRunsOnceInTheFirstFrameAfterTheStateEnds) {
  ASSERT_TRUE(view->anim);
  ASSERT_TRUE(view->characterView);
  int calls = 0;
  view->Play("Dance", [&] { ++calls; });
  RunFor(1.95);
  EXPECT_EQ(calls, 0);
  RunFor(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FinishedLines(), 1);
  // Another second in the ended state shows that the callback is dropped once it has run.
  RunFor(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FinishedLines(), 1);
}

TEST_F(CharacterAnimationTest, ANewCallbackReplacesAPendingOneAndLoopsFireAfterTheFirstPass) {
  int first = 0, second = 0;
  view->Play("Dance", 0.1f, [&] { ++first; });
  RunFor(0.5);
  view->Play("Spin", 0.0f, [&] { ++second; });
  // Now 2.4 s after Dance began, past its 2 s length, but only 1.9 s into Spin. A surviving first
  // callback would have had time to run.
  RunFor(1.9);
  EXPECT_EQ(second, 0);
  RunFor(0.3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(CharacterAnimationTest, DirectPlayRestartsAStateThatIsAlreadyPlaying) {
  view->DirectPlay("Dance", nullptr);
  RunFor(1.0);
  int calls = 0;
  view->DirectPlay("Dance", [&] { ++calls; });
  Step(1);
  // Below 0.1 of a 2 s state means under 0.2 s played; a continued Dance would stand near 0.5.
  EXPECT_LT(view->anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
  RunFor(1.5);
  EXPECT_EQ(calls, 0);  // a continued state would have ended 1 s in
  // Brings the restarted state to about 2.1 s, just past its end.
  RunFor(0.6);
  EXPECT_EQ(calls, 1);
}

TEST_F(CharacterAnimationTest, TheRightHandIsTheBoneNamedSo) {
  EXPECT_EQ(view->GetRightHand(), &hand->transform());
}

TEST_F(PresentationTest, APointLabelHidesItself) {
  engine::GameObject& go = engine::GameObject::Create("Points");
  // Disable switches off the whole object that carries the view, at once and without a frame step.
  go.AddComponent<PointPopUpView>().Disable();
  EXPECT_FALSE(go.activeSelf());
}

}  // namespace
