/*
 * Plays the requested number of levels without a window and prints a line for each, then a
 * summary. The loop lets the autopilot set the pointer and then advances the session by one fixed
 * frame, so game time doesn't depend on how fast the machine is. The pilot's stored reports drive
 * it: their number ends the loop and restarts the timeout, and their totals make the summary, so
 * the pilot must keep its reports.
 */
#include "app/headless.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/session.h"
#include "platform/core/core.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// At 60 frames per second this is about 36000 ticks, counted anew after each finished level.
constexpr double kLevelTimeout = 600.0;  // game seconds without a finished level

std::string Line(const LevelReport& r, bool json) {
  if (json) {
    nlohmann::json j = {{"level", r.level},
                        {"scene", r.scene},
                        {"random", r.random},
                        {"mode", r.pick ? "pick" : "run"},
                        {"matched", r.matched},
                        {"target", r.target},
                        {"win", r.win},
                        {"coins", r.coins},
                        {"seconds", std::round(r.seconds * 100.0) / 100.0}};
    // Seconds are rounded to two decimals here, so 12.3456 is reported as 12.35.
    return j.dump();
  }
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "level %d (%s%s): matched %d/%d, %s, coins %d, %.1f s",
                r.level, r.pick ? "pick" : "run", r.random ? ", replay" : "", r.matched, r.target,
                r.win ? "won" : "lost", r.coins, r.seconds);
  return buffer;
}

}  // namespace

int RunHeadless(const Options& o) {
  // Created before the session so that messages from its start are captured too; they are printed
  // if the run gives up.
  engine::LogCapture quiet;  // the game's own log stays out of the report
  SessionConfig config;
  config.dataFolder = o.dataDir;
  config.contentFolder = o.contentDir;
  config.seed = o.seed;
  config.analyticsLog = o.analyticsLog;
  config.offline = o.offline;
  Session session(std::move(config));
  if (!session.ok()) {
    for (const auto& e : session.errors()) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "hangerline: the content is not valid; not starting\n");
    return 1;
  }
  // The game's log is kept quiet here, so say it where the player reads.
  if (!o.analyticsLog.empty() && !session.analyticsLogWriting())
    std::fprintf(stderr, "hangerline: cannot write the analytics log %s; playing on without it\n",
                 o.analyticsLog.string().c_str());
  Autopilot pilot(o.policy == Policy::Random ? AutopilotPolicy::Random : AutopilotPolicy::Perfect);
  pilot.onLevel = [&o](const LevelReport& r) {
    std::printf("%s\n", Line(r, o.jsonReport).c_str());
    // Flushed per level so that a program reading through a pipe sees each result as it happens.
    std::fflush(stdout);
  };
  double sinceLevel = 0.0;
  std::size_t done = 0;
  while (pilot.reports().size() < static_cast<std::size_t>(o.autoplayLevels)) {
    // The pilot goes first, so that the tick right after it sees the new pointer state.
    pilot.Step();
    session.Tick(kFrame);
    sinceLevel += kFrame;
    if (pilot.reports().size() != done) {
      done = pilot.reports().size();
      sinceLevel = 0.0;
    }
    if (sinceLevel > kLevelTimeout) {
      std::fprintf(stderr, "hangerline: no level finished in %.0f game seconds; giving up\n",
                   kLevelTimeout);
      for (const auto& line : quiet.lines()) std::fprintf(stderr, "  %s\n", line.c_str());
      return 1;
    }
  }
  int wins = 0;
  double seconds = 0.0;
  for (const auto& r : pilot.reports()) {
    wins += r.win;
    seconds += r.seconds;
  }
  // Both come from the stored progress, so they include what earlier runs left in the same data
  // folder. The stored level is an index from 0, hence the 1 added for display.
  const int coins = engine::Prefs::GetInt("VIRTUAL_CURRENCY", 0);
  const int next = engine::Prefs::GetInt("Level", 0) + 1;
  if (o.jsonReport) {
    nlohmann::json j = {
        {"summary", true},   {"levels", pilot.reports().size()},
        {"won", wins},       {"lost", static_cast<int>(pilot.reports().size()) - wins},
        {"coins", coins},    {"next_level", next},
        {"seconds", seconds}};
    std::printf("%s\n", j.dump().c_str());
  } else {
    std::printf("played %zu levels: %d won, %d lost; coins %d; next level %d\n",
                pilot.reports().size(), wins, static_cast<int>(pilot.reports().size()) - wins,
                coins, next);
  }
  return 0;
}
