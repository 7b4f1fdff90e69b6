#include "game/scenes/game_scene.h"

#include <functional>
#include <memory>

#include "game/economy/ad_service.h"
#include "game/economy/coin_effect.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_displays.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/store_manager.h"
#include "game/flow/controller.h"
#include "game/flow/effect_controller.h"
#include "game/flow/environment_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_info_view.h"
#include "game/flow/player_controller.h"
#include "game/flow/tutorial_controller.h"
#include "game/flow/ui_controller.h"
#include "game/runner/camera_controller.h"
#include "game/scenes/art.h"
#include "game/scenes/balance_label.h"
#include "game/scenes/dialogs.h"
#include "game/scenes/game_sounds.h"
#include "game/scenes/rate_prompt.h"
#include "game/scenes/shop_page.h"
#include "game/scenes/social_pages.h"
#include "game/scenes/ui_kit.h"
#include "game/ui/loader_service.h"
#include "game/ui/navigation.h"
#include "game/ui/ui.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_game_over.h"
#include "game/ui/ui_game_play.h"
#include "game/ui/ui_sound.h"
#include "game/util/animation_events.h"
#include "game/util/object_pool.h"
#include "game/util/particle_effect.h"
#include "game/util/y_rotation.h"
#include "platform/core/core.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/scene/animation.h"
#include "platform/scene/animation_clip.h"
#include "platform/scene/camera.h"
#include "platform/scene/camera_brain.h"
#include "platform/scene/virtual_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using UIKit::Button;
using UIKit::Label;
using UIKit::Rect;

