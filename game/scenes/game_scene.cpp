/*
 * Builds the game scene in code and wires its objects together by pointer. BuildGameScene makes
 * the controllers first and passes their addresses along in a Hub, and the later steps fill in
 * what those controllers still lack: cameras, effect pool, panels, texts and coin points. The
 * order matters, because BuildMenu sets hub.ui->menu, which the dialog buttons, gift, social pages
 * and page switcher are then given. The menu's buttons and Retry send their taps to one shared
 * UIButton, while Collect and No Thanks call the result screen itself. The navigation and its
 * loading canvas are kept across scene loads, so a rebuild reuses them.
 */
#include "game/scenes/game_scene.h"

#include <functional>
#include <memory>

#include "game/economy/ad_service.h"
#include "game/economy/coin_effect.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_displays.h"
#include "game/economy/incentive_service.h"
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
#include "game/runner/play_hint_view.h"
#include "game/scenes/art.h"
#include "game/scenes/balance_label.h"
#include "game/scenes/dialogs.h"
#include "game/scenes/game_sounds.h"
#include "game/scenes/gift_pages.h"
#include "game/scenes/rate_prompt.h"
#include "game/scenes/shop_page.h"
#include "game/scenes/social_pages.h"
#include "game/scenes/ui_kit.h"
#include "game/services/analytics_service.h"
#include "game/ui/loader_service.h"
#include "game/ui/navigation.h"
#include "game/ui/score_manager.h"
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
#include "platform/media/render_settings.h"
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
  // A function-local static: made on the first call and kept from then on, so the address that
  // BuildPools puts in the pool stays valid and is the same for every scene built.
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

// Addresses of the components that later build steps still have to wire. They own nothing: the
// game objects hold the components, and the Hub itself lasts only as long as BuildGameScene runs.
struct Hub {
  Controller* controller = nullptr;
  UIController* ui = nullptr;
  LevelController* level = nullptr;
  EnvironmentController* environment = nullptr;
  EffectController* effects = nullptr;
  TutorialController* tutorial = nullptr;
};

// Makes one child object per controller below "Controller" and stores each in the root's fields.
// Those that later steps must reach are kept in the Hub as well. The root's cameraController is
// left for BuildCameras to set.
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
  // Taken from the content, so adding a level there raises the limit without a change here.
  hub.level->maxLevel = static_cast<int>(content.levels.size());
  hub.controller->levelController = hub.level;
  hub.effects = &child("Effect Controller").AddComponent<EffectController>();
  hub.controller->effectController = hub.effects;
  hub.environment = &child("Environment Controller").AddComponent<EnvironmentController>();
  hub.environment->max = static_cast<int>(content.environments.size());
  // One sky-coloured circle per environment, in content order, so image i belongs to environment i
  // and the list is exactly as long as max.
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

// Makes one real camera with a CameraBrain and two virtual cameras on the rig, ranked by Priority.
// It needs a Hub already filled by BuildControllers, because it ends by writing through
// hub.controller and hub.effects.
void BuildCameras(Hub& hub) {
  GameObject& mainCamera = GameObject::Create("Main Camera");
  mainCamera.tag = "MainCamera";
  auto& camera = mainCamera.AddComponent<engine::Camera>();
  camera.fieldOfView = 55.0f;
  camera.clearColor = {0.55f, 0.75f, 0.95f, 1.0f};
  mainCamera.AddComponent<engine::CameraBrain>();
  // The same offset as the follow camera has inside the rig, so with the rig at the origin the
  // picture starts where that camera will hold it.
  mainCamera.transform().SetPosition({0, 3.5f, -5.0f});

  // The rig follows the runner's height and progress, centred on the road.
  GameObject& rig = GameObject::Create("Camera Rig");
  auto& controller = rig.AddComponent<Cam::CameraController>();
  controller.cameraParent = &rig.transform();
  controller.mainCamera = &camera;
  auto& circle = rig.AddComponent<YRotation>();
  circle.rotationSpeed = 25.0f;
  // Left off, so the rig does not turn during the ride; the showcase camera hangs from the rig and
  // circles only once this is enabled.
  circle.SetEnabled(false);

  GameObject& follow = GameObject::Create("Follow Camera", &rig.transform());
  // Only until a level is open: each level carries its own follow camera on the runner's
  // track follower (priority 10), which rides without the rig's lag.
  follow.transform().SetLocalPosition({0, 3.5f, -5.0f});
  // Tilted 11 degrees down: from 3.5 up and 5 back, the view line drops about 0.97 on its way to
  // the rig's centre and passes some 2.5 above it, looking over the runner at the road ahead.
  follow.transform().SetLocalRotation(engine::Euler(11.0f, 0.0f, 0.0f));
  follow.AddComponent<engine::VirtualCamera>().Priority = 5;

  // Live at the finish (above the finish camera's 100), on the rig so that it circles with it.
  GameObject& showcase = GameObject::Create("Showcase Camera", &rig.transform(), false);
  // Far enough out that the target figure beside the runner stays in the frame all round.
  showcase.transform().SetLocalPosition({0, 2.9f, 7.2f});
  // The camera stands in front of the rig, at z 7.2, so it is turned by 180 degrees to look back.
  // Tilted 13 degrees down, its view line falls about 1.7 over that distance and crosses the rig's
  // axis near height 1.2, at the figure's body. A change of distance needs a new tilt.
  showcase.transform().SetLocalRotation(engine::Euler(13.0f, 180.0f, 0.0f));
  auto& showcaseCam = showcase.AddComponent<engine::VirtualCamera>();
  showcaseCam.Priority = 101;
  showcaseCam.fieldOfView = 60.0f;
  controller.showcaseCamera = &showcaseCam;

  // These two links finish what BuildControllers could not set, as no camera existed then.
  hub.controller->cameraController = &controller;
  hub.effects->mainCamera = &camera;
}

