// The result screen the game controller switches on at the end of a level: the won or lost
// variant, the number of the level just played, its stars lit one by one, and the end-of-level
// actions (collect the coins, decline, watch a video), each ending in a reload of the game scene.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"
#include "platform/ui/fwd.h"

class UIGameOver final : public engine::Behaviour {
public:
  // Set at creation, replacing any earlier value.
  static inline engine::Static<engine::Ref<UIGameOver>> Instance;

  static constexpr int kLevelCoins = 100;

  engine::Ref<engine::GameObject> winLabel, winButton;    // shown only after a win
  engine::Ref<engine::GameObject> failLabel, failButton;  // shown only after a loss
  engine::Ref<engine::GameObject> noThanks;               // the decline button
  std::vector<engine::Ref<engine::GameObject>> stars;     // lit in order
  engine::Ref<engine::GameObject> coinGetEffect;
  engine::Ref<engine::Text> levelText;  // "LEVEL " + number
  int starNumber = 0;                   // stored stars of the level just played
  int collectedCoin = kLevelCoins;      // credited by OnCollectCoins; reset on every showing

  void Awake() override;
  // Each time the screen is switched on: variant, level number, stars, coins.
  void OnEnable() override;

  // Switches the coin effect on and plays the bonus sound.
  void Collect();
  // Credits collectedCoin coins, then reloads the game scene. Credits once per showing: a second
  // press while the reload is fading in adds nothing.
  void OnCollectCoins();
  // Reloads the game scene, then gives the ad service its chance of a full-screen ad.
  void NoThanks();
  // Asks for a video; the game scene reloads when the video has ended.
  void WatchAdAndRevive();
  // Lights stars[0 .. starNumber-1], 0.2 s of game time apart.
  engine::Routine ShowStars(int starNumber);
  // Hides the decline button for 3 s of game time.
  engine::Routine IE_ShowNoThanksButton();

private:
  bool coinsCollected_ = false;
};
