// End to end: the real scenes, driven only through the scripted pointer by the autopilot, with
// what the player sees and what the store keeps checked along the way.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/session.h"
#include "game/economy/store_manager.h"
#include "game/flow/controller.h"
#include "game/flow/global_data.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_info_view.h"
#include "game/flow/level_view.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_controller.h"
#include "game/runner/camera_controller.h"
#include "game/runner/gate_selector_view.h"
#include "game/runner/player_view.h"
#include "game/ui/navigation.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_game_over.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/spline_follower.h"
#include "platform/services/publisher_sdk.h"
#include "platform/services/purchasing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/session_world.h"

namespace {

using engine::testing::TempFolder;

class GamePlay : public game_testing::SessionWorld {
protected:
  void Start(std::uint64_t seed = 7, std::filesystem::path analyticsLog = {}) {
    SessionConfig config;
    config.analyticsLog = std::move(analyticsLog);
    StartSession(seed, std::move(config));
    ASSERT_TRUE(session->ok());
  }
  // Steps with the autopilot until it has finished `levels` more levels.
  void Play(Autopilot& pilot, std::size_t levels, double maxSeconds = 400) {
    const std::size_t goal = pilot.reports().size() + levels;
    for (double t = 0; t < maxSeconds && pilot.reports().size() < goal; t += 1.0 / 60) {
      pilot.Step();
      session->Tick(1.0 / 60);
    }
    ASSERT_EQ(pilot.reports().size(), goal) << "the autopilot did not finish in time";
  }
  // A second launch on level scene 2, a pick level: its character, which halts at each row.
  PlayerView* StartPickLevel() {
    Start();
    engine::Prefs::SetInt("Level", 2);
    Start();
    Frames(3);
    return Player();
  }
  // Steps with the autopilot until it has pressed Play and the ride is under way (or 40 frames).
  void PressPlayThrough(Autopilot& pilot, PlayerView& player) {
    for (int i = 0; i < 40 && !player.splineFollower->isPlaying(); ++i) {
      pilot.Step();
      session->Tick(1.0 / 60);
    }
  }
  // The scene's button commands, as the Play button calls them.
  static UIButton& Commands() { return *engine::FindObjectOfType<UIButton>(); }
  LevelController& Levels() { return *Controller::self->get()->levelController; }
  static PlayerView* Player() {
    Controller* hub = Controller::self->get();
    return hub && hub->playerController ? hub->playerController->playerView.get() : nullptr;
  }
  // A tap as the finger makes it: down, one frame, up. X and Y count from the bottom-left.
  void Tap(engine::Vector2 at) {
    engine::Scripted().Press(at);
    Frames(1);
    engine::Scripted().Release(at);
    Frames(1);
  }
  void TapPlay() {
    engine::Transform* play =
        Controller::self->get()->uiController->menu->transform().Find("Play Button");
    ASSERT_NE(play, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect r = play->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  engine::Text& PlayScreenCoins() {
    engine::Transform* coins =
        Controller::self->get()->uiController->gamePlay->transform().Find("Coins");
    EXPECT_NE(coins, nullptr);
    return *coins->gameObject().GetComponent<engine::Text>();
  }
  int Pref(const char* key) { return engine::Prefs::GetInt(key, 0); }
};

TEST_F(GamePlay, AFreshInstallOpensTheFirstLevelWithItsProgress) {
  Start();
  Frames(3);
  ASSERT_TRUE(Controller::self->get());
  LevelView* level = Levels().currentLevelView.get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->gameObject().scene()->name(), "Level 0");
  EXPECT_FALSE(Levels().isRandom);
  auto* info = engine::FindObjectOfType<LevelInfoView>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->levelText->text, "LEVEL 1");
  int lit = 0;
  for (const auto& dot : info->dots) lit += dot->color == info->completedColor;
  EXPECT_EQ(lit, 1);
}

TEST_F(GamePlay, ThePerfectAutopilotWinsRunAndPickLevelsAndTheResultShowsTheLevelPlayed) {
  Start();
  Autopilot pilot(AutopilotPolicy::Perfect);
  std::vector<std::string> shown;
  // What the result screen says while it is up.
  for (int level = 0; level < 3; ++level) {
    Play(pilot, 1);
    const LevelReport& r = pilot.reports().back();
    EXPECT_TRUE(r.win) << r.scene;
    EXPECT_EQ(r.matched, r.target) << r.scene;
    EXPECT_EQ(r.level, level + 1);
  }
  EXPECT_FALSE(pilot.reports()[0].pick);
  EXPECT_TRUE(pilot.reports()[2].pick);  // level scene 2 is a pick level
  EXPECT_EQ(Pref("Level"), 3);
  EXPECT_EQ(Pref("VIRTUAL_CURRENCY"), 300);
}

TEST_F(GamePlay, OnePlayIsToldToTheSdkCreditsItsCoinsOnceAndIsWrittenToTheAnalyticsLog) {
  const auto file = data.path() / "events.jsonl";
  Start(7, file);
  Autopilot pilot(AutopilotPolicy::Perfect);
  Play(pilot, 1);
  Frames(120);  // the next play's menu has settled: nothing more is credited
  const LevelReport& r = pilot.reports().back();
  ASSERT_TRUE(r.win);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(Pref("VIRTUAL_CURRENCY"), 100);
  EXPECT_EQ(Pref("level_count"), 1);

  using Kind = engine::PublisherSdk::CallKind;
  std::vector<std::pair<Kind, std::int64_t>> told;
  for (const auto& call : engine::PublisherSdk::Current().calls())
    told.emplace_back(call.kind, call.level);
  EXPECT_EQ(told, (std::vector<std::pair<Kind, std::int64_t>>{
                      {Kind::Initialize, 0}, {Kind::LevelStarted, 0}, {Kind::LevelCompleted, 0}}));

  std::ifstream in(file);
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "level_start");
  EXPECT_EQ(
      events[0]["payload"],
      (nlohmann::json{
          {"level_number", 0}, {"level_name", "0"}, {"level_random", false}, {"level_count", 1}}));
  EXPECT_EQ(events[1]["name"], "level_finish");
  const nlohmann::json& finish = events[1]["payload"];
  EXPECT_EQ(finish["level_number"], 0);
  EXPECT_EQ(finish["result"], "win");
  EXPECT_EQ(finish["level_name"], "0");
  EXPECT_EQ(finish["level_random"], false);
  EXPECT_EQ(finish["level_count"], 1);
  EXPECT_TRUE(finish["time"].is_number_integer());
}

