// The game-service stand-in: answers, records and logs; the rows outlive the run.
#include "platform/services/game_service.h"

#include <algorithm>
#include <sstream>

#include "platform/core/log.h"
#include "platform/services/game_service_records.h"

namespace engine {

namespace {
// Records each call, answers sign-in from Advance and passes reported values to
// GameServiceRecords, where these two kinds keep scores and achievements apart. Reports reach the
// store only while authenticated_ is set, so a sign-in must have been answered first. The row
// queries read the store whether signed in or not.
constexpr const char* kScore = "score";
constexpr const char* kAchievement = "achievement";

// Stream formatting keeps the text short: 50.0 gives "50" and 33.333333 gives "33.3333".
std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// GameServiceRecords type, which the header only declares.
GameService::GameService() = default;
GameService::~GameService() = default;

GameServiceRecords& GameService::records() const {
  if (!records_) {
    const Engine& engine = Engine::Current();
    // Without persistent preferences the path is empty, which keeps the rows in memory. The choice
    // is made once, on first use.
    records_ = std::make_unique<GameServiceRecords>(
        engine.config().persistentPrefs ? engine.dataFolder() : std::filesystem::path());
  }
  return *records_;
}

void GameService::Record(std::string call) {
  // Logged before the move below takes the text away.
  Log("GameService: " + call);
  calls_.push_back(std::move(call));
}

void GameService::Authenticate(std::function<void(bool)> onAnswer) {
  Record("Authenticate");
  pending_.Add(std::move(onAnswer), answerFrames);
}

void GameService::ReportScore(const std::string& leaderboardId, long long score) {
  Record("ReportScore " + leaderboardId + " " + std::to_string(score));
  if (!authenticated_) return;
  records().KeepBest(kScore, leaderboardId, static_cast<double>(score));
}

void GameService::ReportProgress(const std::string& achievementId, double percent) {
  Record("ReportProgress " + achievementId + " " + Number(percent));
  if (!authenticated_) return;
  // Clamped after recording: a report of 120 is logged as 120 but stored as 100.
  records().KeepBest(kAchievement, achievementId, std::clamp(percent, 0.0, 100.0));
}

void GameService::ShowScreen(Screen screen) {
  Record(screen == Screen::Leaderboard ? "ShowLeaderboard" : "ShowAchievements");
}

std::vector<GameService::Row> GameService::Scores() const {
  std::vector<Row> rows;
  for (auto& [id, value] : records().All(kScore)) rows.push_back({id, value});
  return rows;
}

std::vector<GameService::Row> GameService::Achievements() const {
  std::vector<Row> rows;
  for (auto& [id, value] : records().All(kAchievement)) rows.push_back({id, value});
  return rows;
}

void GameService::Advance(float, float) {
  for (auto& onAnswer : pending_.TakeDue()) {
    // signInSucceeds is read when the answer falls due, not when it was asked for. The state is
    // set before the callback, so the callback can already report scores; a failed answer also
    // signs out an earlier success.
    authenticated_ = signInSucceeds;
    Log(std::string("GameService: sign-in ") + (signInSucceeds ? "succeeded" : "failed"));
    if (onAnswer) onAnswer(signInSucceeds);
  }
}

}  // namespace engine
