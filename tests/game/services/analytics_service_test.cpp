// Level reports: the start counter, the log lines, the assembled payloads and the publisher SDK's
// level notifications.
#include "game/services/analytics_service.h"

#include <string>
#include <vector>

#include "platform/services/publisher_sdk.h"
#include "support/test_world.h"

namespace {

using Kind = engine::PublisherSdk::CallKind;

class AnalyticsTest : public engine::testing::TestWorld {
protected:
  AnalyticsTest() {
    AnalyticsService::onReport->Add([this](const std::string& name, const AnalyticsPayload& p) {
      reports.push_back({name, p});
    });
  }
  struct Report {
    std::string name;
    AnalyticsPayload payload;
  };
  std::vector<Report> reports;
};

TEST_F(AnalyticsTest, CreationInitialisesTheSdkWhichIsReadyInALaterFrame) {
  auto& go = engine::GameObject::Create("Analytics");
  go.AddComponent<AnalyticsService>();
  auto& sdk = engine::PublisherSdk::Current();
  ASSERT_EQ(sdk.calls().size(), 1u);
  EXPECT_EQ(sdk.calls()[0].kind, Kind::Initialize);
  EXPECT_FALSE(sdk.ready());
  Step();
  EXPECT_TRUE(sdk.ready());
}

TEST_F(AnalyticsTest, FirstPlayCountsOneAndStartAndFinishLogTheSameCount) {
  AnalyticsService::LevelStart("0", false);
  EXPECT_EQ(engine::Prefs::GetInt("level_count"), 1);
  AnalyticsService::LevelFinish(false, "0", 12, false);
  EXPECT_EQ(engine::Prefs::GetInt("level_count"), 1);  // the finish does not count
  EXPECT_TRUE(
      log().Contains("analytics_service: LevelStart: levelName: 0 level_random: False count 1"));
  EXPECT_TRUE(
      log().Contains("analytics_service: LevelFinish: levelName: 0 level_random: False count 1"));

  const auto& calls = engine::PublisherSdk::Current().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, Kind::LevelStarted);
  EXPECT_EQ(calls[1].kind, Kind::LevelFailed);  // a loss
  for (const auto& c : calls) {
    EXPECT_EQ(c.level, 0);
    EXPECT_FALSE(c.withCallback);
    EXPECT_EQ(c.custom, "");
  }

  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].name, "level_start");
  EXPECT_EQ(reports[0].payload, (AnalyticsPayload{{"level_number", 0},
                                                  {"level_name", std::string("0")},
                                                  {"level_random", false},
                                                  {"level_count", 1}}));
  EXPECT_EQ(reports[1].name, "level_finish");
  EXPECT_EQ(reports[1].payload, (AnalyticsPayload{{"level_number", 0},
                                                  {"result", std::string("lose")},
                                                  {"level_name", std::string("0")},
                                                  {"time", 12},
                                                  {"level_random", false},
                                                  {"level_count", 1}}));
}

TEST_F(AnalyticsTest, ReplayedLevelReportsTheGrowingStoredIndexAndTrue) {
  engine::Prefs::SetInt("Level", 12);
  engine::Prefs::SetInt("level_count", 40);
  AnalyticsService::LevelStart("12", true);
  AnalyticsService::LevelFinish(true, "12", 30, true);
  EXPECT_TRUE(
      log().Contains("analytics_service: LevelStart: levelName: 12 level_random: True count 41"));
  EXPECT_TRUE(
      log().Contains("analytics_service: LevelFinish: levelName: 12 level_random: True count 41"));
  const auto& calls = engine::PublisherSdk::Current().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].kind, Kind::LevelCompleted);
  EXPECT_EQ(calls[0].level, 12);
  EXPECT_EQ(calls[1].level, 12);
  EXPECT_EQ(std::get<std::string>(reports[1].payload.at("result")), "win");
}

TEST_F(AnalyticsTest, SdkAnswersACompletionCallbackInALaterFrame) {
  auto& sdk = engine::PublisherSdk::Current();
  int answered = 0;
  sdk.LevelStarted(
      3, [&] { ++answered; }, "");
  EXPECT_EQ(answered, 0);
  EXPECT_TRUE(sdk.calls().back().withCallback);
  Step();
  EXPECT_EQ(answered, 1);
  Step();
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(log().Contains("publisher_sdk: level_started 3"));
}

}  // namespace
