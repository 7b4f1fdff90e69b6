// The social service against the game-service and plugin stand-ins: sign-in and its stored flag,
// the network notice, achievements by score, the share flow's three permission answers, and the
// records kept across runs.
#include "game/services/social_service.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/native_activity.h"
#include "game/ui/game_service_page.h"
#include "game/ui/score_manager.h"
#include "platform/core/prefs.h"
#include "platform/input/screen.h"
#include "platform/media/texture_2d.h"
#include "platform/services/game_service.h"
#include "platform/services/permission_plugin.h"
#include "platform/services/share_plugin.h"
#include "platform/ui/text.h"
#include "tests/game/ui/dialog_world.h"

using engine::GameService;
using engine::PermissionPlugin;

namespace {

class SocialServiceTest : public DialogWorld {
protected:
  SocialServiceTest() { Build(); }
  void Build() {
    engine::DeferredWake wake;
    engine::GameObject::Create("Permissions").AddComponent<NativeActivity>();
    social = &engine::GameObject::Create("Social").AddComponent<SocialService>();
  }
  // The flag is inverted: 0 means signed in and 1 signed out. The default of -1 keeps a flag that
  // was never written apart from both.
  static int Flag() { return engine::Prefs::GetInt(SocialService::IS_LOGGED_IN, -1); }
  static int Count(const std::string& call) {
    int n = 0;
    // Compares the whole recorded text, arguments included, so "ReportScore" alone would not match
    // a call that carries a board and a value.
    for (const std::string& c : GameService::Current().calls()) n += c == call;
    return n;
  }
  std::vector<std::filesystem::path> Shares() const {
    std::vector<std::filesystem::path> files;
    // The folder may not exist before the first share, and iterating over a missing one would
    // throw. Only PNG files are counted, because a share also writes a text file beside its
    // picture.
    if (std::filesystem::exists(dataFolder() / "shares"))
      for (auto& e : std::filesystem::directory_iterator(dataFolder() / "shares"))
        if (e.path().extension() == ".png") files.push_back(e.path());
    return files;
  }

