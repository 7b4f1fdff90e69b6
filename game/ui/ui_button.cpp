// Button commands. The order of the steps inside each command is the order the player hears and
// sees them: the click first, then the report, then the work.
#include "game/ui/ui_button.h"

#include "game/economy/ad_service.h"
#include "game/economy/incentive_pop_up.h"
#include "game/economy/incentive_service.h"
#include "game/economy/rate_service.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_purchase.h"
#include "game/flow/constants.h"
#include "game/flow/controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/global_data.h"
#include "game/services/analytics_service.h"
#include "game/services/social_service.h"
#include "game/ui/messages.h"
#include "game/ui/navigation.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui.h"
#include "game/ui/ui_game_over.h"
#include "game/ui/ui_sound.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

// Turns button presses into calls on the game's services and keeps nothing between presses. The
// helpers look up the live instance anew on each call, and a press whose service is absent skips
// the work that needs it. Coins are credited through StoreManager::GiveProduct under the kCoins
// name, and the dialog that follows is only a notice. Game commands go through the Controller hub,
// scene changes through Navigation and page changes through UI.
const std::string kCoins(StoreManager::DEFAULT_VIRTUAL_CURENCY);

void ClickSound() {
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->button);
}

void Report(const std::string& eventName) {
  AnalyticsService::Report(eventName);
}

// A scene without the social service: the button does nothing but say so.
SocialService* Social(const char* command) {
  SocialService* social = SocialService::Instance->get();
  if (!social)
    engine::Log(std::string("UIButton: no social service; ") + command + " does nothing");
  return social;
}

// Null when there is no hub or the hub has no game controller, so callers test the result.
GameController* Game() {
  Controller* hub = Controller::self->get();
  return hub ? hub->gameController.get() : nullptr;
}

void ShowCoinMessage(const std::string& text) {
  // Callers credit the coins before this, so the callback has nothing to do and a missing dialog
  // costs only the message.
  if (IncentivePopUp* dialog = IncentivePopUp::Instance->get())
    dialog->Open("", text, Messages::ok, false, [](bool) {});
}

void SwitchOff(engine::GameObject* object) {
  if (object) object->SetActive(false);
}

}  // namespace

void UIButton::Play() {
  // The three guards come before the click, so a refused press makes no sound. UIGamePlay::Start
  // raises isInGamePlay, after which further presses end here.
  if (GlobalData::isInGamePlay) return;
  if (GlobalData::isGameOver) return;
  if (UIPurchase::Instance->get()) return;
  ClickSound();
  if (SoundManager* sound = SoundManager::Instance->get()) sound->HapticLight();
  if (GameController* game = Game()) game->DoPlay();
}

void UIButton::Replay() {
  if (GameController* game = Game()) game->DoReplay();
}

void UIButton::Revive() {
  if (GameController* game = Game()) game->DoRevive();
}

void UIButton::Home() {
  Navigation::Load(0, true, 0);
}

void UIButton::NextLevel() {
  Home();
}

void UIButton::Back() {
  if (Navigation* nav = Navigation::Instance->get()) nav->Back();
}

void UIButton::GoToStandScene() {
  Navigation::Load(2, true, 0);
}

void UIButton::GoToGameplayScene() {
  Navigation::Load(2, true, 0);
}

void UIButton::Purchase() {
  // The first true destroys the page being left, the second fades the loading panel in. Show
  // ignores the press while another switch is running.
  if (UI* ui = UI::Instance->get()) ui->Show(ui->purchaseTemplate, true, true);
}

void UIButton::PurchasePopUp() {
  if (IncentivePopUp* dialog = IncentivePopUp::Instance->get()) dialog->OpenCoinPopUp();
}

void UIButton::PurchaseCoin(int coins) {
  // The value only picks the product to buy, and no coins are credited here: 5000 asks for
  // COIN_PACK_5000, while 500 matches no case and buys nothing.
  switch (coins) {
    case 1000:
      StoreManager::Buy(COIN_PACK_1000);
      break;
    case 5000:
      StoreManager::Buy(COIN_PACK_5000);
      break;
    case 10000:
      StoreManager::Buy(COIN_PACK_10000);
      break;
    default:
      break;
  }
}