namespace {

// The gate effect: a burst of sparkles that switches itself off when done (pool template 0).
const engine::Prefab& GateEffectPrefab() {
  static const engine::Prefab prefab("Gate Effect", [](GameObject& root) {
    auto& ps = Art::AddBurst(root, {.duration = 0.5f,
                                    .lifetime = 0.8f,
                                    .speed = 4.0f,
                                    .size = 0.18f,
                                    .from = {1.0f, 0.9f, 0.3f, 1.0f},
                                    .to = {1.0f, 0.5f, 0.8f, 1.0f},
                                    .count = 30});
    root.AddComponent<ParticleEffect>().ps = &ps;
  });
  return prefab;
}

struct Hub {
  Controller* controller = nullptr;
  UIController* ui = nullptr;
  LevelController* level = nullptr;
  EnvironmentController* environment = nullptr;
  EffectController* effects = nullptr;
  TutorialController* tutorial = nullptr;
};

Hub BuildControllers(const Content& content) {
  Hub hub;
  GameObject& root = GameObject::Create("Controller");
  hub.controller = &root.AddComponent<Controller>();
  auto child = [&root](const char* name) -> GameObject& {
    return GameObject::Create(name, &root.transform());
  };
  hub.controller->gameController = &child("Game Controller").AddComponent<GameController>();
  hub.controller->playerController = &child("Player Controller").AddComponent<PlayerController>();
  hub.ui = &child("UI Controller").AddComponent<UIController>();
  hub.controller->uiController = hub.ui;
  hub.level = &child("Level Controller").AddComponent<LevelController>();
  hub.level->maxLevel = static_cast<int>(content.levels.size());
  hub.controller->levelController = hub.level;
  hub.effects = &child("Effect Controller").AddComponent<EffectController>();
  hub.controller->effectController = hub.effects;
  hub.environment = &child("Environment Controller").AddComponent<EnvironmentController>();
  hub.environment->max = static_cast<int>(content.environments.size());
  for (const EnvironmentData& env : content.environments)
    hub.environment->environmentImages.push_back(
        Art::Icon(engine::SpriteShape::Circle, env.skyTop));
  hub.controller->environmentController = hub.environment;
  hub.controller->currencyController =
      &child("Currency Controller").AddComponent<CurrencyController>();
  hub.tutorial = &child("Tutorial Controller").AddComponent<TutorialController>();
  hub.controller->tutorialController = hub.tutorial;
  return hub;
}

void BuildCameras(Hub& hub) {
  GameObject& mainCamera = GameObject::Create("Main Camera");
  mainCamera.tag = "MainCamera";
  auto& camera = mainCamera.AddComponent<engine::Camera>();
  camera.fieldOfView = 55.0f;
  camera.clearColor = {0.55f, 0.75f, 0.95f, 1.0f};
  mainCamera.AddComponent<engine::CameraBrain>();
  mainCamera.transform().SetPosition({0, 5.5f, -7.5f});

  // The rig follows the runner's height and progress, centred on the road.
  GameObject& rig = GameObject::Create("Camera Rig");
  auto& controller = rig.AddComponent<Cam::CameraController>();
  controller.cameraParent = &rig.transform();
  controller.mainCamera = &camera;
  auto& circle = rig.AddComponent<YRotation>();
  circle.rotationSpeed = 25.0f;
  circle.SetEnabled(false);

  GameObject& follow = GameObject::Create("Follow Camera", &rig.transform());
  follow.transform().SetLocalPosition({0, 5.5f, -7.5f});
  follow.transform().SetLocalRotation(engine::Euler(24.0f, 0.0f, 0.0f));
  follow.AddComponent<engine::VirtualCamera>().Priority = 10;

  // Live at the finish (above the finish camera's 100), on the rig so that it circles with it.
  GameObject& showcase = GameObject::Create("Showcase Camera", &rig.transform(), false);
  showcase.transform().SetLocalPosition({0, 2.6f, 5.0f});
  showcase.transform().SetLocalRotation(engine::Euler(12.0f, 180.0f, 0.0f));
  auto& showcaseCam = showcase.AddComponent<engine::VirtualCamera>();
  showcaseCam.Priority = 101;
  showcaseCam.fieldOfView = 50.0f;
  controller.showcaseCamera = &showcaseCam;

  hub.controller->cameraController = &controller;
  hub.effects->mainCamera = &camera;
}

void BuildMenu(Hub& hub, Transform& canvas, UIButton& commands) {
  GameObject& menu = UIKit::Panel("Menu", canvas);
  hub.ui->menu = &menu;
  Label("Title", menu.transform(), {0.5f, 1.0f}, {0, -170}, {640, 110}, "HANGERLINE", 72,
        UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;
  Label("Tagline", menu.transform(), {0.5f, 1.0f}, {0, -240}, {640, 50},
        "Dress to match the figure at the finish", 28);

  // The progress widget: the level, this theme and the next, and five dots for the block.
  GameObject& info =
      UIKit::Box("Level Info", menu.transform(), {0.5f, 1.0f}, {0, -380}, {600, 170});
  auto& view = info.AddComponent<LevelInfoView>();
  view.levelText =
      &Label("Level Text", info.transform(), {0.5f, 1.0f}, {0, -30}, {400, 60}, "LEVEL 1", 44);
  view.currentLevelImage = &Rect("Current Theme", info.transform(), {0.0f, 0.5f}, {70, -20},
                                 {90, 90}, engine::Colors::white);
  view.nextLevelImage = &Rect("Next Theme", info.transform(), {1.0f, 0.5f}, {-70, -20}, {90, 90},
                              engine::Colors::white);
  for (int i = 0; i < 5; ++i)
    view.dots.emplace_back(&Rect("Dot " + std::to_string(i), info.transform(), {0.5f, 0.5f},
                                 {-120.0f + 60.0f * i, -20}, {36, 36}, {0.82f, 0.8f, 0.86f, 1.0f}));
  view.completedColor = UIKit::kGood;
  hub.environment->levelInfoView = &view;

  engine::Text& coins =
      Label("Coins", menu.transform(), {1.0f, 1.0f}, {-110, -60}, {200, 60}, "0", 36);
  AddBalanceLabel(coins);
  Rect("Coin Icon", menu.transform(), {1.0f, 1.0f}, {-230, -60}, {44, 44}, {1.0f, 0.8f, 0.2f, 1.0f})
      .sprite = Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);

  Button("Play Button", menu.transform(), {0.5f, 0.0f}, {0, 260}, {420, 140}, "PLAY",
         UIKit::kAccent, [&commands] { commands.Play(); });
  GameObject& hint = UIKit::Box("Tap Hint", menu.transform(), {0.5f, 0.0f}, {0, 150}, {600, 50});
  Label("Hint", hint.transform(), {0.5f, 0.5f}, {0, 0}, {600, 50},
        "Drag to steer through the gates", 26);
  hub.tutorial->normalTapUI = &hint;

  // The sound switch, with its icon showing the state.
  engine::Button& sound =
      Button("Sound Button", menu.transform(), {0.0f, 1.0f}, {80, -60}, {90, 90}, "",
             {0.45f, 0.4f, 0.6f, 1.0f}, [&commands] { commands.ToggleSound(); });
  auto& icon = sound.gameObject().AddComponent<UISound>();
  icon.soundOnSprite = Art::Icon(engine::SpriteShape::Check, engine::Colors::white);
  icon.soundOffSprite = Art::Icon(engine::SpriteShape::Cross, engine::Colors::white);
  icon.soundImage =
      &Rect("Icon", sound.transform(), {0.5f, 0.5f}, {0, 0}, {54, 54}, engine::Colors::white);
}

void BuildGamePlay(Hub& hub, Transform& canvas) {
  GameObject& panel = UIKit::Panel("GamePlay", canvas, false);
  hub.ui->gamePlay = &panel;
  auto& hud = panel.AddComponent<UIGamePlay>();
  Rect("Target Banner", panel.transform(), {0.5f, 1.0f}, {0, -80}, {560, 90}, UIKit::kPanel);
  hub.ui->targetNameText = &Label("Target Name", panel.transform(), {0.5f, 1.0f}, {0, -80},
                                  {540, 80}, "", 40, UIKit::kAccent);
  hud.enemyRemaining = &Label("Counter", panel.transform(), {0.0f, 1.0f}, {90, -170}, {160, 40},
                              "0/0", 24, {0, 0, 0, 0});
  engine::Text& coins =
      Label("Coins", panel.transform(), {1.0f, 1.0f}, {-110, -170}, {200, 50}, "0", 34);
  panel.AddComponent<UIGamePlayCurrency>().currencyText = &coins;
  GameObject& coinPoint =
      UIKit::Box("Coin Point", panel.transform(), {1.0f, 1.0f}, {-230, -170}, {10, 10});
  hub.ui->coinPoint = &coinPoint.transform();
  Label("Steer Hint", panel.transform(), {0.5f, 0.0f}, {0, 90}, {640, 50}, "Drag left and right",
        26, {1, 1, 1, 0.85f});

  // The menu's hide transition plays as the play screen comes up; at its end the animation
  // event starts the play proper (OnHideMenu).
  auto& events = panel.AddComponent<AnimationEvents>();
  auto hideMenu = std::make_shared<engine::AnimationClip>("Hide Menu", 0.25f);
  engine::Ref<AnimationEvents> relay(&events);
  hideMenu->AddEvent(
      0.25f,
      [relay] {
        if (relay) relay->OnHideMenu();
      },
      "OnHideMenu");
  panel.AddComponent<engine::Animation>().clip = hideMenu;
}

// The result screen's coin fly: coins burst from the reward and fly into a balance label at the
// top of the card; its end runs onDone. Quicker than the effect's own defaults, so that the
// player is not kept waiting for the next level.
GameObject& BuildCoinFly(Transform& panel, std::function<void()> onDone) {
  engine::Text& balance =
      Label("Balance", panel, {0.5f, 0.5f}, {200, 390}, {200, 60}, "0", 40, {1.0f, 0.8f, 0.2f, 1});
  AddBalanceLabel(balance);
  GameObject& effect = UIKit::Box("Coin Get Effect", panel, {0.5f, 0.5f}, {-90, -10}, {10, 10});
  auto& fly = effect.AddComponent<Brindlow::CoinEffect>();
  fly.endPoint = &balance.transform();
  fly.minArea = 40.0f;
  fly.maxArea = 120.0f;
  fly.startMoveDurationMin = 0.3f;
  fly.startMoveDurationMax = 0.5f;
  fly.endMoveDurationMin = 0.6f;
  fly.endMoveDurationMax = 0.9f;
  for (int i = 0; i < 8; ++i) {
    engine::Image& coin = Rect("Coin " + std::to_string(i), effect.transform(), {0.5f, 0.5f},
                               {0, 0}, {50, 50}, {1.0f, 0.8f, 0.2f, 1});
    coin.sprite = Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
    coin.raycastTarget = false;
    coin.gameObject().SetActive(false);
    fly.coins.emplace_back(&coin.transform());
  }
  fly.OnComplete.Add(std::move(onDone));
  effect.SetActive(false);
  return effect;
}

void BuildGameOver(Hub& hub, Transform& canvas, UIButton& commands) {
  GameObject& panel = UIKit::Panel("GameOver", canvas, false);
  hub.ui->gameOver = &panel;
  // Inactive parts first: the screen's showing steps run when the panel is switched on.
  Rect("Shade", panel.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280}, {0.1f, 0.05f, 0.15f, 0.45f})
      .raycastTarget = false;
  Rect("Card", panel.transform(), {0.5f, 0.5f}, {0, 60}, {620, 760}, UIKit::kPanel);
  auto& screen = panel.AddComponent<UIGameOver>();
  screen.levelText =
      &Label("Level Text", panel.transform(), {0.5f, 0.5f}, {0, 360}, {500, 70}, "LEVEL 1", 48);
  engine::Text& won = Label("Win Label", panel.transform(), {0.5f, 0.5f}, {0, 260}, {600, 90},
                            "PERFECT MATCH!", 56, UIKit::kGood);
  won.fontStyle = engine::Text::FontStyle::Bold;
  screen.winLabel = &won.gameObject();
  engine::Text& lost = Label("Fail Label", panel.transform(), {0.5f, 0.5f}, {0, 260}, {600, 90},
                             "NOT QUITE...", 56, UIKit::kAccent);
  lost.fontStyle = engine::Text::FontStyle::Bold;
  screen.failLabel = &lost.gameObject();
  for (int i = 0; i < 3; ++i) {
    engine::Image& star = Rect("Star " + std::to_string(i), panel.transform(), {0.5f, 0.5f},
                               {-130.0f + 130.0f * i, 120}, {110, 110}, {1.0f, 0.8f, 0.2f, 1.0f});
    star.sprite = Art::Icon(engine::SpriteShape::Star, engine::Colors::white);
    star.gameObject().SetActive(false);
    screen.stars.emplace_back(&star.gameObject());
  }
  Rect("Coin Icon", panel.transform(), {0.5f, 0.5f}, {-90, -10}, {70, 70}, {1.0f, 0.8f, 0.2f, 1})
      .sprite = Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
  Label("Reward", panel.transform(), {0.5f, 0.5f}, {30, -10}, {200, 70}, "+100", 48);
  UIGameOver* result = &screen;
  screen.coinGetEffect = &BuildCoinFly(panel.transform(), [result] { result->OnCollectCoins(); });

