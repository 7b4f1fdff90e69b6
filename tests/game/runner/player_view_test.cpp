// The runner character: the outfit judgement as a table, taking gates in run-through mode,
// halting and picking in pick mode, and the finish.
#include "game/runner/player_view.h"

#include "game/flow/effect_controller.h"
#include "game/flow/global_data.h"
#include "game/runner/gate_selector_view.h"
#include "game/runner/hover_input_view.h"
#include "game/runner/runner_world.h"
#include "game/util/object_pool.h"
#include "platform/media/particle_system.h"
#include "platform/scene/virtual_camera.h"

namespace {

using runner_test::RunnerWorld;

// Each scenario builds a runner, sets gates, halts or a target outfit around it, lets simulated
// time pass and checks the outcome. Two records are compared throughout: collectedItems, the names
// taken so far, and the costume slots such as var1 and var2, whose active object is what is worn.
// They can differ, since a slot shows one item while the list keeps the replaced ones, and the
// judgement at the finish reads the list. The finish tests extend this fixture with a finish line
// and cameras.
class PlayerViewTest : public RunnerWorld {};

// One row of the judgement table; line is the expected log entry. target only refers to its array
// of literals, which lives as long as the table entry it was written in, so a copy of a case must
// not outlive the table.
struct JudgementCase {
  const char* name;
  std::initializer_list<const char*> target;
  std::vector<std::string> collected;
  bool win;
  const char* line;
};

TEST_F(PlayerViewTest, JudgementComparesCollectedNamesWithTheTargetOutfit) {
  PlayerView& player = MakePlayer();
  // The share is the number of collected entries found in the target, divided by the target's
  // size. For the first case a, c and e match and x does not, giving 3 / 5 = 0.6. The table places
  // the winning threshold above 0.5 and no higher than 0.6.
  const JudgementCase cases[] = {
      {"3 of 5 wins", {"a", "b", "c", "d", "e"}, {"a", "x", "c", "e"}, true, "Matched: 0.6"},
      {"2 of 4 loses", {"a", "b", "c", "d"}, {"a", "b", "x"}, false, "Matched: 0.5"},
      {"2 of 3 wins", {"a", "b", "c"}, {"c", "a"}, true, "Matched: 0.6666667"},
      {"full match", {"a", "b", "c"}, {"a", "b", "c"}, true, "Matched: 1"},
      {"nothing collected loses", {"a", "b", "c"}, {}, false, "Matched: 0"},
      {"a name collected twice counts twice",
       {"a", "b", "c", "d", "e"},
       {"a", "a", "b"},
       true,
       "Matched: 0.6"},
      // Two tops taken in two rows: the first one still counts although only the second is worn.
      {"replaced items still count",
       {"top_red", "top_blue", "shoe_black"},
       {"top_red", "top_blue"},
       true,
       "Matched: 0.6666667"},
      {"names match exactly", {"Top_red", "top_red ", "b"}, {"top_red"}, false, "Matched: 0"},
  };
  for (const JudgementCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTarget(c.target);
    player.collectedItems = c.collected;
    // Several cases expect the same "Matched: 0.6" line, so without clearing, an earlier case
    // could satisfy a later one.
    log().Clear();
    EXPECT_EQ(player.IsWin(), c.win);
    EXPECT_TRUE(log().Contains(c.line)) << (log().lines().empty() ? "" : log().lines().back());
    // The list must hold this case's names alone, in order; names left over from the case before
    // would change the divisor.
    EXPECT_EQ(player.targetItems, std::vector<std::string>(c.target.begin(), c.target.end()));
  }
}

TEST_F(PlayerViewTest, ATargetWithoutPiecesLosesWithAClearLine) {
  PlayerView& player = MakePlayer();
  // With no pieces there is nothing to divide by, so the judgement ends in a loss with its own
  // message and no "Matched: " line.
  MakeTarget({}, {"hidden"});
  player.collectedItems = {"hidden"};
  EXPECT_FALSE(player.IsWin());
  EXPECT_TRUE(log().ContainsSubstring("wears no costume pieces"));
  EXPECT_FALSE(log().ContainsSubstring("Matched: "));
}

TEST_F(PlayerViewTest, IsItemLooksForClothingWords) {
  // The clothing word may stand anywhere in the name: "top" in the middle here, "hair" at the end
  // of "longhair".
  EXPECT_TRUE(PlayerView::IsItem("red_top_01"));
  EXPECT_TRUE(PlayerView::IsItem("skirt"));
  EXPECT_TRUE(PlayerView::IsItem("longhair"));
  EXPECT_FALSE(PlayerView::IsItem("Shoe"));  // case-sensitive
  EXPECT_FALSE(PlayerView::IsItem("bag"));
}

TEST_F(PlayerViewTest, ApplyEnablerClearsTheSlotAndPopsTheItemToScale1Point1) {
  PlayerView& player = MakePlayer();
  // Switched on directly, so top_red is worn without being in collectedItems. Afterwards only
  // top_blue may be active in the slot.
  player.var1[0]->SetActive(true);
  player.ApplyEnabler(player.var1, *player.var1[1]);
  EXPECT_EQ(ActiveNames(player.var1), std::vector<std::string>{"top_blue"});
  EXPECT_EQ(player.collectedItems, std::vector<std::string>{"top_blue"});
  // The pop is sampled at three moments: 0 at the start, about 1.2 at 0.2 s, and settled at 1.1 by
  // 0.5 s.
  EXPECT_FLOAT_EQ(player.var1[1]->transform().localScale().x, 0.0f);
  RunFor(0.2);
  EXPECT_NEAR(player.var1[1]->transform().localScale().y, 1.2f, 0.02f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(player.var1[1]->transform().localScale().z, 1.1f);
}

TEST_F(PlayerViewTest, RidingThroughTheLeftGateThenTouchingTheRightPutsOnOnlyTheLeftItem) {
  // The hub's effect pool, whose template 0 is the gate sparkle.
  const engine::Prefab sparkle("GateSparkle", [](engine::GameObject&) {});
  // Created inactive so that the pool's template and preload count are set before SetActive wakes
  // the components.
  engine::GameObject& effects = engine::GameObject::Create("Effects", nullptr, false);
  ObjectPool& pool = effects.AddComponent<ObjectPool>();
  pool.prefabs = {&sparkle};
  pool.noOfPreloadObjects = 1;
  hub->effectController = &effects.AddComponent<EffectController>();
  hub->effectController->pool = &pool;
  effects.SetActive(true);

  // The track runs at x = -2, straight through the left gate and 4 units away from the right one.
  PlayerView& player = MakePlayer(-2.0f);
  engine::GameObject& row = MakeRow("Row");
  GateView& left = MakeGate("Left", "top_red", {-2, 0, 10}, &row);
  GateView& right = MakeGate("Right", "top_blue", {2, 0, 10}, &row);
  FinishRow(row);
  player.StartMoving();
  RunFor(1.1);  // 10 units at 10 per second
  EXPECT_TRUE(player.selectEffect->isPlaying());
  EXPECT_FALSE(left.gameObject().activeSelf());
  EXPECT_TRUE(left.isChecked);
  // The right gate was not touched, yet taking its neighbour marks it as used. That mark is what
  // makes the later contact give nothing.
  EXPECT_TRUE(right.isChecked);
  EXPECT_EQ(ActiveNames(player.var1), std::vector<std::string>{"top_red"});
  ASSERT_EQ(pool.count, 1);
  EXPECT_TRUE(pool.list[0]->activeSelf());
  EXPECT_EQ(pool.list[0]->transform().position(), engine::Vector3(-2, 3, 10));

  // The right gate swings into the character's way: it stays visible but gives nothing.
  right.transform().SetPosition(player.transform().position());
  RunFor(0.2);
  EXPECT_TRUE(right.gameObject().activeSelf());
  EXPECT_EQ(pool.count, 1);  // no second sparkle
  EXPECT_EQ(player.collectedItems, std::vector<std::string>{"top_red"});
  EXPECT_EQ(ActiveNames(player.var1), std::vector<std::string>{"top_red"});
}

TEST_F(PlayerViewTest, LoneGatesAndRowsOfferingTheSameItemCanEachBeTaken) {
  PlayerView& player = MakePlayer();
  GateView& lone = MakeGate("Lone", "cap_straw", {0, 0, 5});
  // Using up a row must not reach beyond it: both rows offer shoe_black and both are taken. The
  // name is therefore collected twice while the slot shows a single pair.
  engine::GameObject& row1 = MakeRow("Row1");
  MakeGate("A", "shoe_black", {0, 0, 10}, &row1);
  FinishRow(row1);
  engine::GameObject& row2 = MakeRow("Row2");
  MakeGate("B", "shoe_black", {0, 0, 15}, &row2);
  FinishRow(row2);
  player.StartMoving();
  RunFor(2.0);
  EXPECT_FALSE(lone.gameObject().activeSelf());
  EXPECT_EQ(player.collectedItems,
            (std::vector<std::string>{"cap_straw", "shoe_black", "shoe_black"}));
  EXPECT_EQ(ActiveNames(player.var2), std::vector<std::string>{"shoe_black"});
}

TEST_F(PlayerViewTest, AGateNamingNoCostumeIsUsedUpButPutsNothingOn) {
  PlayerView& player = MakePlayer();
  GateView& gate = MakeGate("Typo", "top_purple", {0, 0, 5});
  player.StartMoving();
  RunFor(1.0);
  // The gate is consumed even though the name lookup fails, but the unknown name stays out of
  // collectedItems and so cannot count in the judgement.
  EXPECT_TRUE(gate.isChecked);
  EXPECT_FALSE(gate.gameObject().activeSelf());
  EXPECT_TRUE(player.collectedItems.empty());
  EXPECT_TRUE(ActiveNames(player.var1).empty());
  EXPECT_TRUE(log().ContainsSubstring("\"top_purple\", which no costume object"));
}

TEST_F(PlayerViewTest, RunThroughModeIgnoresHaltVolumes) {
  PlayerView& player = MakePlayer();
  MakeHalt(5.0f);
  player.StartMoving();
  RunFor(1.0);
  // A second at 10 units per second reaches about z = 10, well past the volume at 5.
  EXPECT_GT(player.transform().position().z, 9.0f);
}

// Pick mode: the character halts before the row; sliding the finger over the hangers and lifting
// it over one takes that hanger's item, closes the row and resumes the ride 0.5 s later.
TEST_F(PlayerViewTest, PickModeStandsAtTheHaltUntilAHangerIsPickedAndRidesOnHalfASecondLater) {
  PlayerView& player = MakePlayer(0.0f, 10.0f, 60.0f);
  player.enableWait = true;
  MakeHalt(3.0f);
  // Hidden beforehand, so a visible cursor later can only be the work of the halt.
  engine::Input::SetCursorVisible(false);

  // The row of hangers stands ahead, within the ray's reach of the camera.
  engine::GameObject& hangers = engine::GameObject::Create("Hangers");
  engine::GameObject& row = engine::GameObject::Create("Row", &hangers.transform());
  GateView& left = MakeGate("Left", "top_green", {-1.5f, 0.0f, 5.0f}, &row);
  GateView& right = MakeGate("Right", "shoe_white", {1.5f, 0.0f, 5.0f}, &row);
  left.gameObject().AddComponent<GateSelectorView>();
  right.gameObject().AddComponent<GateSelectorView>();
  FinishRow(row);
  // Added last, when both gates already carry the GateSelectorView that this component gathers
  // from below its object.
  hangers.AddComponent<HoverInputView>();

  player.StartMoving();
  RunFor(1.0);
  const float haltZ = player.transform().position().z;
  EXPECT_GT(haltZ, 2.0f);
  EXPECT_LT(haltZ, 3.5f);
  EXPECT_TRUE(engine::Input::cursorVisible());
  // Two more seconds at exactly the same z tell a real stop from a mere slowdown.
  RunFor(2.0);
  EXPECT_FLOAT_EQ(player.transform().position().z, haltZ);

  // Slide from the left hanger to the right one and lift the finger there.
  engine::Scripted().Press(ScreenOver({-1.5f, 1.5f, 5.0f}));
  Step(3);
  engine::Scripted().MovePointer(ScreenOver({1.5f, 1.5f, 5.0f}));
  Step(3);
  engine::Scripted().Release();
  Step(1);
  EXPECT_FALSE(engine::Input::cursorVisible());
  EXPECT_FALSE(row.activeSelf());
  EXPECT_EQ(player.collectedItems, std::vector<std::string>{"shoe_white"});
  EXPECT_EQ(ActiveNames(player.var2), std::vector<std::string>{"shoe_white"});
  EXPECT_TRUE(ActiveNames(player.var1).empty());

  // Still standing 0.45 s after the pick, just short of the half second. The next 0.2 s leave
  // about 0.15 s of riding, some 1.5 units at full speed, so the 0.3 asked for has room to spare.
  RunFor(0.45);
  EXPECT_FLOAT_EQ(player.transform().position().z, haltZ);
  RunFor(0.2);
  EXPECT_GT(player.transform().position().z, haltZ + 0.3f);
}

// Adds what the end of a level touches: a finish line with its camera and confetti, a showcase
// camera that starts inactive, and a spin on the camera rig. The finish line is also handed to the
// shared level object.
class FinishTest : public PlayerViewTest {
protected:
  FinishTest() {
    engine::GameObject& finishObject = engine::GameObject::Create("Finish");
    finishObject.transform().SetPosition({0, 0, 12});
    finish = &finishObject.AddComponent<FinishLineView>();
    engine::GameObject& finishCam = engine::GameObject::Create("FinishCam");
    finish->finishCamera = &finishCam.AddComponent<engine::VirtualCamera>();
    level->finishLineView = finish;
    finish->confetti = &Effect("Confetti", finishObject.transform());

    engine::GameObject& showcase = engine::GameObject::Create("Showcase", nullptr, false);
    cameraController->showcaseCamera = &showcase.AddComponent<engine::VirtualCamera>();
    rigSpin = &cameraController->gameObject().AddComponent<YRotation>();
    // Starts switched off, so finding it enabled later means the finish turned it on.
    rigSpin->SetEnabled(false);
  }
  FinishLineView* finish = nullptr;
  YRotation* rigSpin = nullptr;
};

TEST_F(FinishTest, AWonFinishPresentsTheOutfitAndEndsThePlayAfterOnePointTwoSeconds) {
  PlayerView& player = MakePlayer(0.0f, 10.0f, 10.0f);
  // One piece wanted and one gate offering it on the track, so the share is 1 / 1.
  MakeTarget({"top_red"});
  MakeGate("Gate", "top_red", {0, 0, 5});
  engine::GameObject& floors = engine::GameObject::Create("SideFloors", nullptr, false);
  player.sideFloors = &floors;
  GlobalData::isInGamePlay = true;

  player.StartMoving();
  // Stops at the judgement's log line, which becomes time zero for the waits below. The checks
  // that follow therefore cover what is switched at that same moment, before any delay has run.
  ASSERT_TRUE(RunUntil([&] { return log().Contains("Matched: 1"); }, 3.0));
  EXPECT_TRUE(player.GetComponent<PlayerSlideMovement>()->toDisableSlide);
  EXPECT_FALSE(player.GetComponent<engine::SplineFollower>()->enabled());
  EXPECT_TRUE(player.GetComponent<YRotation>()->enabled());
  EXPECT_EQ(finish->finishCamera->Priority, 100);
  EXPECT_TRUE(cameraController->showcaseCamera->gameObject().activeSelf());
  EXPECT_TRUE(floors.activeSelf());
  EXPECT_FALSE(rigSpin->enabled());
  EXPECT_TRUE(finish->confetti->isPlaying());

  RunFor(0.35);  // the character is brought onto the finish line
  EXPECT_NEAR(glm::distance(player.transform().position(), finish->transform().position()), 0.0f,
              1e-3f);
  // The waits add up from the judgement: 0.35 + 0.8 = 1.15 s is before the 1.2 s mark and 1.25 s
  // is after it. Likewise 2.95 s and 3.05 s straddle the rig's 3 s. Changing one wait shifts all
  // the later ones.
  RunFor(0.8);  // 1.15 s after the end
  EXPECT_FALSE(GlobalData::isGameOver.get());
  RunFor(0.1);
  EXPECT_TRUE(GlobalData::isGameOver.get());
  RunFor(1.7);  // the rig starts circling 3 s after a won finish
  EXPECT_FALSE(rigSpin->enabled());
  RunFor(0.1);
  EXPECT_TRUE(rigSpin->enabled());
}

TEST_F(FinishTest, ALostFinishLeavesTheRigStillAndSteeringStaysOff) {
  PlayerView& player = MakePlayer(0.0f, 10.0f, 10.0f);
  // Two pieces are wanted and no gate is placed, so nothing is collected and the share is 0 / 2.
  MakeTarget({"top_red", "shoe_black"});
  GlobalData::isInGamePlay = true;
  player.StartMoving();
  ASSERT_TRUE(RunUntil([&] { return log().Contains("Matched: 0"); }, 3.0));
  EXPECT_FALSE(finish->confetti->isPlaying());
  // Long enough to pass both the 1.2 s end of play and the 3 s at which a won finish starts the
  // spin, so a still rig means it was not started at all.
  RunFor(4.0);
  EXPECT_TRUE(GlobalData::isGameOver.get());
  EXPECT_FALSE(rigSpin->enabled());
  // Steering is off for good: a drag moves nothing.
  const float x = player.holder->localPosition().x;
  Press(0.0f);
  Step(2);
  // A full unit of finger travel, far more than the exact comparison below would let through if
  // steering still worked.
  MoveTo(1.0f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(player.holder->localPosition().x, x);
}

}  // namespace