  SocialService* social = nullptr;
};

TEST_F(SocialServiceTest, AFreshInstallSignsInAtStartAndSubmitsTheBestScore) {
  // Stored before the first frame, so the score is already there when the start-up sign-in
  // succeeds and submits it.
  engine::Prefs::SetInt(ScoreManager::BEST_SCORE_KEY, 120);
  Step();
  EXPECT_EQ(Count("Authenticate"), 1);
  EXPECT_FALSE(GameService::Current().isAuthenticated());  // answered in a later frame
  Step(3);
  EXPECT_TRUE(GameService::Current().isAuthenticated());
  EXPECT_EQ(Flag(), 0);
  EXPECT_EQ(Count("ReportScore hangerline_best_outfits 120"), 1);
}

TEST_F(SocialServiceTest, OfflineLeaderboardShowsTheNetworkNoticeWithOneOkAndStoresSignedOut) {
  GameService::Current().signInSucceeds = false;
  social->isEnabled = false;  // no start-up attempt: the request's own is the only one
  Step();
  // Nobody is signed in, so the request first tries to sign in. That fails, and the leaderboard is
  // never opened.
  SocialService::ShowLeaderBoard();
  RunFor(0.5);
  EXPECT_EQ(Count("Authenticate"), 1);
  EXPECT_EQ(Count("ShowLeaderboard"), 0);
  EXPECT_EQ(Flag(), 1);
  EXPECT_TRUE(On(popUp().canvas));
  EXPECT_EQ(popUp().detailsTextValue->text, "THERE WAS A PROBLEM CONNECTING TO NETWORK!");
  EXPECT_EQ(popUp().titleTextValue->text, "");
  // The single button is the cancel button relabelled "OK"; the submit button is hidden.
  EXPECT_FALSE(popUp().submit->activeSelf());
  EXPECT_TRUE(popUp().cancel->activeSelf());
  EXPECT_EQ(popUp().cancelTextValue->text, "OK");

  // Signed out, later starts do not try again.
  social->isEnabled = true;
  // The stored flag of 1 stops this check before it reaches the service, so the count stays at the
  // one attempt made above.
  SocialService::CheckLogin();
  Step(3);
  EXPECT_EQ(Count("Authenticate"), 1);
}

TEST_F(SocialServiceTest, AchievementsUnlockOnlyAtTheirExactScoreAndShowOnThePage) {
  Step(4);  // signed in at start
  ASSERT_TRUE(GameService::Current().isAuthenticated());
  // 74 is one short and unlocks nothing; 75 matches and reports full progress, 100.
  ScoreManager::score = 74;
  SocialService::UnlockAchievement();
  EXPECT_TRUE(GameService::Current().Achievements().empty());
  ScoreManager::score = 75;
  SocialService::UnlockAchievement();
  EXPECT_EQ(Count("ReportProgress hangerline_score_75 100"), 1);
  ASSERT_EQ(GameService::Current().Achievements().size(), 1u);
  EXPECT_EQ(GameService::Current().Achievements()[0].id, "hangerline_score_75");

  // The page of the game draws the record.
  engine::GameObject& pageObject = engine::GameObject::Create("Achievements", nullptr, false);
  auto& page = pageObject.AddComponent<GameServicePage>();
  page.kind = GameServicePage::Kind::Achievements;
  // Two rows for one achievement: the first shows the record and the second must end up with empty
  // text.
  page.rows = {
      &engine::GameObject::Create("Row 0", &pageObject.transform()).AddComponent<engine::Text>(),
      &engine::GameObject::Create("Row 1", &pageObject.transform()).AddComponent<engine::Text>()};
  social->achievementsPage = &page;
  SocialService::ShowAchievement();
  EXPECT_TRUE(pageObject.activeSelf());
  EXPECT_EQ(page.rows[0]->text, "SCORE 75  100%");
  EXPECT_EQ(page.rows[1]->text, "");
}

TEST_F(SocialServiceTest, ScoresAndProgressOutliveTheRunButNotWhileSignedOut) {
  SocialService::SetScore(300);  // not signed in yet: skipped
  Step(4);
  SocialService::SetScore(250);
  // Lower than the 250 before it, so it doesn't replace the record. After the restart one score
  // remains, 250, which also shows that the 300 sent before sign-in was not kept for later.
  SocialService::SetScore(90);
  SocialService::UnlockAchievement("hangerline_score_5");
  Restart();
  ASSERT_EQ(GameService::Current().Scores().size(), 1u);
  EXPECT_EQ(GameService::Current().Scores()[0].value, 250);
  EXPECT_EQ(GameService::Current().Achievements().size(), 1u);
  EXPECT_EQ(engine::Prefs::GetInt(SocialService::IS_LOGGED_IN, -1), 0);  // preferences intact
}

TEST_F(SocialServiceTest, TheShareFlowFollowsEachPermissionAnswer) {
  auto& permissions = PermissionPlugin::Current();
  // Without an up-front grant, Share() has to ask, and requestAnswer decides the reply.
  permissions.grantedUpFront = false;
  Step();

  struct Case {
    PermissionPlugin::Answer answer;
    bool notice;
  };
  std::size_t shares = 0;
  // Only a first denial brings up the notice. A permanent denial shares straight away, just as a
  // grant does, so every pass ends with exactly one more picture.
  for (const Case c : {Case{PermissionPlugin::Answer::DeniedOnce, true},
                       Case{PermissionPlugin::Answer::DeniedForever, false},
                       Case{PermissionPlugin::Answer::Granted, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    permissions.requestAnswer = c.answer;
    social->Share(true);
    // Checked before any frame passes: the request goes out inside Share() itself, while its
    // answer needs the steps below.
    EXPECT_EQ(permissions.calls().back(),
              "requestPermission android.permission.WRITE_EXTERNAL_STORAGE");
    Step(3);
    EXPECT_EQ(On(popUp().canvas), c.notice);
    if (c.notice) {
      EXPECT_EQ(popUp().detailsTextValue->text,
                "TO SHARE SCREENSHOT WE NEED READ AND WRITE PERMISSION!");
      EXPECT_EQ(popUp().submitTextValue->text, "ACCEPT");
      EXPECT_EQ(popUp().cancelTextValue->text, "SHARE ANYWAY");
      EXPECT_EQ(Shares().size(), shares);  // nothing shared until the player chooses
      RunFor(0.5);
      popUp().Cancel();  // share anyway
      RunFor(0.6);
    }
    ++shares;
    EXPECT_EQ(Shares().size(), shares);
    // Moves the clock on, so no two passes share at the same second.
    now.second += 1;
  }

  // What was shared: the screen as a PNG, and the invitation texts beside it.
  const auto picture = Shares().front();
  std::ifstream png(picture, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), {});
  // The 1 by 1 size is only a start: loading the PNG resizes the texture to the picture, whose
  // width must equal the screen's.
  engine::Texture2D decoded(1, 1);
  EXPECT_TRUE(decoded.LoadImage(bytes));
  EXPECT_EQ(decoded.width(), engine::Screen::width());
  std::ifstream texts(std::filesystem::path(picture).replace_extension(".txt"));
  std::stringstream all;
  all << texts.rdbuf();
  EXPECT_EQ(all.str(), "#BrindlowGame\nHey!! Download this awesome game now!! #BrindlowGame\n");
  EXPECT_TRUE(
      log().ContainsSubstring("NativeShare: shared to " + (dataFolder() / "shares").string()));
}

TEST_F(SocialServiceTest, AGrantedPermissionSharesAtOnceAndANoticeCanAskAgain) {
  Step();
  social->Share(true);  // the desktop grants up front
  Step(2);
  EXPECT_EQ(Shares().size(), 1u);
  // The last call is the query and not a request, so the player was never asked.
  EXPECT_EQ(PermissionPlugin::Current().calls().back(),
            "hasPermission android.permission.WRITE_EXTERNAL_STORAGE");

  auto& permissions = PermissionPlugin::Current();
  permissions.grantedUpFront = false;
  permissions.requestAnswer = PermissionPlugin::Answer::DeniedOnce;
  social->Share(true);
  Step(3);
  RunFor(0.5);
  // Set after the denial has been handled and before the notice is accepted, so that only the
  // second request is granted.
  permissions.requestAnswer = PermissionPlugin::Answer::Granted;
  popUp().Submit();  // accept: asked again, and granted this time
  RunFor(0.6);
  // One request comes from the second Share() and one from accepting the notice; the first Share()
  // made none.
  EXPECT_EQ(std::count(permissions.calls().begin(), permissions.calls().end(),
                       "requestPermission android.permission.WRITE_EXTERNAL_STORAGE"),
            2);
  // One picture from the share at the top and one after the accepted notice. The denied request
  // added none.
  EXPECT_EQ(Shares().size(), 2u);
}

TEST_F(SocialServiceTest, ADuplicatePermissionObjectRemovesItself) {
  Step();
  // The Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::GameObject> second = &engine::GameObject::Create("Another");
  second->AddComponent<NativeActivity>();
  Step();
  EXPECT_FALSE(second);
  // The fixture created this object as "Permissions", so the component has renamed it. The first
  // instance stays published after the duplicate is gone.
  EXPECT_EQ(NativeActivity::Instance->get()->gameObject().name, "NativeActivity");
  EXPECT_EQ(NativeActivity::PermissionString(NativeActivity::AndroidPermission::CAMERA),
            "android.permission.CAMERA");
}

}  // namespace