  // The coins are credited when the last one has flown into the balance.
  engine::Button& collect = Button("Collect Button", panel.transform(), {0.5f, 0.5f}, {0, -170},
                                   {460, 130}, "COLLECT", UIKit::kGood, [result] {
                                     if (!result->coinGetEffect->activeSelf()) result->Collect();
                                   });
  screen.winButton = &collect.gameObject();
  engine::Button& retry =
      Button("Retry Button", panel.transform(), {0.5f, 0.5f}, {0, -170}, {460, 130}, "TRY AGAIN",
             UIKit::kAccent, [&commands] { commands.Replay(); });
  screen.failButton = &retry.gameObject();
  engine::Button& skip =
      Button("No Thanks", panel.transform(), {0.5f, 0.5f}, {0, -300}, {300, 70}, "no thanks",
             {0.6f, 0.58f, 0.66f, 1.0f}, [result] { result->NoThanks(); });
  screen.noThanks = &skip.gameObject();
}

// The navigation and its loading screen outlive the scene they were built with: a reload starts
// behind the panel the old scene faded in, and the kept navigation fades it out once the new
// scene is in. The navigation sits outside the canvas it switches off, so that it wakes with the
// scene and publishes itself.
void BuildLoadingScreen() {
  if (Navigation::Instance->get()) return;
  GameObject& service = GameObject::Create("Navigation");
  auto& navigation = service.AddComponent<Navigation>();
  engine::Canvas& canvas = engine::Canvas::Create(
      "Loading Canvas", engine::RenderMode::ScreenSpaceOverlay, &service.transform());
  canvas.sortingOrder = 100;
  navigation.canvas = &canvas;
  engine::Image& panel = Rect("Panel", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280},
                              {0.98f, 0.42f, 0.62f, 0.0f});
  panel.rectTransform().Stretch();
  navigation.panel = &panel;
  canvas.gameObject().SetActive(false);
  engine::DontDestroyOnLoad(service);
}