TEST_F(GamePlay, TheResultScreenShowsTheNumberOfTheLevelJustPlayed) {
  Start();
  Autopilot pilot(AutopilotPolicy::Perfect);
  // Ride until the result screen is up, then read it.
  for (int i = 0; i < 60 * 60; ++i) {
    pilot.Step();
    session->Tick(1.0 / 60);
    UIGameOver* screen = UIGameOver::Instance->get();
    if (screen && screen->gameObject().activeInHierarchy()) {
      EXPECT_EQ(screen->levelText->text, "LEVEL 1");
      EXPECT_EQ(Pref("Level"), 1);  // advanced after the screen opened
      return;
    }
  }
  FAIL() << "no result screen";
}

TEST_F(GamePlay, ALossChangesNoStoredKey) {
  Start(3);
  Autopilot pilot(AutopilotPolicy::Random);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int level = Pref("Level"), cycle = Pref("PrefabLevelIndex"), env = Pref("Environment");
    const int coins = Pref("VIRTUAL_CURRENCY"), starts = Pref("level_count");
    Play(pilot, 1);
    if (pilot.reports().back().win) continue;
    EXPECT_EQ(Pref("Level"), level);
    EXPECT_EQ(Pref("PrefabLevelIndex"), cycle);
    EXPECT_EQ(Pref("Environment"), env);
    EXPECT_EQ(Pref("VIRTUAL_CURRENCY"), coins);
    EXPECT_EQ(Pref("level_count"), starts + 1);  // only the start was counted
    return;
  }
  FAIL() << "the random autopilot never lost";
}

TEST_F(GamePlay, AfterEveryLevelTheCycleStartsAgainAsReplays) {
  Start();
  engine::Prefs::SetInt("Level", 10);  // every authored level won
  engine::Prefs::SetInt("PrefabLevelIndex", 0);
  Start();
  Frames(3);
  EXPECT_TRUE(Levels().isRandom);
  EXPECT_EQ(Levels().currentLevelView->gameObject().scene()->name(), "Level 0");
  Autopilot pilot(AutopilotPolicy::Perfect);
  Play(pilot, 1);
  Frames(3);
  EXPECT_EQ(Levels().currentLevelView->gameObject().scene()->name(), "Level 1");
  EXPECT_TRUE(Levels().isRandom);
}

TEST_F(GamePlay, EveryFifthWinMovesToTheNextEnvironment) {
  Start();
  engine::Prefs::SetInt("Level", 4);
  Start();
  Autopilot pilot(AutopilotPolicy::Perfect);
  Play(pilot, 1);
  EXPECT_EQ(Pref("Level"), 5);
  EXPECT_EQ(Pref("Environment"), 1);
}