// The coin balance in a pill: the painted coin and the count.
engine::Text& CoinPill(Transform& parent, Vector2 offset) {
  // The offset is the middle of the pill, measured from the top right corner of the parent; the
  // coin sits 74 to the left of it and the count 30 to the right. The menu's offset of -140 thus
  // puts the coin at -214 and the count at -110. Only the text is returned, and the caller
  // attaches whatever keeps it up to date.
  UIKit::Card("Coin Pill", parent, {1.0f, 1.0f}, offset, {230, 78}, UIKit::kPanel, 39);
  UIKit::Coin("Coin Icon", parent, {1.0f, 1.0f}, offset + Vector2{-74, 0}, 58);
  engine::Text& coins =
      Label("Coins", parent, {1.0f, 1.0f}, offset + Vector2{30, 0}, {150, 60}, "0", 38);
  coins.fontStyle = engine::Text::FontStyle::Bold;
  return coins;
}

// Used by the hints of both the menu and the play panel, so the two screens keep the same wording.
constexpr const char* kRunHint = "Drag left and right to ride through the gates";
constexpr const char* kPickHint = "Slide over the hangers, let go on one";

// Builds the menu, the one of the three panels that starts switched on. The button callbacks hold
// commands by reference, which is sound because that component sits below the same canvas as the
// buttons.
void BuildMenu(Hub& hub, Transform& canvas, UIButton& commands) {
  GameObject& menu = UIKit::Panel("Menu", canvas);
  hub.ui->menu = &menu;
  // The title on a card of its own, so the scenery never shows through the letters.
  UIKit::Card("Title Card", menu.transform(), {0.5f, 1.0f}, {0, -215}, {620, 180}, UIKit::kPanel,
              40);
  // Title and tagline are siblings of the card, not its children, so moving the card means moving
  // all three. The card reaches from -125 to -305; the title takes -140 to -240 and the tagline
  // -240 to -284.
  Label("Title", menu.transform(), {0.5f, 1.0f}, {0, -190}, {600, 100}, "HANGERLINE", 80,
        UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;
  Label("Tagline", menu.transform(), {0.5f, 1.0f}, {0, -262}, {600, 44},
        "Dress up to match the look", 30);

  // The progress widget on the left; the level's target look stands to its right in the world.
  GameObject& info =
      UIKit::Box("Level Info", menu.transform(), {0.5f, 1.0f}, {-150, -500}, {380, 250});
  UIKit::Card("Level Card", info.transform(), {0.5f, 0.5f}, {0, 0}, {380, 250}, UIKit::kPanel);
  auto& view = info.AddComponent<LevelInfoView>();
  view.levelText =
      &Label("Level Text", info.transform(), {0.5f, 1.0f}, {0, -48}, {360, 64}, "LEVEL 1", 52);
  view.levelText->fontStyle = engine::Text::FontStyle::Bold;
  view.currentLevelImage = &Rect("Current Theme", info.transform(), {0.0f, 0.5f}, {52, -10},
                                 {56, 56}, engine::Colors::white);
  view.nextLevelImage = &Rect("Next Theme", info.transform(), {1.0f, 0.5f}, {-52, -10}, {56, 56},
                              engine::Colors::white);
  // The dots stand at x -84, -42, 0, 42 and 84, centred between the two theme images. At 30 wide
  // they leave gaps of 12. Another count needs a new start and step to stay centred.
  for (int i = 0; i < 5; ++i) {
    engine::Image& dot = Rect("Dot " + std::to_string(i), info.transform(), {0.5f, 0.5f},
                              {-84.0f + 42.0f * i, -10}, {30, 30}, {0.82f, 0.8f, 0.86f, 1.0f});
    // The icon is plain white and the grey comes from the image's own colour, so a dot can be
    // recoloured, as with completedColor, without another sprite.
    dot.sprite = Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
    view.dots.emplace_back(&dot);
  }
  view.completedColor = UIKit::kGood;
  Label("Match Label", info.transform(), {0.5f, 0.0f}, {0, 46}, {360, 44}, "Match this look  >", 32,
        UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;
  hub.environment->levelInfoView = &view;

  engine::Text& coins = CoinPill(menu.transform(), {-140, -70});
  AddBalanceLabel(coins);

  Button("Play Button", menu.transform(), {0.5f, 0.0f}, {0, 150}, {440, 130}, "PLAY",
         UIKit::kAccent, [&commands] { commands.Play(); });
  GameObject& hint = UIKit::Box("Tap Hint", menu.transform(), {0.5f, 0.0f}, {0, 50}, {680, 50});
  UIKit::Card("Hint Card", hint.transform(), {0.5f, 0.5f}, {0, 0}, {680, 56},
              {0.16f, 0.13f, 0.22f, 0.55f}, 28);
  engine::Text& hintText = Label("Hint", hint.transform(), {0.5f, 0.5f}, {0, 0}, {660, 50},
                                 kRunHint, 28, engine::Colors::white);
  // The view gets both wordings and the label to put them in; until it changes the text, the label
  // shows the run hint it was made with.
  auto& modeHint = hint.AddComponent<PlayHintView>();
  modeHint.text = &hintText;
  modeHint.runHint = kRunHint;
  modeHint.pickHint = kPickHint;
  hub.tutorial->normalTapUI = &hint;

  // The sound switch, with its icon showing the state.
  engine::Button& sound =
      Button("Sound Button", menu.transform(), {0.0f, 1.0f}, {80, -70}, {96, 96}, "",
             {0.55f, 0.45f, 0.75f, 1.0f}, [&commands] { commands.ToggleSound(); });
  // The component sits on the button's own object, while the picture it changes is a child made
  // below. The tap itself goes to commands.ToggleSound, so the icon only displays the state.
  auto& icon = sound.gameObject().AddComponent<UISound>();
  icon.soundOnSprite = Art::Icon(engine::SpriteShape::Check, engine::Colors::white);
  icon.soundOffSprite = Art::Icon(engine::SpriteShape::Cross, engine::Colors::white);
  icon.soundImage =
      &Rect("Icon", sound.transform(), {0.5f, 0.5f}, {0, 0}, {54, 54}, engine::Colors::white);
}

// Builds the play panel switched off and hands the UI controller its panel, target name and coin
// point. Being off during the build, it can be wired completely before its parts come to life.
void BuildGamePlay(Hub& hub, Transform& canvas) {
  GameObject& panel = UIKit::Panel("GamePlay", canvas, false);
  hub.ui->gamePlay = &panel;
  auto& hud = panel.AddComponent<UIGamePlay>();
  UIKit::Card("Target Banner", panel.transform(), {0.5f, 1.0f}, {0, -90}, {560, 120}, UIKit::kPanel,
              48);
  Label("Target Caption", panel.transform(), {0.5f, 1.0f}, {0, -56}, {500, 34}, "MATCH THE LOOK",
        28, {0.55f, 0.5f, 0.6f, 1});
  hub.ui->targetNameText = &Label("Target Name", panel.transform(), {0.5f, 1.0f}, {0, -104},
                                  {520, 56}, "", 44, UIKit::kAccent);
  hub.ui->targetNameText->fontStyle = engine::Text::FontStyle::Bold;
  // The colour has alpha 0: the HUD gets a text to hold, but nothing is seen on the screen.
  hud.enemyRemaining = &Label("Counter", panel.transform(), {0.0f, 1.0f}, {90, -170}, {160, 40},
                              "0/0", 24, {0, 0, 0, 0});
  engine::Text& coins = CoinPill(panel.transform(), {-140, -205});
  panel.AddComponent<UIGamePlayCurrency>().currencyText = &coins;
  // Lies exactly on the coin icon of the pill above: the pill's -140 and the icon's -74 give -214,
  // at the same height of -205. Move the two together.
  GameObject& coinPoint =
      UIKit::Box("Coin Point", panel.transform(), {1.0f, 1.0f}, {-214, -205}, {10, 10});
  hub.ui->coinPoint = &coinPoint.transform();
  // The play panel has a hint of its own because the menu's hint goes away with the menu.
  GameObject& hint = UIKit::Box("Steer Hint", panel.transform(), {0.5f, 0.0f}, {0, 60}, {680, 56});
  UIKit::Card("Hint Card", hint.transform(), {0.5f, 0.5f}, {0, 0}, {680, 56},
              {0.16f, 0.13f, 0.22f, 0.45f}, 28);
  engine::Text& hintText = Label("Hint", hint.transform(), {0.5f, 0.5f}, {0, 0}, {660, 50},
                                 kRunHint, 28, engine::Colors::white);
  auto& modeHint = hint.AddComponent<PlayHintView>();
  modeHint.text = &hintText;
  modeHint.runHint = kRunHint;
  modeHint.pickHint = kPickHint;

  // The menu's hide transition plays as the play screen comes up; at its end the animation
  // event starts the play proper (OnHideMenu).
  auto& events = panel.AddComponent<AnimationEvents>();
  // The clip moves nothing here and serves as a timer of 0.25 seconds. The event sits at its very
  // end, so the clip's length and the event's time must be changed together; a shorter clip would
  // end before the event.
  auto hideMenu = std::make_shared<engine::AnimationClip>("Hide Menu", 0.25f);
  // The clip is shared and may outlive the panel, so the callback holds a Ref and tests it before
  // the call instead of keeping a bare pointer.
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
  // Placed at the same spot as the result card's coin icon, (-90, -10), so the burst comes out of
  // the reward being shown.
  GameObject& effect = UIKit::Box("Coin Get Effect", panel, {0.5f, 0.5f}, {-90, -10}, {10, 10});
  auto& fly = effect.AddComponent<Brindlow::CoinEffect>();
  fly.endPoint = &balance.transform();
  fly.minArea = 40.0f;
  fly.maxArea = 120.0f;
  fly.startMoveDurationMin = 0.3f;
  fly.startMoveDurationMax = 0.5f;
  fly.endMoveDurationMin = 0.6f;
  fly.endMoveDurationMax = 0.9f;
  // Eight coins wait switched off at the centre of the effect, ready to be used without making
  // objects during the flight.
  for (int i = 0; i < 8; ++i) {
    engine::Image& coin = Rect("Coin " + std::to_string(i), effect.transform(), {0.5f, 0.5f},
                               {0, 0}, {50, 50}, {1.0f, 0.8f, 0.2f, 1});
    coin.sprite = Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
    // Without this, a coin flying over a button would catch the tap meant for it.
    coin.raycastTarget = false;
    coin.gameObject().SetActive(false);
    fly.coins.emplace_back(&coin.transform());
  }
  fly.OnComplete.Add(std::move(onDone));
  // Switched off last, with all fields set. This state has a second use: the Collect button reads
  // it as "no coins in flight".
  effect.SetActive(false);
  return effect;
}

// Builds the result screen for both outcomes. On a win, Collect calls UIGameOver::Collect and the
// end of the coin fly calls OnCollectCoins; on a loss, Retry goes through commands.Replay.
void BuildGameOver(Hub& hub, Transform& canvas, UIButton& commands) {
  GameObject& panel = UIKit::Panel("GameOver", canvas, false);
  hub.ui->gameOver = &panel;
  // Inactive parts first: the screen's showing steps run when the panel is switched on.
  Rect("Shade", panel.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280}, {0.1f, 0.05f, 0.15f, 0.45f})
      .raycastTarget = false;
  UIKit::Card("Card", panel.transform(), {0.5f, 0.5f}, {0, 60}, {620, 760},
              {1.0f, 1.0f, 1.0f, 0.97f}, 48);
  auto& screen = panel.AddComponent<UIGameOver>();
  screen.levelText =
      &Label("Level Text", panel.transform(), {0.5f, 0.5f}, {0, 360}, {500, 70}, "LEVEL 1", 48);
  // The win and fail labels share one place, as do the Collect and Retry buttons further down, so
  // only one of each pair may be on at a time. The screen gets all four objects to switch.
  engine::Text& won = Label("Win Label", panel.transform(), {0.5f, 0.5f}, {0, 260}, {600, 90},
                            "PERFECT MATCH!", 56, UIKit::kGood);
  won.fontStyle = engine::Text::FontStyle::Bold;
  screen.winLabel = &won.gameObject();
  engine::Text& lost = Label("Fail Label", panel.transform(), {0.5f, 0.5f}, {0, 260}, {600, 90},
                             "NOT QUITE...", 56, UIKit::kAccent);
  lost.fontStyle = engine::Text::FontStyle::Bold;
  screen.failLabel = &lost.gameObject();
  // Left to right at x -130, 0 and 130, which leaves 20 between stars of 110. They start switched
  // off, and their order in the list is their order on the card.
  for (int i = 0; i < 3; ++i) {
    engine::Image& star = Rect("Star " + std::to_string(i), panel.transform(), {0.5f, 0.5f},
                               {-130.0f + 130.0f * i, 120}, {110, 110}, {1.0f, 0.8f, 0.2f, 1.0f});
    star.sprite = Art::Icon(engine::SpriteShape::Star, engine::Colors::white);
    star.gameObject().SetActive(false);
    screen.stars.emplace_back(&star.gameObject());
  }
  UIKit::Coin("Coin Icon", panel.transform(), {0.5f, 0.5f}, {-90, -10}, 80);
  Label("Reward", panel.transform(), {0.5f, 0.5f}, {30, -10}, {200, 70}, "+100", 48);
  // Copied into the callbacks below. The screen sits on the panel and the buttons hang from that
  // same panel, so the pointer lasts as long as they do.
  UIGameOver* result = &screen;
  screen.coinGetEffect = &BuildCoinFly(panel.transform(), [result] { result->OnCollectCoins(); });

  // The coins are credited when the last one has flown into the balance.
  engine::Button& collect = Button("Collect Button", panel.transform(), {0.5f, 0.5f}, {0, -170},
                                   {460, 130}, "COLLECT", UIKit::kGood, [result] {
                                     // A tap while the coins are still flying is dropped, so one
                                     // win is not collected again in mid-flight.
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
  // On a reload the kept navigation is still published, and a second one would put another loading
  // canvas beside it.
  if (Navigation::Instance->get()) return;
  GameObject& service = GameObject::Create("Navigation");
  auto& navigation = service.AddComponent<Navigation>();
  engine::Canvas& canvas = engine::Canvas::Create(
      "Loading Canvas", engine::RenderMode::ScreenSpaceOverlay, &service.transform());
  // Puts the loading panel above the scene's own canvas, so that it hides the whole screen during
  // a load.
  canvas.sortingOrder = 100;
  navigation.canvas = &canvas;
  // Starts at alpha 0, so a fade can begin from nothing. The fixed size is only a start, as
  // Stretch then fits the panel to the canvas.
  engine::Image& panel = Rect("Panel", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280},
                              {0.98f, 0.42f, 0.62f, 0.0f});
  panel.rectTransform().Stretch();
  navigation.panel = &panel;
  canvas.gameObject().SetActive(false);
  // The canvas is a child of the service object, so keeping the service keeps the loading screen
  // too.
  engine::DontDestroyOnLoad(service);
}

// The page switcher: the menu is the page showing at start; its panel covers a switch. The shop
// button of the menu opens the shop page through it.
void BuildPageSwitcher(engine::Canvas& canvas, GameObject& startPage, const Content& content,
                       UIButton& commands) {
  // Looks like the loading panel but belongs to the scene's canvas, so it goes when the scene goes
  // and is made anew with each build.
  engine::Image& panel = Rect("Page Loading Panel", canvas.transform(), {0.5f, 0.5f}, {0, 0},
                              {720, 1280}, {0.98f, 0.42f, 0.62f, 0.0f});
  panel.rectTransform().Stretch();
  panel.gameObject().SetActive(false);
  GameObject& switcherObject = GameObject::Create("UI");
  auto& switcher = switcherObject.AddComponent<UI>();
  switcher.UICanvas = &canvas;
  switcher.purchaseTemplate = &BuildShopTemplate(switcherObject, content.shop, commands);
  // The list holds only the shop template. The menu is not in it and is known to the switcher just
  // as the page active at the start.
  switcher.pages = {switcher.purchaseTemplate};
  Button("Shop Button", startPage.transform(), {0.0f, 0.5f}, {95, -90}, {160, 76}, "SHOP",
         UIKit::kGood, [&commands] { commands.Purchase(); });
  switcher.iLoadingPanel = &panel;
  switcher.currentActivePage = &startPage;
}

// Gives the effect controller its pool. Effects are known by their place in prefabs, with the gate
// effect at 0, so add new ones at the end to keep the existing numbers.
void BuildPools(Hub& hub) {
  GameObject& effects = GameObject::Create("Effect Pool");
  auto& pool = effects.AddComponent<ObjectPool>();
  pool.prefabs = {&GateEffectPrefab()};
  pool.noOfPreloadObjects = 6;
  hub.effects->pool = &pool;
}

}  // namespace

// Runs the steps in the order they depend on each other: controllers before everything that takes
// the Hub, the canvas and commands before the panels, and the panels before the extras that attach
// to the menu.
void BuildGameScene(engine::Scene&, const Content& content) {
  // Soft daylight from high up: the figures read from behind while riding and from the front at
  // the finish, with no side left in the dark.
  engine::RenderEnvironment& light = engine::RenderSettings::Current();
  light.ambientLight = {0.56f, 0.55f, 0.6f, 1.0f};
  // The vector points the way the light travels: steeply down and slightly forward, so it falls on
  // the backs that the follow camera sees.
  light.sunDirection = {0.35f, -0.85f, 0.2f};
  light.sunIntensity = 0.62f;
  Hub hub = BuildControllers(content);
  BuildCameras(hub);
  BuildPools(hub);
  BuildSoundManager();

  GameObject& services = GameObject::Create("Services");
  services.AddComponent<AnalyticsService>();
  services.AddComponent<ScoreManager>();
  services.AddComponent<IncentiveService>();

  GameObject& store = GameObject::Create("Store");
  auto& storeManager = store.AddComponent<StoreManager>();
  // Coin packs can be bought again and again, so they are consumable; shop items are bought once
  // and kept.
  storeManager.consumableProducts = content.shop.coinPacks;
  storeManager.nonConsumableProducts = content.shop.ItemRecords();
  store.AddComponent<PurchaseManager>();
  GameObject::Create("Ads").AddComponent<AdService>();

  engine::Canvas& canvas = engine::Canvas::Create("UI Canvas");
  hub.effects->uiCanvas = &canvas;
  GameObject& commandsObject = GameObject::Create("Commands", &canvas.transform());
  // Made before the panels because their button callbacks capture it by reference.
  UIButton& commands = commandsObject.AddComponent<UIButton>();
  BuildMenu(hub, canvas.transform(), commands);
  BuildGamePlay(hub, canvas.transform());
  BuildGameOver(hub, canvas.transform(), commands);
  BuildLoadingScreen();
  // The dialogs must exist before their buttons, which are handed the objects to open.
  const DialogObjects dialogs = BuildDialogs(commands);
  BuildDialogButtons(hub.ui->menu->transform(), commands, dialogs);
  BuildFreeGift(canvas.transform(), hub.ui->menu->transform(), commands);
  BuildSocial(canvas.transform(), hub.ui->menu->transform(), commands);

  // The busy indicator shown while the store talks to the platform.
  GameObject& service =
      UIKit::Box("Loader Service", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {160, 160});
  engine::Image& spinner = UIKit::Rect("Busy Indicator", service.transform(), {0.5f, 0.5f}, {0, 0},
                                       {120, 120}, UIKit::kAccent);
  spinner.sprite = Art::Icon(engine::SpriteShape::Ring, engine::Colors::white);
  // Only the ring is switched off. Its parent with the LoaderService stays active, so the service
  // is awake while nothing is shown.
  spinner.gameObject().SetActive(false);
  service.AddComponent<LoaderService>().loader = &spinner.gameObject();

  // The coin anchor in the world that the coin effect flies from (moved onto the counter).
  GameObject& coinWorld = GameObject::Create("Coin World Point");
  // The counterpart on the screen is coinPoint, set in BuildGamePlay.
  hub.ui->coinWorldPoint = &coinWorld.transform();
  BuildPageSwitcher(canvas, *hub.ui->menu, content, commands);
  BuildRatePrompt();
}