// The page switcher: the menu is the page showing at start; its panel covers a switch. The shop
// button of the menu opens the shop page through it.
void BuildPageSwitcher(engine::Canvas& canvas, GameObject& startPage, const Content& content,
                       UIButton& commands) {
  engine::Image& panel = Rect("Page Loading Panel", canvas.transform(), {0.5f, 0.5f}, {0, 0},
                              {720, 1280}, {0.98f, 0.42f, 0.62f, 0.0f});
  panel.rectTransform().Stretch();
  panel.gameObject().SetActive(false);
  GameObject& switcherObject = GameObject::Create("UI");
  auto& switcher = switcherObject.AddComponent<UI>();
  switcher.UICanvas = &canvas;
  switcher.purchaseTemplate = &BuildShopTemplate(switcherObject, content.shop, commands);
  switcher.pages = {switcher.purchaseTemplate};
  Button("Shop Button", startPage.transform(), {0.0f, 0.5f}, {90, 140}, {150, 80}, "SHOP",
         UIKit::kGood, [&commands] { commands.Purchase(); });
  switcher.iLoadingPanel = &panel;
  switcher.currentActivePage = &startPage;
}

void BuildPools(Hub& hub) {
  GameObject& effects = GameObject::Create("Effect Pool");
  auto& pool = effects.AddComponent<ObjectPool>();
  pool.prefabs = {&GateEffectPrefab()};
  pool.noOfPreloadObjects = 6;
  hub.effects->pool = &pool;
}

}  // namespace

