// The free gift of the real game scene, reached through the menu's button with the scripted
// pointer: offered on a fresh install, paid once however often the box is tapped, and offered
// again six hours after it was taken.
#include <memory>
#include <string>

#include "app/session.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_free_gift.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/session_world.h"

namespace {

class GameGift : public game_testing::SessionWorld {
protected:
  GameGift() { Open(); }
  ~GameGift() override { session.reset(); }  // while the clock it reads is still there

  // A fresh start of the game on the same data folder, at the clock's time.
  void Open() {
    SessionConfig config;
    config.localClock = [this] { return now; };
    StartSession(5, std::move(config));
    Frames(60);
  }
  bool Shown(const std::string& name) {
    engine::GameObject* go = Find(name);
    return go && go->activeInHierarchy();
  }
  void Tap(const std::string& name) {
    engine::GameObject* target = Find(name);
    ASSERT_TRUE(target && target->activeInHierarchy()) << "no " << name << " on screen";
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector2 at = engine::RectTransform::Of(*target).ScreenRect().center();
    engine::Scripted().Press(at);
    Frames(1);
    engine::Scripted().Release(at);
    Frames(1);
  }
  static int coins() { return StoreManager::GetBalance("VIRTUAL_CURRENCY"); }

  engine::DateTime now{2026, 12, 31, 20, 0, 0};
};

TEST_F(GameGift, TheMenuOffersAGiftThatPaysOnceAndReturnsSixHoursLater) {
  ASSERT_TRUE(Shown("Free Gift Button"));
  Tap("Free Gift Button");
  Frames(30);  // the box has dropped in
  ASSERT_TRUE(Shown("Free Gift"));
  Tap("Gift Box");
  Tap("Gift Box");  // a second tap during the opening
  EXPECT_FALSE(Shown("Gift Back Button"));
  Frames(75);
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(Find("Gift Value")->GetComponent<engine::Text>()->text, "20");
  Tap("Gift Back Button");
  EXPECT_FALSE(Shown("Free Gift"));
  EXPECT_FALSE(Shown("Free Gift Button"));
  Frames(120);
  EXPECT_EQ(coins(), 20);

  now = now.AddSeconds(5 * 3600 + 59 * 60);  // past midnight, into the new year
  Open();
  EXPECT_FALSE(Shown("Free Gift Button"));
  now = now.AddSeconds(60);
  Open();
  EXPECT_TRUE(Shown("Free Gift Button"));
}

TEST_F(GameGift, LeavingWithoutTappingKeepsTheOffer) {
  Tap("Free Gift Button");
  Frames(30);
  Tap("Gift Back Button");
  EXPECT_FALSE(Shown("Free Gift"));
  EXPECT_TRUE(Shown("Free Gift Button"));
  EXPECT_EQ(coins(), 0);
}

}  // namespace
