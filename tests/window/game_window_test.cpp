// The game in a real window (under a virtual X server): what a person sees on the menu, during a
// run and on the result screen, a click on Play that starts the run, the free gift opened, and a
// coin pack bought in the purchasing service's dialog.
#include "window/game_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/autopilot.h"
#include "app/session.h"
#include "game/flow/global_data.h"
#include "game/ui/ui_game_over.h"
#include "platform/core/core.h"
#include "platform/front/window.h"
#include "platform/input/input.h"
#include "platform/media/texture_2d.h"
#include "platform/services/purchasing.h"
#include "support/test_world.h"

namespace {

using engine::Color;

constexpr Color kPlayPink{0.98f, 0.42f, 0.62f, 1};
constexpr Color kSkin{0.96f, 0.80f, 0.69f, 1};

TEST_F(GameWindow, TheMenuShowsThePlayButtonInItsColour) {
  ASSERT_TRUE(window);
  auto shot = Shoot(20);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 720);
  ASSERT_EQ(shot->height(), 1280);
  // The Play button spans 140..580 x 85..215 (from the bottom); its middle is the button colour,
  // apart from the white caption.
  const int pink = Count(*shot, 160, 100, 560, 200, kPlayPink, 0.12f);
  EXPECT_GT(pink, 0.6 * (400 / 2) * (100 / 2));
  EXPECT_TRUE(Near(shot->GetPixel(200, 110), kPlayPink, 0.12f));
}

TEST_F(GameWindow, AClickOnPlayStartsTheRunAndTheRoadAndCharacterAreInView) {
  ASSERT_TRUE(window);
  Shoot(20);
  EXPECT_FALSE(GlobalData::isInGamePlay.get());
  auto shot = Shoot(120, [](int i) {
    if (i == 0) engine::Scripted().Press({360, 150});
    if (i == 1) engine::Scripted().Release({360, 150});
  });
  ASSERT_TRUE(shot);
  EXPECT_TRUE(GlobalData::isInGamePlay.get());
  // The character rides low in the middle of the view, on the road.
  EXPECT_GT(Count(*shot, 240, 100, 480, 500, kSkin, 0.12f), 50) << "no character in the middle";
  const Color road = shot->GetPixel(120, 300);
  EXPECT_GT(road.r, 0.75f);  // the pale road, not grass or sky
  EXPECT_GT(road.b, 0.75f);
}

TEST_F(GameWindow, TheResultScreenShowsItsPanel) {
  ASSERT_TRUE(window);
  Autopilot pilot(AutopilotPolicy::Perfect);
  // Play headless-fast until the result screen is up, then draw it.
  for (int i = 0; i < 60 * 60; ++i) {
    pilot.Step();
    session->Tick(1.0 / 60);
    UIGameOver* screen = UIGameOver::Instance->get();
    if (screen && screen->gameObject().activeInHierarchy()) break;
  }
  ASSERT_TRUE(GlobalData::isGameOver.get());
  auto shot = Shoot(20);
  ASSERT_TRUE(shot);
  // The white card in the middle and the green collect button on it (in its normal colour or
  // tinted darker while the autopilot's finger is on it).
  EXPECT_GT(Count(*shot, 80, 1000, 640, 1060, {0.97f, 0.97f, 0.97f, 1}, 0.06f), 500);
  int green = 0;
  for (int y = 420; y < 520; y += 2)
    for (int x = 160; x < 560; x += 2) {
      const Color p = shot->GetPixel(x, y);
      green += p.g - p.r > 0.25f && p.g - p.b > 0.1f;
    }
  EXPECT_GT(green, 3000);
}

