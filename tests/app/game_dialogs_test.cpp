// The dialogs and the loading screen of the real game scene, reached through its own buttons
// with the scripted pointer: the back button's exit question, the home button during a fade, the
// coin offers and the video offer.
#include <memory>
#include <string>

#include "app/session.h"
#include "game/economy/incentive_pop_up.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_video_offer.h"
#include "game/ui/navigation.h"
#include "game/ui/pop_up.h"
#include "game/ui/ui_button.h"
#include "platform/core/application.h"
#include "platform/input/input.h"
#include "platform/services/ad_network.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/session_world.h"

namespace {

class GameDialogs : public game_testing::SessionWorld {
protected:
  GameDialogs() {
    StartSession(3);
    engine::SceneManager::sceneLoaded().Add([this](engine::Scene&, engine::LoadSceneMode mode) {
      if (mode == engine::LoadSceneMode::Single) ++gameLoads;
    });
    Frames(60);  // the game scene is in
  }

  void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // A player's tap on the first active object of that name.
  void Tap(const std::string& name) {
    engine::GameObject* target = Find(name);
    ASSERT_NE(target, nullptr) << "no " << name << " on screen";
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector2 at = engine::RectTransform::Of(*target).ScreenRect().center();
    engine::Scripted().Press(at);
    Frames(1);
    engine::Scripted().Release(at);
    Frames(1);
  }

  static PopUp& popUp() { return *PopUp::Instance->get(); }
  static IncentivePopUp& reward() { return *IncentivePopUp::Instance->get(); }
  static bool On(const engine::Ref<engine::Canvas>& layer) {
    return layer->gameObject().activeSelf();
  }
  static int coins() { return StoreManager::GetBalance("VIRTUAL_CURRENCY"); }

  int gameLoads = 0;
};

TEST_F(GameDialogs, TheBackButtonAsksWhetherToExitAndOnlyYesQuits) {
  Tap("Back Button");
  EXPECT_TRUE(On(popUp().canvas));
  RunFor(0.3);
  ASSERT_TRUE(popUp().isOpen);
  EXPECT_EQ(popUp().detailsTextValue->text, "ARE YOU SURE YOU WANT TO EXIT??");
  Tap("Cancel");  // "NO"
  RunFor(0.5);
  EXPECT_FALSE(On(popUp().canvas));
  EXPECT_FALSE(engine::Application::quitRequested());

  Tap("Back Button");
  RunFor(0.3);
  Tap("Submit");  // "YES"
  RunFor(0.5);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(GameDialogs, TheHomeButtonPressedTwiceDuringTheFadeLoadsOnce) {
  ASSERT_NE(Navigation::Instance->get(), nullptr);
  // The commands object goes with each scene; the home button of the scene showing is pressed.
  auto home = [] { engine::FindObjectOfType<UIButton>()->Home(); };
  const int before = gameLoads;
  home();
  RunFor(0.3);
  home();
  RunFor(2.0);
  EXPECT_EQ(gameLoads, before + 1);
  // The loading screen came through the reload and has gone again.
  Navigation& nav = *Navigation::Instance->get();
  EXPECT_FALSE(nav.isLoading);
  EXPECT_FALSE(nav.canvas->gameObject().activeSelf());
  home();
  RunFor(2.0);
  EXPECT_EQ(gameLoads, before + 2);
}

TEST_F(GameDialogs, ThePlusButtonOpensTheCoinOffersAndTheirCrossClosesThem) {
  Tap("Coin Offers Button");
  RunFor(0.3);
  ASSERT_TRUE(reward().isOpen);
  EXPECT_TRUE(reward().coinPopUpBox->activeSelf());
  EXPECT_FALSE(reward().popUpBox->activeSelf());
  EXPECT_NE(Find("Coin Pack 5000"), nullptr);
  Tap("Close");
  RunFor(0.5);
  EXPECT_FALSE(reward().isOpen);
  EXPECT_FALSE(On(reward().canvas));
}

TEST_F(GameDialogs, TheVideoOfferCountsDownShowsSkipAndAWatchedVideoPaysFiftyCoins) {
  Tap("Free Coins Button");
  engine::GameObject& offerLayer = *Find("Video Offer Canvas");
  UIVideoOffer& offer = *offerLayer.GetComponent<UIVideoOffer>();
  ASSERT_TRUE(offerLayer.activeSelf());
  EXPECT_FALSE(offer.skipButton->activeSelf());
  RunFor(3.0);
  EXPECT_FALSE(offer.skipButton->activeSelf());
  EXPECT_NEAR(offer.fillImage->fillAmount, 1.0f - 3.0f * 0.125f, 0.01f);
  RunFor(0.3);
  EXPECT_TRUE(offer.skipButton->activeSelf());

  engine::AdNetwork::Current().videoFrames = 30;
  const int before = coins();
  Tap("Watch");
  EXPECT_FALSE(offerLayer.activeSelf());  // the video covers the game
  RunFor(0.4);
  EXPECT_EQ(coins(), before);  // the video is still playing
  RunFor(0.2);
  EXPECT_TRUE(log.Contains("ad_network: video watched"));
  EXPECT_EQ(coins(), before + 50);
  EXPECT_EQ(reward().detailsText->text, "50 COINS!");
  EXPECT_TRUE(On(reward().canvas));
}

}  // namespace
