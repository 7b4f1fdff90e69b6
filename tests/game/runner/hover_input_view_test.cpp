// Pick-mode input: the hanger under the finger shows its hovered look (once per entry, with one
// hover sound), lifting the finger over it picks it, and the ray respects distance and blockers.
#include "game/runner/hover_input_view.h"

#include <memory>

#include "game/runner/gate_selector_view.h"
#include "game/runner/runner_world.h"
#include "game/ui/sound_manager.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/scene/animator.h"
#include "platform/scene/animator_controller.h"

namespace {

using runner_test::RunnerWorld;

class HoverInputTest : public RunnerWorld {
protected:
  HoverInputTest() {
    engine::GameObject& soundObject = engine::GameObject::Create("Sound");
    hoverSource = &soundObject.AddComponent<engine::AudioSource>();
    hoverSource->clip = engine::AudioClip::Silent("hover", 30.0f);
    sound = &soundObject.AddComponent<SoundManager>();
    sound->hover = hoverSource;

    player = &MakePlayer();
    player->enableWait = true;
    hangers = &engine::GameObject::Create("Hangers");
    row = &engine::GameObject::Create("Row", &hangers->transform());
    a = &MakeHanger("A", "top_red", {-1.5f, 0, 2});
    b = &MakeHanger("B", "top_blue", {1.5f, 0, 2});
    FinishRow(*row);
    input = &hangers->AddComponent<HoverInputView>();
    Step(1);
  }

  GateSelectorView& MakeHanger(const char* name, const char* item, engine::Vector3 at) {
    GateView& gate = MakeGate(name, item, at, row);
    // As the levels build it: a stand first, then the hanger with its outline material last.
    engine::GameObject& stand = engine::GameObject::Create("Stand", &gate.transform());
    stand.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
        {std::make_shared<engine::Material>()});
    engine::GameObject& model = engine::GameObject::Create("Hanger", &gate.transform());
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("IdleHanging", 1.0f, true);
    controller->AddState("HangerSelected", 1.0f, true);
    model.AddComponent<engine::Animator>().SetController(controller);
    auto outline = std::make_shared<engine::Material>(engine::ShaderNames::Outline);
    outline->SetFloat("_Thicnkess", 0.0f);
    model.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
        {std::make_shared<engine::Material>(), outline});
    return gate.gameObject().AddComponent<GateSelectorView>();
  }

  static float Outline(GateSelectorView& hanger) {
    return hanger.ren->sharedMaterials().back()->GetFloat("_Thicnkess");
  }
  static bool Looks(GateSelectorView& hanger, const char* state) {
    return hanger.anim->IsInTransition(0)
               ? hanger.anim->GetNextAnimatorStateInfo(0).IsName(state)
               : hanger.anim->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  // Puts the finger over a point at the hangers' height.
  void Over(float x, float z = 2.0f) { engine::Scripted().MovePointer(ScreenOver({x, 1.5f, z})); }

  SoundManager* sound = nullptr;
  engine::AudioSource* hoverSource = nullptr;
  PlayerView* player = nullptr;
  engine::GameObject* hangers = nullptr;
  engine::GameObject* row = nullptr;
  GateSelectorView* a = nullptr;
  GateSelectorView* b = nullptr;
  HoverInputView* input = nullptr;
};

TEST_F(HoverInputTest, HangersStartIdleAndAreCollectedInHierarchyOrder) {
  ASSERT_EQ(input->gateSelectorViews.size(), 2u);
  EXPECT_TRUE(input->gateSelectorViews[0] == a);
  EXPECT_TRUE(input->gateSelectorViews[1] == b);
  for (GateSelectorView* h : {a, b}) {
    EXPECT_FALSE(h->onHovered);
    EXPECT_FLOAT_EQ(Outline(*h), 0.0f);
    EXPECT_TRUE(Looks(*h, "IdleHanging"));
  }
  EXPECT_FALSE(hoverSource->isPlaying());
}

TEST_F(HoverInputTest, HoveringOneHangerForManyFramesPlaysTheHoverSoundOnce) {
  Over(-1.5f);
  Step(1);
  EXPECT_TRUE(a->onHovered);
  EXPECT_TRUE(Looks(*a, "HangerSelected"));
  EXPECT_FLOAT_EQ(Outline(*a), GateSelectorView::kHoverThickness);
  EXPECT_TRUE(hoverSource->isPlaying());
  RunFor(1.0);
  // A sound restarted every frame would still be near its start.
  EXPECT_GT(hoverSource->time(), 0.9f);

  // Sliding over to B: A goes back to idle and B plays the sound anew.
  Over(1.5f);
  Step(1);
  EXPECT_FALSE(a->onHovered);
  EXPECT_TRUE(Looks(*a, "IdleHanging"));
  EXPECT_FLOAT_EQ(Outline(*a), 0.0f);
  EXPECT_TRUE(b->onHovered);
  EXPECT_LT(hoverSource->time(), 0.1f);
  EXPECT_TRUE(input->selectedGate == b);
}

