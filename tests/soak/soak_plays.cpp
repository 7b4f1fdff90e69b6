// Plays the game headless many times in one process (the perfect and the random autopilot mixed,
// the levels cycling as they are won) and checks that it holds steady: resident memory after a
// tenth of the plays and at the end within 5 %, and the store holding exactly what the plays'
// reports add up to, also when read back from disk. Leaks are LeakSanitizer's to find (asan).
// Usage: soak_plays PLAYS [SEED].
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/autopilot.h"
#include "app/session.h"
#include "platform/core/core.h"
#include "platform/core/prefs_store.h"

#if defined(__SANITIZE_ADDRESS__)
#define HL_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HL_SOAK_SANITIZED 1
#endif
#endif

namespace {

long HeapInUseKiB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const int plays = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  if (plays < 10) {
    std::fprintf(stderr, "usage: soak_plays PLAYS [SEED] (PLAYS at least 10)\n");
    return 2;
  }
  char pattern[] = "/tmp/hangerline-soak-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("soak_plays: mkdtemp");
    return 2;
  }
  const std::filesystem::path data = pattern;
  std::printf("soak_plays: %d plays, seed %llu\n", plays, static_cast<unsigned long long>(seed));
  std::fflush(stdout);

  int wins = 0, packs = 0, faults = 0;
  long firstKiB = 0, lastKiB = 0;
  const int firstMark = plays / 10;
  std::mt19937_64 choose(seed);
  int storedLevel = 0, storedCoins = 0, storedStarts = 0;
  {
    engine::LogCapture quiet;  // the game's lines; cleared each play so that only the game grows
    SessionConfig config;
    config.dataFolder = data;
    config.seed = seed;
    Session session(std::move(config));
    if (!session.ok()) {
      std::fprintf(stderr, "soak_plays: the content is not valid\n");
      return 1;
    }
    Autopilot pilot(AutopilotPolicy::Perfect);
    pilot.KeepReports(false);  // the pilot's own record would grow with every play
    pilot.BuyCoinsEvery(25);
    pilot.onMoment = [&packs](AutopilotMoment moment) {
      packs += moment == AutopilotMoment::Bought;
    };
    int done = 0;
    pilot.onLevel = [&](const LevelReport& r) {
      ++done;
      wins += r.win;
      // One play in three by the random pilot: losses, replays and wins of every kind.
      pilot.SetPolicy(choose() % 3 == 0 ? AutopilotPolicy::Random : AutopilotPolicy::Perfect);
      quiet.Clear();
      if (done == firstMark) firstKiB = ResidentKiB();
      if (done % (plays >= 5000 ? 1000 : 250) == 0 || done == plays) {
        std::printf("soak_plays: %d plays, %d won, resident %ld KiB, heap in use %ld KiB\n", done,
                    wins, ResidentKiB(), HeapInUseKiB());
        std::fflush(stdout);
      }
    };
    int frames = 0;
    while (done < plays) {
      pilot.Step();
      session.Tick(1.0 / 60.0);
      if (++frames > 60 * 600 * (done + 1)) {
        std::fprintf(stderr, "soak_plays: stuck after %d plays\n", done);
        for (const auto& line : quiet.lines()) std::fprintf(stderr, "  %s\n", line.c_str());
        return 1;
      }
    }
    lastKiB = ResidentKiB();
    if (std::getenv("HL_SOAK_EXIT_AT_END")) _exit(0);  // for a heap profiler: all that lives now
    storedLevel = engine::Prefs::GetInt("Level", 0);
    storedCoins = engine::Prefs::GetInt("VIRTUAL_CURRENCY", 0);
    storedStarts = engine::Prefs::GetInt("level_count", 0);
  }

  const auto check = [&faults](bool ok, const std::string& what) {
    if (!ok) {
      std::fprintf(stderr, "soak_plays: FAULT %s\n", what.c_str());
      ++faults;
    }
  };
  const int expectedCoins = 100 * wins + 1000 * packs;
  check(storedLevel == wins,
        "stored level " + std::to_string(storedLevel) + ", reports won " + std::to_string(wins));
  check(storedCoins == expectedCoins, "stored coins " + std::to_string(storedCoins) +
                                          ", reports add up to " + std::to_string(expectedCoins));
  check(storedStarts == plays, "stored level starts " + std::to_string(storedStarts) + " for " +
                                   std::to_string(plays) + " plays");
  {
    // What a next run would find on disk.
    const auto reopened = engine::PrefsStore::Open(data);
    check(reopened->GetInt("Level") == storedLevel, "the level on disk differs from memory");
    check(reopened->GetInt("VIRTUAL_CURRENCY") == storedCoins,
          "the coins on disk differ from memory");
  }
  const double growth = firstKiB > 0 ? (lastKiB - firstKiB) * 100.0 / firstKiB : 0.0;
  std::printf(
      "soak_plays: %d plays (%d won, %d packs bought); resident %ld KiB after %d plays, %ld KiB "
      "after %d (%+.1f %%); stored level %d, coins %d\n",
      plays, wins, packs, firstKiB, firstMark, lastKiB, plays, growth, storedLevel, storedCoins);
#ifndef HL_SOAK_SANITIZED
  // The sanitizer's quarantine holds freed memory on purpose; there LeakSanitizer judges instead.
  check(growth <= 5.0 && growth >= -5.0, "resident memory changed by more than 5 %");
#endif
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return faults == 0 ? 0 : 1;
}
