// The analytics log file: one JSON line per event as it happens, and a file that cannot be
// written costing one log line and nothing else.
#include "game/services/analytics_log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

// Runs AnalyticsLog against a real file in the test's data folder and reads the result back as
// JSON. Events go in through the static AnalyticsService calls, and the sink records them only
// while it lives, so the tests use scopes to start and stop recording. Lines() opens the file
// afresh on every call, and a line that is not valid JSON throws and fails the test.
class AnalyticsLogTest : public engine::testing::TestWorld {
protected:
  std::filesystem::path file = dataFolder() / "events.jsonl";

  std::vector<nlohmann::json> Lines() const {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(AnalyticsLogTest, EachEventIsOneLineWrittenAtOnceAndAppendedToEarlierRuns) {
  now = {2026, 3, 7, 9, 5, 3};
  {
    AnalyticsLog sink(file);
    ASSERT_TRUE(sink.writing());
    AnalyticsService::LevelStart("0", false);
    // Readable while the game still runs: every line is flushed.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[0]["payload"], (nlohmann::json{{"level_number", 0},
                                                   {"level_name", "0"},
                                                   {"level_random", false},
                                                   {"level_count", 1}}));
    EXPECT_EQ(lines[0]["time"], "2026-03-07T09:05:03.000");
  }
  AnalyticsService::Report("rate_clicked");  // no sink now: not written
  {
    AnalyticsLog sink(file);
    AnalyticsService::Report("free_gift_taken");
  }
  // Two lines prove both halves: the report made between the sinks is absent, and the second sink
  // kept the first one's line.
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "free_gift_taken");
  EXPECT_EQ(lines[1]["payload"], nlohmann::json::object());
}

TEST_F(AnalyticsLogTest, TextThatIsNotValidUtf8IsWrittenWithReplacements) {
  AnalyticsLog sink(file);
  AnalyticsService::SkinUnlock("bad\xff");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The byte FF can't occur in UTF-8; it comes back as EF BF BD, the encoding of U+FFFD.
  EXPECT_EQ(lines[0]["payload"]["skin_name"], "bad\xef\xbf\xbd");
}

TEST_F(AnalyticsLogTest, AnUnwritableFileIsOneLogLineAndTheGameGoesOn) {
  // The parent folder doesn't exist, so opening the file fails.
  const auto folder = dataFolder() / "no such folder" / "events.jsonl";
  AnalyticsLog sink(folder);
  EXPECT_FALSE(sink.writing());
  AnalyticsService::LevelStart("0", false);
  AnalyticsService::LevelFinish(true, "0", 3, false);
  int complaints = 0;
  for (const std::string& line : log().lines())
    complaints += line.find("analytics log") != std::string::npos;
  EXPECT_EQ(complaints, 1);
  // The start is still counted without a working sink.
  EXPECT_EQ(engine::Prefs::GetInt("level_count"), 1);
}

}  // namespace
