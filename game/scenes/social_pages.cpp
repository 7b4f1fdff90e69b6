// The social objects of the game scene. The permission wrapper is kept across reloads (it
// removes a later copy of itself), so only the first scene's one answers the plugin.
#include "game/scenes/social_pages.h"

#include <string>

#include "game/scenes/ui_kit.h"
#include "game/services/native_activity.h"
#include "game/services/social_service.h"
#include "game/ui/game_service_page.h"
#include "game/ui/ui_button.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::GameObject;

namespace {

constexpr engine::Color kQuiet{0.45f, 0.4f, 0.6f, 1.0f};
constexpr int kRows = 8;

GameServicePage& BuildPage(engine::Transform& canvas, const std::string& name,
                           const std::string& title, GameServicePage::Kind kind) {
  GameObject& panel = UIKit::Panel(name, canvas, false);
  UIKit::Rect("Shade", panel.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280},
              {0.1f, 0.05f, 0.15f, 0.55f});
  UIKit::Rect("Card", panel.transform(), {0.5f, 0.5f}, {0, 0}, {620, 900}, UIKit::kPanel);
  UIKit::Label("Title", panel.transform(), {0.5f, 0.5f}, {0, 370}, {560, 80}, title, 48,
               UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;
  auto& page = panel.AddComponent<GameServicePage>();
  page.kind = kind;
  for (int i = 0; i < kRows; ++i)
    page.rows.emplace_back(&UIKit::Label("Row " + std::to_string(i), panel.transform(),
                                         {0.5f, 0.5f}, {0, 260.0f - 70.0f * i}, {520, 60}, "", 34));
  page.emptyText = &UIKit::Label("Empty", panel.transform(), {0.5f, 0.5f}, {0, 100}, {520, 60},
                                 "NOTHING YET: PLAY A LEVEL!", 30);
  GameServicePage* self = &page;
  UIKit::Button("Back", panel.transform(), {0.5f, 0.5f}, {0, -360}, {300, 100}, "BACK", kQuiet,
                [self] { self->Close(); });
  return page;
}

}  // namespace

void BuildSocial(engine::Transform& canvas, engine::Transform& menu, UIButton& commands) {
  GameObject::Create("Native Activity").AddComponent<NativeActivity>();
  GameObject& services = GameObject::Create("Social");
  auto& social = services.AddComponent<SocialService>();
  social.leaderboardPage =
      &BuildPage(canvas, "Leaderboard", "LEADERBOARD", GameServicePage::Kind::Leaderboard);
  social.achievementsPage =
      &BuildPage(canvas, "Achievements", "ACHIEVEMENTS", GameServicePage::Kind::Achievements);

  // The menu's buttons go through the commands, which click, report and find the service.
  UIButton* buttons = &commands;
  // A column low on the left, clear of the level card above and of the runner in the middle.
  UIKit::Button("Leaderboard Button", menu, {0.0f, 0.5f}, {95, -180}, {160, 76}, "RANKS", kQuiet,
                [buttons] { buttons->Leaderboard(); });
  UIKit::Button("Achievements Button", menu, {0.0f, 0.5f}, {95, -270}, {160, 76}, "AWARDS", kQuiet,
                [buttons] { buttons->Achievements(); });
  UIKit::Button("Share Button", menu, {0.0f, 0.5f}, {95, -360}, {160, 76}, "SHARE", kQuiet,
                [buttons] { buttons->Share(); });
}
