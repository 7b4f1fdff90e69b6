// Level reports: the start counter, the log lines, the assembled payloads and the publisher SDK's
// level notifications.
#include "game/services/analytics_service.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/services/publisher_sdk.h"
#include "platform/services/reachability.h"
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
  // Adding the component records the Initialize call at once, but ready() turns true only after
  // the next frame, so code that needs the SDK can't rely on it in the frame of creation.
  ASSERT_EQ(sdk.calls().size(), 1u);
  EXPECT_EQ(sdk.calls()[0].kind, Kind::Initialize);
  EXPECT_FALSE(sdk.ready());
  Step();
  EXPECT_TRUE(sdk.ready());
}

TEST_F(AnalyticsTest, FirstPlayCountsOneAndStartAndFinishLogTheSameCount) {
  AnalyticsService::LevelStart("0", false);
  // No count is stored in a fresh world, so the first start raises it from 0 to 1. The finish then
  // reads the same value, which lets a start and its finish be paired by level_count.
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
    // The level name "0" arrives at the SDK as the number 0, with no callback and an empty custom
    // text.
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
  // With 40 starts stored, this start becomes number 41 and the finish repeats 41 without adding
  // to it.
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
  // Both steps throw if the payload is not as expected: at() when the key is missing, std::get
  // when the value is held as another type.
  EXPECT_EQ(std::get<std::string>(reports[1].payload.at("result")), "win");
}

TEST_F(AnalyticsTest, TheSdkStartsOnceHoweverOftenTheServiceIsCreated) {
  // Three components are created, yet the SDK sees one Initialize call, so the guard must outlast
  // a single component.
  for (int i = 0; i < 3; ++i)
    engine::GameObject::Create("Analytics").AddComponent<AnalyticsService>();
  EXPECT_EQ(engine::PublisherSdk::Current().calls().size(), 1u);
}

TEST_F(AnalyticsTest, EveryOtherOperationReportsItsPayloadAndLogsItsLine) {
  using S = std::string;
  // One row per operation. The call is stored as a function so that nothing is reported while the
  // table is being built; the loop below runs the rows one at a time.
  struct Case {
    std::function<void()> call;
    S name;
    AnalyticsPayload payload;
    S logLine;  // empty: none
  };
  // The ad events take their connection value from here, so the three video rows expect false.
  engine::Reachability::Current().internetReachability = engine::Reachability::Kind::NotReachable;
  // Payload values compare by type as well as by content, hence S(...) for text, plain integers
  // for counts and the f suffix for prices. The two payment rows differ in more than the price: a
  // "soft" purchase reports the currency as "Virtual" although "USD" was passed, while a "hard"
  // one keeps "USD". The log line carries the price in short form, 250 and 0.99.
  const std::vector<Case> cases = {
      {[] { AnalyticsService::RateUs("daily rate", 5); },
       "rate_us",
       {{"show_reason", S("daily rate")}, {"rate_result", 5}},
       "analytics_service: rate_us"},
      {[] { AnalyticsService::VideoAdsAvailable("rewarded", "gameover", "success"); },
       "video_ads_available",
       {{"ad_type", S("rewarded")},
        {"placement", S("gameover")},
        {"result", S("success")},
        {"connection", false}},
       "analytics_service: video_ads_available rewarded gameover success"},
      {[] { AnalyticsService::VideoAdsStarted("rewarded", "shop", "start"); },
       "video_ads_started",
       {{"ad_type", S("rewarded")},
        {"placement", S("shop")},
        {"result", S("start")},
        {"connection", false}},
       "analytics_service: video_ads_started rewarded shop start"},
      {[] { AnalyticsService::VideoAdsWatched("rewarded", "shop", "watched"); },
       "video_ads_watch",
       {{"ad_type", S("rewarded")},
        {"placement", S("shop")},
        {"result", S("watched")},
        {"connection", false}},
       "analytics_service: video_ads_watch rewarded shop watched"},
      {[] { AnalyticsService::PaymentSucceed("character2", "soft", 250.0f, "USD"); },
       "payment_succeed",
       {{"inapp_id", S("character2")},
        {"currency", S("Virtual")},
        {"price", 250.0f},
        {"inapp_type", S("soft")}},
       "analytics_service: payment_succeed 250"},
      {[] { AnalyticsService::PaymentSucceed("pack", "hard", 0.99f, "USD"); },
       "payment_succeed",
       {{"inapp_id", S("pack")},
        {"currency", S("USD")},
        {"price", 0.99f},
        {"inapp_type", S("hard")}},
       "analytics_service: payment_succeed 0.99"},
      {[] { AnalyticsService::SkinUnlock("character3"); },
       "skin_unlock",
       {{"skin_name", S("character3")}, {"unlock_type", S("soft")}},
       "analytics_service: skin_unlock character3"},
      {[] { AnalyticsService::Technical("first_menu"); },
       "technical",
       {{"step_name", S("first_menu")}},
       ""},
      {[] { AnalyticsService::Report("free_gift_taken"); }, "free_gift_taken", {}, ""},
  };
  for (const Case& c : cases) {
    // Emptied before every row, so that a size of 1 means this call published exactly one event.
    reports.clear();
    // Taken before the call: a row with an empty logLine must leave the number of log lines
    // unchanged, which a search for some text could not show.
    const std::size_t lines = log().lines().size();
    c.call();
    ASSERT_EQ(reports.size(), 1u) << c.name;
    EXPECT_EQ(reports[0].name, c.name);
    EXPECT_EQ(reports[0].payload, c.payload) << c.name;
    if (c.logLine.empty())
      EXPECT_EQ(log().lines().size(), lines) << c.name;
    else
      EXPECT_TRUE(log().Contains(c.logLine)) << c.name;
  }
  // Reachability is read when the event is reported, so the same call now gives true. The new
  // report is the last one, behind that of the final row.
  engine::Reachability::Current().internetReachability = engine::Reachability::Kind::ViaCarrier;
  AnalyticsService::VideoAdsAvailable("rewarded", "gameover", "success");
  EXPECT_EQ(std::get<bool>(reports.back().payload.at("connection")), true);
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
  // A second frame must not run the callback again: the answer is given once and then dropped.
  Step();
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(log().Contains("publisher_sdk: level_started 3"));
}

}  // namespace
