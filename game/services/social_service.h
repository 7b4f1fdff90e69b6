// The platform game service (sign-in, leaderboard, achievements) and screenshot sharing, as the
// screens reach them. The game service is not part of this build yet: no scene publishes an
// instance, so every request finds none, logs one line and does nothing.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class SocialService final : public engine::Behaviour {
public:
  // The first one created.
  static inline engine::Static<engine::Ref<SocialService>> Instance;

  void Awake() override;

  // Reports a score to the leaderboard.
  static void SetScore(int score);
  static void ShowLeaderBoard();
  static void ShowAchievement();
  // Shares a screenshot with the invitation text, asking for the storage permission first when
  // requestPermission is set.
  void Share(bool requestPermission);
};
