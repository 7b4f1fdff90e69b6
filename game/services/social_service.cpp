// Until the game service is built in, each request is logged as not carried out.
#include "game/services/social_service.h"

#include "platform/core/log.h"

namespace {

void NotConnected(const std::string& what) {
  engine::Log("SocialService: " + what + " skipped; the game service is not connected");
}

}  // namespace

void SocialService::Awake() {
  if (!Instance->get()) Instance = engine::Ref<SocialService>(this);
}

void SocialService::SetScore(int score) {
  NotConnected("SetScore " + std::to_string(score));
}

void SocialService::ShowLeaderBoard() {
  NotConnected("ShowLeaderBoard");
}

void SocialService::ShowAchievement() {
  NotConnected("ShowAchievement");
}

void SocialService::Share(bool) {
  NotConnected("Share");
}
