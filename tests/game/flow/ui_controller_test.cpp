// The game scene's panels at start-up: the stored coin balance on the play-screen counter and the
// coin anchor placed on the counter.
#include "game/flow/ui_controller.h"

#include "game/economy/currency_displays.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace {

class UIControllerTest : public engine::testing::TestWorld {};

TEST_F(UIControllerTest, StartShowsTheStoredBalanceAndPlacesTheCoinAnchorOnTheCounter) {
  engine::Prefs::SetInt("VIRTUAL_CURRENCY", 1550);
  engine::Text* label = nullptr;
  engine::GameObject* anchor = nullptr;
  {
    engine::DeferredWake wake;
    auto& counter = engine::GameObject::Create("Coins");
    counter.transform().SetPosition({4, 7, 0});
    label = &counter.AddComponent<engine::Text>();
    counter.AddComponent<UIGamePlayCurrency>().currencyText = label;
    anchor = &engine::GameObject::Create("CoinWorldPoint");
    auto& ui = engine::GameObject::Create("UI").AddComponent<UIController>();
    ui.coinPoint = &counter.transform();
    ui.coinWorldPoint = &anchor->transform();
  }
  Step();
  EXPECT_EQ(label->text, "1.55K");
  EXPECT_EQ(anchor->transform().position(), engine::Vector3(4, 7, 0));
}

}  // namespace