TEST_F(GameWindow, ACoinPackIsConfirmedInThePurchaseDialogAndTheNewBalanceShows) {
  ASSERT_TRUE(window);
  engine::PurchasingService& purchasing = engine::PurchasingService::Current();
  purchasing.confirmWithPlayer = true;
  auto click = [](engine::Vector2 at) {
    return [at](int i) {
      if (i == 0) engine::Scripted().Press(at);
      if (i == 1) engine::Scripted().Release(at);
    };
  };
  Shoot(20);
  Shoot(30, click({420, 1220}));  // the "+" beside the menu's coins opens the coin offer
  auto dialog = Shoot(10, click({360, 780}));  // the 1000-coin pack
  ASSERT_TRUE(dialog);
  ASSERT_NE(purchasing.dialog(), nullptr);
  // The dialog's blue Buy button is drawn over everything (at 380..620 x 452..548).
  constexpr Color kBuyBlue{0.15f, 0.55f, 0.95f, 1};
  EXPECT_GT(Count(*dialog, 390, 460, 610, 540, kBuyBlue, 0.1f), 0.6 * (220 / 2) * (80 / 2));
  EXPECT_EQ(engine::Prefs::GetInt("VIRTUAL_CURRENCY"), 0);

  auto bought = Shoot(20, click({500, 500}));
  ASSERT_TRUE(bought);
  EXPECT_EQ(purchasing.dialog(), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("VIRTUAL_CURRENCY"), 1000);
  EXPECT_LT(Count(*bought, 390, 460, 610, 540, kBuyBlue, 0.1f), 20) << "the dialog is gone";
  EXPECT_TRUE(log.Contains("Currency ID : VIRTUAL_CURRENCY Balance : 1000"));
}

TEST_F(GameWindow, TheBackButtonsExitQuestionIsDrawnOverTheDimmedMenu) {
  ASSERT_TRUE(window);
  auto before = Shoot(40);
  ASSERT_TRUE(before);
  // The back button is at (205, 1210) from the bottom; the dialog has settled 0.6 s later.
  auto shot = Shoot(40, [](int i) {
    if (i == 0) engine::Scripted().Press({205, 1210});
    if (i == 1) engine::Scripted().Release({205, 1210});
  });
  ASSERT_TRUE(shot);
  // The light box spans 50..670 x 420..860, with YES (green) and NO (pink) side by side in it.
  EXPECT_GT(Count(*shot, 60, 800, 660, 850, {0.95f, 0.95f, 0.95f, 1}, 0.06f), 3000);
  EXPECT_GT(Count(*shot, 110, 470, 330, 550, {0.30f, 0.78f, 0.45f, 1}, 0.1f), 1500);
  EXPECT_GT(Count(*shot, 390, 470, 610, 550, kPlayPink, 0.1f), 1500);
  // Around it the menu is dimmed: the Play button's pink is much darker.
  const Color play = shot->GetPixel(200, 110);
  EXPECT_TRUE(Near(before->GetPixel(200, 110), kPlayPink, 0.12f));
  EXPECT_LT(play.r, 0.5f);
}

TEST_F(GameWindow, TheFreeGiftOpensOverTheDimmedMenuAndShowsItsCoins) {
  ASSERT_TRUE(window);
  // GIFT sits at (635, 410) from the bottom, the box in the middle of the screen.
  auto shot = Shoot(120, [](int i) {
    if (i == 0) engine::Scripted().Press({635, 410});
    if (i == 1) engine::Scripted().Release({635, 410});
    if (i == 30) engine::Scripted().Press({360, 640});
    if (i == 31) engine::Scripted().Release({360, 640});
  });
  ASSERT_TRUE(shot);
  // The gold "20" in place of the box, the dimmed Play button below.
  EXPECT_GT(Count(*shot, 260, 580, 460, 700, {1.0f, 0.8f, 0.2f, 1}, 0.12f), 300);
  EXPECT_LT(shot->GetPixel(170, 210).r, 0.5f);
}

}  // namespace

namespace {

TEST_F(GameWindow, TheShopButtonShowsBothListsOfCardsWithTheCentredOnesLarger) {
  ASSERT_TRUE(window);
  Shoot(20);
  // The shop button sits at the left of the menu, 140 px above its middle.
  auto shot = Shoot(60, [](int i) {
    if (i == 0) engine::Scripted().Press({95, 550});
    if (i == 1) engine::Scripted().Release({95, 550});
  });
  ASSERT_TRUE(shot);
  // Each list's centred card: the coloured icon of its first card (pink player, violet stick) in
  // the middle, drawn larger than the neighbour's icon to its right.
  const int player = Count(*shot, 290, 830, 430, 960, {0.98f, 0.42f, 0.62f, 1}, 0.1f);
  const int stick = Count(*shot, 290, 330, 430, 460, {0.55f, 0.40f, 0.90f, 1}, 0.1f);
  const int neighbour = Count(*shot, 510, 830, 630, 960, {0.36f, 0.62f, 0.98f, 1}, 0.1f);
  EXPECT_GT(player, 2500);
  EXPECT_GT(stick, 2500);
  EXPECT_GT(neighbour, 500);
  EXPECT_GT(player, neighbour * 3 / 2);
}

}  // namespace