TEST_F(HoverInputTest, LiftingTheFingerOverNothingPicksNothing) {
  engine::Scripted().Press(ScreenOver({-1.5f, 1.5f, 2.0f}));
  Step(2);
  EXPECT_TRUE(a->onHovered);
  Over(0.0f);  // between the hangers
  Step(1);
  engine::Scripted().Release();
  Step(2);
  EXPECT_FALSE(a->onHovered);
  EXPECT_FALSE(b->onHovered);
  EXPECT_TRUE(row->activeSelf());
  EXPECT_TRUE(player->collectedItems.empty());
}

TEST_F(HoverInputTest, TheRayStopsAtItsLengthAndAtTheFirstObjectInTheWay) {
  // A hanger farther than the ray reaches (it stands about 8.3 from the camera).
  input->distance = 8.0f;
  Over(-1.5f);
  Step(2);
  EXPECT_FALSE(a->onHovered);
  EXPECT_FALSE(input->selectedGate);

  // A screen in front of B hides it from the finger.
  input->distance = 10.0f;
  engine::GameObject& wall = engine::GameObject::Create("Wall");
  wall.transform().SetPosition({1.0f, 2.0f, -1.0f});
  wall.AddComponent<engine::BoxCollider>().size = {2, 2, 0.2f};
  engine::Scripted().Press(ScreenOver({1.5f, 1.5f, 2.0f}));
  Step(2);
  engine::Scripted().Release();
  Step(2);
  EXPECT_FALSE(b->onHovered);
  EXPECT_TRUE(player->collectedItems.empty());
  EXPECT_TRUE(row->activeSelf());
}

TEST_F(HoverInputTest, InRunThroughModeHangersNeitherReactNorCanBePicked) {
  player->enableWait = false;
  engine::Scripted().Press(ScreenOver({-1.5f, 1.5f, 2.0f}));
  Step(3);
  EXPECT_TRUE(input->selectedGate == a);  // the ray is still cast
  EXPECT_FALSE(a->onHovered);
  engine::Scripted().Release();
  Step(2);
  EXPECT_TRUE(row->activeSelf());
  EXPECT_TRUE(player->collectedItems.empty());
  EXPECT_FALSE(hoverSource->isPlaying());
}

TEST_F(HoverInputTest, LiftingTheFingerOverAHangerPicksItAndClosesTheRow) {
  engine::Input::SetCursorVisible(true);
  engine::Scripted().Press(ScreenOver({1.5f, 1.5f, 2.0f}));
  Step(2);
  engine::Scripted().Release();
  Step(1);
  EXPECT_FALSE(engine::Input::cursorVisible());
  EXPECT_FALSE(input->selectedGate);
  EXPECT_FALSE(row->activeSelf());
  EXPECT_EQ(player->collectedItems, std::vector<std::string>{"top_blue"});
  // A second lift over the same spot finds nothing left to pick.
  engine::Scripted().Press(ScreenOver({1.5f, 1.5f, 2.0f}));
  Step(2);
  engine::Scripted().Release();
  Step(2);
  EXPECT_EQ(player->collectedItems.size(), 1u);
}

// The ray keeps hitting the same collider frame after frame; a hanger that appears on or leaves
// its object still shows at once in what the finger is over.
TEST_F(HoverInputTest, AHangerAddedToOrRemovedFromTheObjectUnderTheFingerCountsAtOnce) {
  engine::GameObject& wall = engine::GameObject::Create("Wall");
  wall.transform().SetPosition({1.0f, 2.0f, -1.0f});
  wall.AddComponent<engine::BoxCollider>().size = {2, 2, 0.2f};
  Over(1.5f);
  Step(2);
  EXPECT_FALSE(input->selectedGate);
  GateSelectorView& added = wall.AddComponent<GateSelectorView>();
  Step(1);
  EXPECT_TRUE(input->selectedGate == &added);
  engine::Destroy(&added);
  Step(1);
  EXPECT_FALSE(input->selectedGate);
  GateSelectorView& again = wall.AddComponent<GateSelectorView>();
  Step(2);
  EXPECT_TRUE(input->selectedGate == &again);
}

// A camera moved, turned, or given another lens under a still finger aims it elsewhere at once.
TEST_F(HoverInputTest, AStillFingerFollowsTheCameraMovingOrChangingItsLens) {
  Over(-1.5f);
  Step(2);
  EXPECT_TRUE(input->selectedGate == a);
  engine::Transform& rig = camera->transform().root();
  rig.SetPosition(rig.position() + engine::Vector3{3.0f, 0, 0});
  Step(1);
  EXPECT_TRUE(input->selectedGate == b);
  rig.SetPosition(rig.position() - engine::Vector3{3.0f, 0, 0});
  Step(1);
  EXPECT_TRUE(input->selectedGate == a);
  camera->transform().SetLocalEulerAngles({0, 50, 0});
  Step(1);
  EXPECT_FALSE(input->selectedGate == a);
  camera->transform().SetLocalEulerAngles({0, 0, 0});
  Step(1);
  EXPECT_TRUE(input->selectedGate == a);
  camera->fieldOfView = 150.0f;  // the same screen point now looks far wider, past A
  Step(1);
  EXPECT_FALSE(input->selectedGate == a);
}

}  // namespace
