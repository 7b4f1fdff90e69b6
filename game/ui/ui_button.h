// The commands the on-screen buttons are bound to. Each plays the button sound where the button
// clicks, reports its analytics event, and hands the work to the service that owns it; the
// component keeps no state.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/fwd.h"

class UIButton final : public engine::Component {
public:
  static constexpr int kVideoRewardCoins = 50;
  static constexpr int kFreeGiftCoins = 25;
  static constexpr int kTestCoins = 1000;
  static inline const std::string COIN_PACK_1000 = "com.brindlow.gate.rush.coin_pack_1000";
  static inline const std::string COIN_PACK_5000 = "com.brindlow.gate.rush.coin_pack_5000";
  static inline const std::string COIN_PACK_10000 = "com.brindlow.gate.rush.coin_pack_10000";

  // Starts the play, unless one runs, the game is over or a shop page exists.
  void Play();
  void Replay();
  void Revive();
  void Home();
  void NextLevel();
  void Back();
  void GoToStandScene();
  void GoToGameplayScene();
  // Opens the shop page in place of the current page.
  void Purchase();
  // Opens the coin offers of the reward dialog.
  void PurchasePopUp();
  // Buys the coin pack of 1000, 5000 or 10000 coins; any other value does nothing.
  void PurchaseCoin(int coins);
  // Asks for a rewarded video (50 coins and a message when it has been watched).
  void WatchAd();
  // 50 coins and the "50 COINS!" message.
  void GiveCoin();
  // 25 coins and the "25 COINS!" message; the daily and first-time offers count as taken.
  void FreeGift();
  void GiveTestCurrency();
  void UnlockItem(bool isBall);
  // Flips the sound switch; the click is heard only when sound has just come on.
  void ToggleSound();
  // Opens the studio's page on the social network.
  void Like();
  // Shares a screenshot, asking for the storage permission first.
  void Share();
  // Marks the game rated and opens its store page.
  void Rate();
  void Leaderboard();
  void Achievements();

  // Sound only; the panels they open or close are scene bindings.
  void OpenShop();
  void CloseShop();
  void Settings();
  void More();
  void Rank();
  void OpenFreeGiftPanel();
  void OpenCharacterGiftPanel();
  void PlayButtonSound();

  // Switch the given object off.
  void DeactiveButton(engine::GameObject* object);
  void DisableButton(engine::GameObject* object);

  // Bound to buttons that do nothing.
  void Skip() {}
  void ShowHome() {}
  void CloseSettingsButton() {}

  // What a watched video pays out: 50 coins and the "50 COINS!" message.
  static void OnVideoRewarded(bool);
};
