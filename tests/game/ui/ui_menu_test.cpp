// The menu's upgrade panel animations and the self-closing information panel.
#include "game/ui/ui_menu.h"

#include "game/ui/ui_game_info.h"
#include "platform/scene/animation.h"
#include "support/test_world.h"

namespace {

// Drives two panels through their public methods in a test world: one is told to play clips on an
// animation it is handed, the other to hide its own object. Both classes publish a static
// Instance, and the tests pin opposite rules for a second component: a later UIMenu takes the slot
// over, while the first UIGameInfo keeps it.
class UIMenuTest : public engine::testing::TestWorld {};

TEST_F(UIMenuTest, TheUpgradePanelPlaysItsShowAndHideClips) {
  engine::GameObject& panel = engine::GameObject::Create("UpgradePanel");
  engine::Animation& animation = panel.AddComponent<engine::Animation>();
  // With automatic play off, a clip found playing below can only have been started by the menu's
  // own calls.
  animation.playAutomatically = false;
  animation.AddClip(std::make_shared<engine::AnimationClip>("Show", 0.5f));
  animation.AddClip(std::make_shared<engine::AnimationClip>("Hide", 0.5f));
  UIMenu& menu = engine::GameObject::Create("Menu").AddComponent<UIMenu>();
  menu.upgradeMenuShowHide = &animation;
  EXPECT_EQ(UIMenu::Instance->get(), &menu);

  menu.ShowUpgradeMenu();
  EXPECT_TRUE(animation.IsPlaying("Show"));
  menu.HideUpgradeMenu();
  EXPECT_TRUE(animation.IsPlaying("Hide"));
  EXPECT_FALSE(animation.IsPlaying("Show"));

  UIMenu& later = engine::GameObject::Create("Menu2").AddComponent<UIMenu>();
  EXPECT_EQ(UIMenu::Instance->get(), &later);  // the latest menu replaces the earlier one
}

TEST_F(UIMenuTest, TheInfoPanelClosesItself) {
  engine::GameObject& panel = engine::GameObject::Create("Info");
  UIGameInfo& info = panel.AddComponent<UIGameInfo>();
  engine::GameObject::Create("Info2").AddComponent<UIGameInfo>();
  EXPECT_EQ(UIGameInfo::Instance->get(), &info);
  info.Hide();
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
