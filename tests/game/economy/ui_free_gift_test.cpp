// The free gift page: the box drops in, a tap opens it a second later and pays one gift.
#include "game/economy/ui_free_gift.h"

#include "platform/media/particle_system.h"
#include "platform/ui/text.h"
#include "tests/game/economy/gift_world.h"

namespace {

// Drives a hand-wired gift page through showing, tapping, paying and leaving, and measures each
// gift as a difference in the coin count. The page object starts inactive so that its references
// are set before Show activates it. Activation resets the page for a new gift, a tap starts the
// delayed payout, and deactivation ends the showing. Simulated time is advanced to just before and
// just after the moments that matter.
class UIFreeGiftTest : public GiftWorld {
protected:
  engine::GameObject& pageObject = engine::GameObject::Create("Free Gift", nullptr, false);
  UIFreeGift& page = pageObject.AddComponent<UIFreeGift>();
  engine::GameObject& back = Child(pageObject, "Back");
  engine::GameObject& tutorial = Child(pageObject, "Tutorial");
  engine::GameObject& holder = Child(pageObject, "Holder");
  engine::GameObject& box = Child(holder, "Box");
  engine::Text& value = Child(pageObject, "Value").AddComponent<engine::Text>();
  engine::ParticleSystem& burst = Child(pageObject, "Coins").AddComponent<engine::ParticleSystem>();

  UIFreeGiftTest() {
    page.backButton = &back;
    page.tutorial = &tutorial;
    page.UIGiftBoxHolder = &holder;
    page.UIGiftBox = &box;
    page.UIGiftValue = &value;
    page.coinParticleSystem = &burst;
  }

  void Show() { pageObject.SetActive(true); }
};

TEST_F(UIFreeGiftTest, TheBoxDropsInAndTheCountersHideWhileThePageShows) {
  Show();
  EXPECT_EQ(UIFreeGift::Instance->get(), &page);
  EXPECT_FALSE(counters->activeSelf());
  EXPECT_FALSE(value.gameObject().activeSelf());
  // The start height is compared exactly because no time has passed yet; the values after the drop
  // come from an animation and need a tolerance.
  EXPECT_EQ(holder.transform().localPosition().y, 530.0f);
  RunFor(0.5);
  EXPECT_NEAR(holder.transform().localPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(holder.transform().localScale().y, 1.0f, 1e-3f);

  // Hiding the object is enough to clear the shared instance and bring the counters back, without
  // going through Back.
  pageObject.SetActive(false);
  EXPECT_EQ(UIFreeGift::Instance->get(), nullptr);
  EXPECT_TRUE(counters->activeSelf());
}

TEST_F(UIFreeGiftTest, ATapStampsAtOnceAndPaysTwentyASecondLaterEvenWhenTappedTwice) {
  // A fixed clock makes the stamp predictable. Its parts are written without padding, so March
  // gives "3" and zero seconds give "0".
  now = {2026, 3, 7, 9, 5, 0};
  Show();
  RunFor(0.5);
  const int before = coins();
  page.OpenGiftBox();
  EXPECT_EQ(engine::Prefs::GetString("DAILY_OFFER_TIME"), "2026_3_7_9_5_0");
  EXPECT_EQ(engine::Prefs::GetInt("FIRST_TIME_OFFER"), 1);
  EXPECT_FALSE(back.activeSelf());
  EXPECT_FALSE(tutorial.activeSelf());
  // If this second tap started its own payout, the total below would be 40 instead of 20.
  page.OpenGiftBox();  // during the opening second
  page.Back();         // cannot leave yet: no click
  EXPECT_FALSE(buttonSound->isPlaying());
  // The waits of 0.9 and then 0.2 seconds bracket the delay: nothing is paid at 0.9 and the gift
  // is there at 1.1.
  RunFor(0.9);
  EXPECT_EQ(coins(), before);

  RunFor(0.2);
  EXPECT_EQ(coins(), before + 20);
  EXPECT_EQ(value.text, "20");
  EXPECT_TRUE(value.gameObject().activeSelf());
  EXPECT_FALSE(box.activeSelf());
  EXPECT_TRUE(back.activeSelf());
  EXPECT_TRUE(burst.isPlaying());
  EXPECT_TRUE(celebrateSound->isPlaying());

  page.OpenGiftBox();  // this showing has had its gift
  // Waiting longer than the opening delay gives a wrongly accepted tap time to pay and be noticed.
  RunFor(1.5);
  EXPECT_EQ(coins(), before + 20);
  page.Back();
  EXPECT_TRUE(buttonSound->isPlaying());
}

TEST_F(UIFreeGiftTest, EachShowingPaysOnceAndAShowingCutShortLeavesNoStuckPage) {
  Show();
  // The tap comes without waiting for the box to land, so opening must also work during the drop.
  page.OpenGiftBox();
  RunFor(0.5);
  pageObject.SetActive(false);  // left during the opening: no gift, but not stuck next time
  // Counted after the page closed, so a payout surviving from the interrupted opening would add to
  // the next gift and give 40 instead of 20.
  const int before = coins();
  Show();
  // The opening hides both of these, so a new showing has to bring them back itself.
  EXPECT_TRUE(back.activeSelf());
  EXPECT_TRUE(box.activeSelf());
  page.OpenGiftBox();
  RunFor(1.2);
  EXPECT_EQ(coins(), before + 20);
  pageObject.SetActive(false);
  Show();
  page.OpenGiftBox();
  RunFor(1.2);
  EXPECT_EQ(coins(), before + 40);
}

TEST_F(UIFreeGiftTest, TheGiftIsOneOfTheValuesAndAnEmptyListGivesNothing) {
  page.giftvalues = {5, 50};
  for (int i = 0; i < 10; ++i) {
    const int before = coins();
    // Called directly on a page that was never shown: choosing, paying and writing the label need
    // no opening. The choice is random, so each round only requires 5 or 50 and a label that
    // agrees with the coins added.
    page.GetRandomGiftValue();
    const int got = coins() - before;
    EXPECT_TRUE(got == 5 || got == 50) << got;
    EXPECT_EQ(value.text, std::to_string(got));
  }
  page.giftvalues.clear();
  const int before = coins();
  page.GetRandomGiftValue();
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(log().ContainsSubstring("UIFreeGift: no gift values"));
}

}  // namespace