TEST_F(GamePlay, InPickModeTheCharacterWaitsAtTheRowUntilAHangerIsPicked) {
  PlayerView* player = StartPickLevel();
  ASSERT_TRUE(player && player->enableWait);
  // Press Play through the autopilot, then stop deciding: nobody picks.
  Autopilot pilot(AutopilotPolicy::Perfect);
  PressPlayThrough(pilot, *player);
  ASSERT_TRUE(player->splineFollower->isPlaying());
  Frames(60 * 10);
  const float halted = player->splineFollower->distance();
  EXPECT_FALSE(player->splineFollower->isPlaying());
  Frames(60 * 3);
  EXPECT_EQ(player->splineFollower->distance(), halted) << "it must stand still until a pick";
  EXPECT_TRUE(player->collectedItems.empty());
}

// Presses and releases the scripted pointer on the middle of the named UI object.
void ClickOn(const std::string& name, const std::function<void(int)>& frames) {
  engine::GameObject* target = nullptr;
  engine::Engine::Current().ForEachObject([&](engine::GameObject& go) {
    if (go.name == name) target = &go;
    return target == nullptr;
  });
  ASSERT_NE(target, nullptr) << name;
  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect r = target->GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  engine::Scripted().Press(centre);
  frames(2);
  engine::Scripted().Release(centre);
  frames(2);
}

TEST_F(GamePlay, TheGameScenesStoreSellsTheCatalogueAndAPackBoughtFromTheMenuIsCredited) {
  Start();
  Frames(3);
  StoreManager* store = StoreManager::instance->get();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->consumableProducts.size(), 3u);
  EXPECT_EQ(store->consumableProducts[2].id, "com.brindlow.gate.rush.coin_pack_10000");
  EXPECT_EQ(store->consumableProducts[2].balance, 10000);
  EXPECT_EQ(store->nonConsumableProducts.size(), 12u);
  EXPECT_TRUE(StoreManager::IsInitialized());

  // Headless, the purchasing service approves by itself.
  const auto frames = [this](int n) { Frames(n); };
  ClickOn("Coin Offers Button", frames);
  Frames(30);  // the coin offer zooms in
  ClickOn("Coin Pack 5000", frames);
  Frames(3);
  EXPECT_EQ(Pref("VIRTUAL_CURRENCY"), 5000);
  auto* coins = Controller::self.get()->uiController->menu->transform().Find("Coins");
  EXPECT_EQ(coins->gameObject().GetComponent<engine::Text>()->text, "5000");
  EXPECT_TRUE(engine::PurchasingService::Current().UnfinishedPurchases().empty());
}

TEST_F(GamePlay, ABrokenShopCatalogueStopsTheStartNamingFileAndField) {
  TempFolder content;
  namespace fs = std::filesystem;
  fs::copy(DefaultContentFolder(), content.path(), fs::copy_options::recursive);
  std::ifstream in(content.path() / "shop.json");
  nlohmann::json shop = nlohmann::json::parse(in);
  shop["coinPacks"][1].erase("coins");
  std::ofstream(content.path() / "shop.json") << shop.dump(2);

  SessionConfig config;
  config.dataFolder = data.path();
  config.contentFolder = content.path();
  Session broken(std::move(config));
  EXPECT_FALSE(broken.ok());
  ASSERT_FALSE(broken.errors().empty());
  EXPECT_EQ(broken.errors()[0].ToString(), "shop.json: coinPacks[1].coins: is missing");
}

TEST_F(GamePlay, ThePlayScreenCounterShowsTheStoredBalanceWhileItIsUp) {
  Start();
  engine::Prefs::SetInt("VIRTUAL_CURRENCY", 100);  // an earlier run's win
  Start();
  Autopilot pilot(AutopilotPolicy::Perfect);
  Play(pilot, 1);
  ASSERT_EQ(Pref("VIRTUAL_CURRENCY"), 200);
  // The next game scene, once its loading screen has gone and its level is up.
  for (int i = 0; i < 60 * 5 && !(Player() && !Navigation::Instance->get()->isLoading); ++i)
    Frames(1);
  ASSERT_NE(Player(), nullptr);
  TapPlay();
  ASSERT_TRUE(Controller::self->get()->uiController->gamePlay->activeInHierarchy());
  EXPECT_EQ(PlayScreenCoins().text, "200");
}