void BuildGameScene(engine::Scene&, const Content& content) {
  Hub hub = BuildControllers(content);
  BuildCameras(hub);
  BuildPools(hub);
  BuildSoundManager();

  GameObject& store = GameObject::Create("Store");
  auto& storeManager = store.AddComponent<StoreManager>();
  storeManager.consumableProducts = content.shop.coinPacks;
  storeManager.nonConsumableProducts = content.shop.ItemRecords();
  store.AddComponent<PurchaseManager>();
  GameObject::Create("Ads").AddComponent<AdService>();

  engine::Canvas& canvas = engine::Canvas::Create("UI Canvas");
  hub.effects->uiCanvas = &canvas;
  GameObject& commandsObject = GameObject::Create("Commands", &canvas.transform());
  UIButton& commands = commandsObject.AddComponent<UIButton>();
  BuildMenu(hub, canvas.transform(), commands);
  BuildGamePlay(hub, canvas.transform());
  BuildGameOver(hub, canvas.transform(), commands);
  BuildLoadingScreen();
  const DialogObjects dialogs = BuildDialogs(commands);
  BuildDialogButtons(hub.ui->menu->transform(), commands, dialogs);
  BuildSocial(canvas.transform(), hub.ui->menu->transform());

  // The busy indicator shown while the store talks to the platform.
  GameObject& service =
      UIKit::Box("Loader Service", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {160, 160});
  engine::Image& spinner = UIKit::Rect("Busy Indicator", service.transform(), {0.5f, 0.5f}, {0, 0},
                                       {120, 120}, UIKit::kAccent);
  spinner.sprite = Art::Icon(engine::SpriteShape::Ring, engine::Colors::white);
  spinner.gameObject().SetActive(false);
  service.AddComponent<LoaderService>().loader = &spinner.gameObject();

  // The coin anchor in the world that the coin effect flies from (moved onto the counter).
  GameObject& coinWorld = GameObject::Create("Coin World Point");
  hub.ui->coinWorldPoint = &coinWorld.transform();
  BuildPageSwitcher(canvas, *hub.ui->menu, content, commands);
  BuildRatePrompt();
}
