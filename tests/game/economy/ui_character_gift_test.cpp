// The character gift page: the picture slides in, the box opens after the picture has gone, and
// leaving selects the page's item.
#include "game/economy/ui_character_gift.h"

#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "platform/media/particle_system.h"
#include "tests/game/economy/gift_world.h"

namespace {

// Wires a gift page by hand and moves it through simulated time to check its state at chosen
// moments. The page object is created inactive and the constructor fills in its references, so
// activating it in a test starts a page that already has its parts. One test follows a tap through
// to the finished opening, checking that Back is refused until then. The other goes straight to
// Back and reads the stored selection before and after the product is owned.
class UICharacterGiftTest : public GiftWorld {
protected:
  engine::GameObject& pageObject = engine::GameObject::Create("Character Gift", nullptr, false);
  UICharacterGift& page = pageObject.AddComponent<UICharacterGift>();
  engine::GameObject& back = Child(pageObject, "Back");
  engine::GameObject& useCoin = Child(pageObject, "Use Coin");
  engine::GameObject& car = Child(pageObject, "Car");
  engine::GameObject& holder = Child(pageObject, "Holder");
  engine::GameObject& box = Child(holder, "Box");
  engine::ParticleSystem& particle =
      Child(pageObject, "Particle").AddComponent<engine::ParticleSystem>();

  UICharacterGiftTest() {
    page.UIBackButton = &back;
    page.UIUseCoinButton = &useCoin;
    page.UICar = &car;
    page.UIGiftBoxHolder = &holder;
    page.UIGiftBox = &box;
    page.particle = &particle;
    // Starting 600 to the side makes the slide measurable: x goes from 600 to 0 when the page
    // shows, then on to -850 after the tap.
    car.transform().SetLocalPosition({600, 0, 0});
  }
};

TEST_F(UICharacterGiftTest, TheBoxOpensAfterThePictureHasSlidAway) {
  pageObject.SetActive(true);
  EXPECT_FALSE(counters->activeSelf());
  RunFor(0.5);
  EXPECT_NEAR(car.transform().localPosition().x, 0.0f, 1e-3f);

  page.OpenGiftBox();
  EXPECT_FALSE(back.activeSelf());
  EXPECT_FALSE(useCoin.activeSelf());
  // The box has left its holder by now, so the holder's later growth to 1.5 does not scale the box
  // through its parent.
  EXPECT_EQ(box.transform().parent(), &pageObject.transform());
  page.Back();  // ignored while the box opens
  EXPECT_FALSE(buttonSound->isPlaying());
  EXPECT_FALSE(counters->activeSelf());

  RunFor(0.5);
  EXPECT_NEAR(car.transform().localPosition().x, -850.0f, 1e-3f);
  EXPECT_NEAR(holder.transform().localScale().x, 1.5f, 1e-3f);
  // Half a second after the tap the slide and the growth are done but the opening is not. The
  // flags are checked again at 1.5 seconds, so the finish has to fall between the two.
  EXPECT_FALSE(page.isFinished);
  RunFor(1.0);
  EXPECT_TRUE(page.isFinished);
  EXPECT_TRUE(page.isToClose);
  EXPECT_FALSE(box.activeSelf());
  EXPECT_TRUE(back.activeSelf());
  EXPECT_TRUE(particle.isPlaying());
  EXPECT_TRUE(celebrateSound->isPlaying());

  page.Back();
  EXPECT_TRUE(buttonSound->isPlaying());
  EXPECT_TRUE(counters->activeSelf());
}

TEST_F(UICharacterGiftTest, LeavingSelectsThePagesItemWhenItIsOwned) {
  engine::GameObject& shop = engine::GameObject::Create("Shop");
  shop.AddComponent<PurchaseManager>();
  // The object's name matters here: "character2" is both the product given below and the value
  // expected under the card's key.
  ItemInfo& card = engine::GameObject::Create("character2").AddComponent<ItemInfo>();
  card.key = "SelectedCharacter";
  page.info = &card;
  pageObject.SetActive(true);

  // The box was never opened in this test, so Back is refused only during an opening, not before
  // one.
  page.Back();  // not owned: selecting does nothing
  EXPECT_NE(engine::Prefs::GetString("SelectedCharacter"), "character2");
  StoreManager::GiveProduct("character2", 1);
  page.Back();
  EXPECT_EQ(engine::Prefs::GetString("SelectedCharacter"), "character2");
}

}  // namespace
