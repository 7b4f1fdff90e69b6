// The game service (sign-in, the leaderboard, score-threshold achievements) and screenshot
// sharing with the invitation text. Sharing asks for the storage permission through
// NativeActivity first when the share button asks it to. The sign-in flag is stored inverted:
// 0 or absent is signed in, 1 signed out.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/services/pref_keys.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"

class GameServicePage;

class SocialService final : public engine::Behaviour {
public:
  static inline const std::string IS_LOGGED_IN{PrefKeys::CS_IS_LOGGED_IN};
  static inline const std::string SHARE_TITLE = "#BrindlowGame";
  static inline const std::string SHARE_MESSAGE =
      "Hey!! Download this awesome game now!! #BrindlowGame";
  static inline const std::string NETWORK_PROBLEM = "THERE WAS A PROBLEM CONNECTING TO NETWORK!";
  static inline const std::string PERMISSION_NEEDED =
      "TO SHARE SCREENSHOT WE NEED READ AND WRITE PERMISSION!";

  // The first one created.
  static inline engine::Static<engine::Ref<SocialService>> Instance;

  bool isEnabled = true;  // false: no sign-in at start and no score submitted
  std::map<int, std::string> ACHIEVEMENT_IDS = {
      {5, "hangerline_score_5"},      {50, "hangerline_score_50"},   {75, "hangerline_score_75"},
      {100, "hangerline_score_100"},  {200, "hangerline_score_200"}, {500, "hangerline_score_500"},
      {1000, "hangerline_score_1000"}};
  // The game service's built-in screens, drawn by the game.
  engine::Ref<GameServicePage> leaderboardPage, achievementsPage;

  void Awake() override;
  void Start() override;

  static void Login(std::function<void(bool)> success);
  static void CheckLogin();
  static void LogOut();
  static bool IsAlreadyLoggedIn();
  static void SetLoginStatus(bool loggedIn);
  static void SetScore(int score);
  static void ShowLeaderBoard();
  static void ShowAchievement();
  // The achievement of exactly the current score, if there is one.
  static void UnlockAchievement();
  static void UnlockAchievement(const std::string& id);

  void Share(bool requestPermission);
  void Share(const std::string& title, const std::string& message);
  engine::Routine Sharing(std::string title, std::string message);
  // Sharing to and inviting from a social network: not offered by this game.
  void ShareOnSocialNetwork(const std::function<void(bool)>&) {}
  void InviteFromSocialNetwork(const std::function<void(bool)>&) {}

private:
  static bool Authenticated();
  static void ShowScreen(bool leaderboard);
  void OnGranted(const std::string& permission);
  void OnDeniedOnce(const std::string& permission);
  void OnDeniedForever(const std::string& permission);
};
