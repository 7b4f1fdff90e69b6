// The social service. Every answer of the game service and of the plugins arrives in a later
// frame on the main thread, so each flow is a chain of callbacks.
#include "game/services/social_service.h"

#include <memory>

#include "game/flow/constants.h"
#include "game/services/native_activity.h"
#include "game/services/share_api.h"
#include "game/ui/game_service_page.h"
#include "game/ui/pop_up.h"
#include "game/ui/score_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/prefs.h"
#include "platform/media/screen_capture.h"
#include "platform/media/texture_2d.h"
#include "platform/services/game_service.h"

namespace {
using Permission = NativeActivity::AndroidPermission;
}  // namespace

// A later instance leaves Instance alone while the first is alive, and is not destroyed.
void SocialService::Awake() {
  if (!Instance->get()) Instance = engine::Ref<SocialService>(this);
}

void SocialService::Start() {
  // On a first run the flag is absent and counts as signed in, so sign-in is tried without the
  // player asking.
  if (isEnabled) CheckLogin();
  // The handlers ignore the permission string, so every answer raised is taken as the answer to a
  // share request.
  NativeActivity::OnPermissionGranted->Add(this, &SocialService::OnGranted);
  NativeActivity::OnPermissionDeniedOnce->Add(this, &SocialService::OnDeniedOnce);
  NativeActivity::OnPermissionDeniedForever->Add(this, &SocialService::OnDeniedForever);
}

bool SocialService::Authenticated() {
  return engine::GameService::Current().isAuthenticated();
}

void SocialService::Login(std::function<void(bool)> success) {
  // When already signed in, the callback runs before Login returns, and neither the flag nor the
  // score is touched.
  if (Authenticated()) {
    if (success) success(true);
    return;
  }
  engine::GameService::Current().Authenticate([success = std::move(success)](bool ok) {
    // A failed sign-in stores 1, so CheckLogin stays quiet at later starts until a Login succeeds.
    // After a success the best score is sent, which covers scores SetScore dropped while signed
    // out.
    SetLoginStatus(ok);
    if (success) success(ok);
    if (ok) SetScore(ScoreManager::GetBestScore());
  });
}

void SocialService::CheckLogin() {
  if (IsAlreadyLoggedIn()) Login([](bool) {});
}

void SocialService::LogOut() {
  // Changes only the stored flag, which stops the automatic sign-in at the next start; the game
  // service itself is not told.
  SetLoginStatus(false);
}

bool SocialService::IsAlreadyLoggedIn() {
  return engine::Prefs::GetInt(IS_LOGGED_IN, 0) == 0;
}

void SocialService::SetLoginStatus(bool loggedIn) {
  engine::Prefs::SetInt(IS_LOGGED_IN, loggedIn ? 0 : 1);
}

void SocialService::SetScore(int score) {
  SocialService* self = Instance->get();
  if (!self || !self->isEnabled || !Authenticated()) return;
  engine::GameService::Current().ReportScore(CONSTANT::LEADERBOARD_ID, score);
}

void SocialService::ShowScreen(bool leaderboard) {
  engine::GameService::Current().ShowScreen(leaderboard
                                                ? engine::GameService::Screen::Leaderboard
                                                : engine::GameService::Screen::Achievements);
  // The page is optional: without an instance or an assigned page, only the service's own call is
  // made.
  if (SocialService* self = Instance->get())
    if (GameServicePage* page =
            (leaderboard ? self->leaderboardPage : self->achievementsPage).get())
      page->Open();
}

void SocialService::ShowLeaderBoard() {
  if (Authenticated()) {
    ShowScreen(true);
    return;
  }
  Login([](bool ok) {
    if (ok) {
      ShowScreen(true);
    } else if (PopUp* popUp = PopUp::Instance->get()) {
      popUp->Open(
          "", NETWORK_PROBLEM, "", "OK", false, [](bool) {}, [](bool) {});
    }
  });
}

void SocialService::ShowAchievement() {
  if (Authenticated()) {
    ShowScreen(false);
    return;
  }
  Login([](bool ok) {
    if (ok) {
      ShowScreen(false);
    } else if (PopUp* popUp = PopUp::Instance->get()) {
      popUp->Open(
          "", NETWORK_PROBLEM, "", "OK", false, [](bool) {}, [](bool) {});
    }
  });
}

void SocialService::UnlockAchievement() {
  SocialService* self = Instance->get();
  if (!self) return;
  // Looks for an exact key: a score of 50 finds an id, 51 finds none, so the call has to come
  // while the score stands on the threshold.
  const auto it = self->ACHIEVEMENT_IDS.find(ScoreManager::score.get());
  if (it != self->ACHIEVEMENT_IDS.end()) UnlockAchievement(it->second);
}

void SocialService::UnlockAchievement(const std::string& id) {
  // Progress is a percentage, so 100.0 completes the achievement at once. Signed out, the unlock
  // is dropped, not queued.
  if (Authenticated()) engine::GameService::Current().ReportProgress(id, 100.0);
}

void SocialService::Share(bool requestPermission) {
  NativeActivity* activity = NativeActivity::Instance->get();
  if (!requestPermission || !activity ||
      activity->IsPermitted(Permission::WRITE_EXTERNAL_STORAGE)) {
    StartCoroutine(Sharing(SHARE_TITLE, SHARE_MESSAGE));
    return;
  }
  // Nothing is shared yet; the flow resumes in whichever of the three handlers receives the
  // answer.
  activity->RequestPremission(Permission::WRITE_EXTERNAL_STORAGE);
}

void SocialService::Share(const std::string& title, const std::string& message) {
  StartCoroutine(Sharing(title, message));
}

// The strings are taken by value because the routine outlives the caller's arguments once it
// waits.
engine::Routine SocialService::Sharing(std::string title, std::string message) {
  // Waiting for the end of the frame lets drawing finish before the pixels are read.
  co_await engine::WaitForEndOfFrame{};
  const int width = engine::ScreenCapture::width();
  const int height = engine::ScreenCapture::height();
  engine::Texture2D image(width, height, engine::TextureFormat::RGB24, false);
  image.ReadPixels({0, 0, width, height}, 0, 0);
  image.Apply();
  ShareAPI::ShareImage(title, message, image);
}

void SocialService::OnGranted(const std::string&) {
  Share(false);
}

void SocialService::OnDeniedOnce(const std::string&) {
  PopUp* popUp = PopUp::Instance->get();
  if (!popUp) return;
  // The dialog may outlast this component, so each button checks the Ref before using it. Submit
  // asks for the permission again; cancel shares without it.
  engine::Ref<SocialService> self(this);
  popUp->Open(
      "", PERMISSION_NEEDED, "ACCEPT", "SHARE ANYWAY", false,
      [self](bool) {
        if (SocialService* s = self.get()) s->Share(true);
      },
      [self](bool) {
        if (SocialService* s = self.get()) s->Share(false);
      });
}

void SocialService::OnDeniedForever(const std::string&) {
  // Passing false skips the permission check, so a final refusal still leads to a share and cannot
  // start another request.
  Share(false);
}