TEST_F(GamePlay, PlayPressedBeforeTheLevelIsReadyWaitsForIt) {
  Start();
  Frames(1);
  ASSERT_EQ(Player(), nullptr) << "the level was ready at once; the early Play tests nothing";
  Commands().Play();
  Frames(2);
  EXPECT_TRUE(Controller::self->get()->uiController->menu->activeInHierarchy());
  EXPECT_FALSE(GlobalData::isInGamePlay);
  EXPECT_EQ(Pref("level_count"), 0);  // no start reported for a play that did not start
  // Once the level is up, Play starts the ride, and the play ends as any other.
  ASSERT_NE(Player(), nullptr);
  Autopilot pilot(AutopilotPolicy::Perfect);
  Play(pilot, 1);
  ASSERT_FALSE(pilot.reports().empty());
  EXPECT_TRUE(pilot.reports().back().win);
  EXPECT_EQ(Pref("level_count"), 1);
}

TEST_F(GamePlay, InPickModeARowPickedBeforeItsHaltLetsTheRideGoOn) {
  PlayerView* player = StartPickLevel();
  ASSERT_TRUE(player && player->enableWait);
  // The autopilot presses Play, then holds off while the test picks the first row early.
  Autopilot pilot(AutopilotPolicy::Perfect);
  PressPlayThrough(pilot, *player);
  ASSERT_TRUE(player->splineFollower->isPlaying());
  // Within the first two seconds, the hover ray reaches the first row from afar: a tap on the
  // middle of a garment hanging there.
  GateSelectorView* first = nullptr;
  for (GateSelectorView* gate : engine::FindObjectsOfType<GateSelectorView>())
    if (gate->transform().parent()->gameObject().name == "Row 0") first = gate;
  ASSERT_NE(first, nullptr);
  const engine::Camera& camera = *Controller::self->get()->cameraController->mainCamera;
  for (int i = 0; i < 60 * 2 && player->collectedItems.empty(); i += 8) {
    const engine::Transform& hanger = *first->transform().Find("Hanger");
    const engine::Vector3 at =
        camera.WorldToScreenPoint(hanger.position() + engine::Vector3{0, -0.6f, 0});
    Tap({at.x, at.y});
    Frames(6);
  }
  ASSERT_EQ(player->collectedItems.size(), 1u) << "no hanger of the first row was picked";
  // The first row's halt must not stop the character: it reaches the second row and waits there.
  Frames(60 * 8);
  EXPECT_FALSE(player->splineFollower->isPlaying());
  EXPECT_EQ(player->collectedItems.size(), 1u);
  // Level 2's first row stands at 30 with its halt 5 before it, the second at 58.
  EXPECT_GT(player->splineFollower->distance(), 45.0f) << "it stopped at the first row's halt";
  // The autopilot picks from here on; the level must end.
  Play(pilot, 1, 120);
  ASSERT_FALSE(pilot.reports().empty());
  EXPECT_TRUE(pilot.reports().back().pick);
}

TEST_F(GamePlay, InPickModeTheHangerUnderTheFingerShowsItsOutline) {
  PlayerView* player = StartPickLevel();
  ASSERT_TRUE(player && player->enableWait);
  Commands().Play();
  Frames(60 * 5);  // at the first row's halt
  ASSERT_FALSE(player->splineFollower->isPlaying());

  // The outline is drawn by the hanger's own renderer, not by anything else below the gate.
  const auto outlineOf = [](GateSelectorView& gate) {
    engine::Transform* hanger = gate.transform().Find("Hanger");
    EXPECT_NE(hanger, nullptr);
    const auto& materials =
        hanger->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterials();
    return materials.back()->GetFloat("_Thicnkess");
  };
  std::vector<GateSelectorView*> row;
  for (GateSelectorView* gate : engine::FindObjectsOfType<GateSelectorView>())
    if (gate->transform().parent()->gameObject().name == "Row 0") row.push_back(gate);
  ASSERT_EQ(row.size(), 2u);
  engine::Camera& camera = *Controller::self->get()->cameraController->mainCamera;
  for (GateSelectorView* hovered : row) {
    SCOPED_TRACE(hovered->gameObject().name);
    const engine::Transform& hanger = *hovered->transform().Find("Hanger");
    const engine::Vector3 at = camera.WorldToScreenPoint(hanger.position());
    engine::Scripted().MovePointer({at.x, at.y});
    Frames(2);
    EXPECT_EQ(hovered->ren.get(), hanger.gameObject().GetComponent<engine::MeshRenderer>());
    for (GateSelectorView* gate : row)
      EXPECT_FLOAT_EQ(outlineOf(*gate), gate == hovered ? GateSelectorView::kHoverThickness : 0.0f)
          << gate->gameObject().name;
  }
}

}  // namespace
