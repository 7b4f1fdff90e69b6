// Stand-in for the platform's game service: sign-in, leaderboard score reports, achievement
// progress and the requests to show the two built-in screens. Sign-in is answered on the main
// thread in a later frame; it succeeds unless the game runs offline or a test scripts a failure.
// Scores and progress are kept on this machine in a table of their own in the preference
// database, so the screens have real rows across runs. Every call is recorded and logged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/later_answers.h"

namespace engine {

class GameServiceRecords;

class GameService final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Services;

  enum class Screen { Leaderboard, Achievements };
  struct Row {
    std::string id;
    double value = 0;  // best score, or progress in percent
  };

  GameService();
  ~GameService() override;

  static GameService& Current() { return Engine::Current().Get<GameService>(); }

  bool isAuthenticated() const { return authenticated_; }
  // onAnswer(true) once signed in, onAnswer(false) when sign-in failed; a later frame either way.
  void Authenticate(std::function<void(bool)> onAnswer);
  // Kept when better than the stored score of that leaderboard; ignored while signed out.
  void ReportScore(const std::string& leaderboardId, long long score);
  // Kept when above the stored progress of that achievement (capped at 100); ignored while
  // signed out.
  void ReportProgress(const std::string& achievementId, double percent);
  // The built-in screens: recorded here; the game draws them from the rows below.
  void ShowScreen(Screen screen);

  std::vector<Row> Scores() const;
  std::vector<Row> Achievements() const;

  // Scripting: whether sign-in succeeds (false when the game runs offline) and after how many
  // frames it answers (at least one).
  bool signInSucceeds = true;
  int answerFrames = 2;

  const std::vector<std::string>& calls() const { return calls_; }

  void Advance(float deltaTime, float unscaledDeltaTime) override;

private:
  GameServiceRecords& records() const;
  void Record(std::string call);

  bool authenticated_ = false;
  LaterAnswers<std::function<void(bool)>> pending_;  // sign-in answers
  std::vector<std::string> calls_;
  mutable std::unique_ptr<GameServiceRecords> records_;  // opened on first use
};

}  // namespace engine