void UIButton::OnVideoRewarded(bool) {
  StoreManager::GiveProduct(kCoins, kVideoRewardCoins);
  ShowCoinMessage("50 COINS!");
}

void UIButton::WatchAd() {
  ClickSound();
  // The callback is a static method, so it does not depend on this button still existing when the
  // video ends.
  if (AdService* ads = AdService::Instance->get()) ads->ShowVideoAd(&UIButton::OnVideoRewarded);
  // Reported when the video is asked for, whatever comes of it.
  Report(UIGameOver::Instance->get() ? AnalyticsService::COIN_VIDEO_TAKEN_FROM_GAMEOVER
                                     : AnalyticsService::COIN_VIDEO_OFFERED_FROM_PURCHASE_PAGE);
}

void UIButton::GiveCoin() {
  StoreManager::GiveProduct(kCoins, kVideoRewardCoins);
  ShowCoinMessage("50 COINS!");
}

void UIButton::FreeGift() {
  Report(AnalyticsService::FREE_GIFT_TAKEN);
  StoreManager::GiveProduct(kCoins, kFreeGiftCoins);
  ShowCoinMessage("25 COINS!");
  // Both offer marks are written after the coins are given, even when no dialog is live to show
  // the message.
  IncentiveService::SaveCurrentTime(IncentiveService::DAILY_OFFER_TIME);
  IncentiveService::SetFlagToFirstTimeOffer();
}

void UIButton::GiveTestCurrency() {
  StoreManager::GiveProduct(kCoins, kTestCoins);
}

void UIButton::UnlockItem(bool) {
  Report(AnalyticsService::CHARACTER_UNLOCK_OFFER_TAKEN);
}

void UIButton::ToggleSound() {
  SoundManager* sound = SoundManager::Instance->get();
  // Without a manager the icon is left alone too, since only the callback below updates it.
  if (!sound) return;
  // PlaySound is silent while the switch is off, so only switching on clicks.
  sound->ToggleSound([](bool isSound) {
    ClickSound();
    UISound::UpdateSoundIcon(isSound);
  });
}

void UIButton::Like() {
  Report(AnalyticsService::FB_LIKE_CLICKED);
  ClickSound();
  engine::Application::OpenURL(CONSTANT::FB_PAGE);
}

void UIButton::Share() {
  Report(AnalyticsService::SHARE_BUTTON_CLICKED);
  ClickSound();
  if (SocialService* social = Social("Share")) social->Share(true);
}

void UIButton::Rate() {
  Report(AnalyticsService::RATE_CLICKED);
  ClickSound();
  RateService::SetFlagToRate();
  RateService::RateAction();
}

void UIButton::Leaderboard() {
  ClickSound();
  // ShowLeaderBoard is called on the class, so the lookup serves only as a test that logs the
  // command when no service is live.
  if (Social("Leaderboard")) SocialService::ShowLeaderBoard();
}

void UIButton::Achievements() {
  ClickSound();
  if (Social("Achievements")) SocialService::ShowAchievement();
}

void UIButton::OpenShop() {
  ClickSound();
}
void UIButton::CloseShop() {
  ClickSound();
}
void UIButton::Settings() {
  ClickSound();
}
void UIButton::More() {
  ClickSound();
}
void UIButton::Rank() {
  ClickSound();
}
void UIButton::OpenFreeGiftPanel() {
  ClickSound();
}
void UIButton::OpenCharacterGiftPanel() {
  ClickSound();
}
void UIButton::PlayButtonSound() {
  ClickSound();
}

// A null object is ignored, so a button bound without one does nothing.
void UIButton::DeactiveButton(engine::GameObject* object) {
  SwitchOff(object);
}

void UIButton::DisableButton(engine::GameObject* object) {
  SwitchOff(object);
}
