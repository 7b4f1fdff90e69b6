// The game in a real window (under a virtual X server): what a person sees on the menu, during a
// run and on the result screen, a click on Play that starts the run, and a coin pack bought in
// the purchasing service's dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

class GameWindow : public ::testing::Test {
protected:
  GameWindow() {
    engine::ResetProcessStatics();
    SessionConfig config;
    config.dataFolder = data.path();
    config.seed = 5;
    session = std::make_unique<Session>(std::move(config));
    engine::WindowOptions options;
    options.visible = false;
    options.vsync = false;
    window = engine::Window::Open(options);
    engine::Scripted();
  }
  ~GameWindow() override {
    window.reset();
    session.reset();
    engine::ResetProcessStatics();
  }

  // Renders frames (each after the per-frame step) and returns the last one as the PNG decoded.
  std::shared_ptr<engine::Texture2D> Shoot(int frames, const std::function<void(int)>& step = {}) {
    const auto file = data.path() / "shot.png";
    const bool ok = engine::RenderFramesToPng(
        session->engine(), frames, file,
        [&](int i) {
          if (step) step(i);
          return true;
        },
        window.get());
    EXPECT_TRUE(ok);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::Texture2D::FromPNG(bytes);
  }

  static bool Near(const Color& a, const Color& b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
  }
  // How many pixels of the rectangle (bottom-left origin) are near the colour.
  static int Count(const engine::Texture2D& t, int x0, int y0, int x1, int y1, const Color& c,
                   float tolerance = 0.08f) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) n += Near(t.GetPixel(x, y), c, tolerance);
    return n;
  }

  engine::LogCapture log;
  engine::testing::TempFolder data;
  std::unique_ptr<Session> session;
  std::unique_ptr<engine::Window> window;
};

constexpr Color kPlayPink{0.98f, 0.42f, 0.62f, 1};
constexpr Color kSkin{0.96f, 0.80f, 0.69f, 1};

TEST_F(GameWindow, TheMenuShowsThePlayButtonInItsColour) {
  ASSERT_TRUE(window);
  auto shot = Shoot(20);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 720);
  ASSERT_EQ(shot->height(), 1280);
  // The Play button spans 150..570 x 190..330 (from the bottom); its middle is the button colour,
  // apart from the white caption.
  const int pink = Count(*shot, 160, 200, 560, 320, kPlayPink, 0.12f);
  EXPECT_GT(pink, 0.6 * (400 / 2) * (120 / 2));
  EXPECT_TRUE(Near(shot->GetPixel(170, 210), kPlayPink, 0.12f));
}

TEST_F(GameWindow, AClickOnPlayStartsTheRunAndTheRoadAndCharacterAreInView) {
  ASSERT_TRUE(window);
  Shoot(20);
  EXPECT_FALSE(GlobalData::isInGamePlay.get());
  auto shot = Shoot(120, [](int i) {
    if (i == 0) engine::Scripted().Press({360, 260});
    if (i == 1) engine::Scripted().Release({360, 260});
  });
  ASSERT_TRUE(shot);
  EXPECT_TRUE(GlobalData::isInGamePlay.get());
  // The character rides in the middle of the view, on the road.
  EXPECT_GT(Count(*shot, 240, 400, 480, 900, kSkin, 0.1f), 50) << "no character in the middle";
  const Color road = shot->GetPixel(360, 250);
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
  // The white card in the middle and the green collect button on it.
  EXPECT_GT(Count(*shot, 80, 1000, 640, 1060, {0.97f, 0.97f, 0.97f, 1}, 0.06f), 500);
  EXPECT_GT(Count(*shot, 160, 420, 560, 520, {0.30f, 0.78f, 0.45f, 1}, 0.1f), 3000);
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
  // The back button is at (205, 1220) from the bottom; the dialog has settled 0.6 s later.
  auto shot = Shoot(40, [](int i) {
    if (i == 0) engine::Scripted().Press({205, 1220});
    if (i == 1) engine::Scripted().Release({205, 1220});
  });
  ASSERT_TRUE(shot);
  // The light box spans 50..670 x 420..860, with YES (green) and NO (pink) side by side in it.
  EXPECT_GT(Count(*shot, 60, 800, 660, 850, {0.95f, 0.95f, 0.95f, 1}, 0.06f), 3000);
  EXPECT_GT(Count(*shot, 110, 470, 330, 550, {0.30f, 0.78f, 0.45f, 1}, 0.1f), 1500);
  EXPECT_GT(Count(*shot, 390, 470, 610, 550, kPlayPink, 0.1f), 1500);
  // Around it the menu is dimmed: the Play button's pink is much darker.
  const Color play = shot->GetPixel(170, 210);
  EXPECT_TRUE(Near(before->GetPixel(170, 210), kPlayPink, 0.12f));
  EXPECT_LT(play.r, 0.5f);
}

}  // namespace

namespace {

TEST_F(GameWindow, TheShopButtonShowsBothListsOfCardsWithTheCentredOnesLarger) {
  ASSERT_TRUE(window);
  Shoot(20);
  // The shop button sits at the left of the menu, 140 px above its middle.
  auto shot = Shoot(60, [](int i) {
    if (i == 0) engine::Scripted().Press({90, 780});
    if (i == 1) engine::Scripted().Release({90, 780});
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
