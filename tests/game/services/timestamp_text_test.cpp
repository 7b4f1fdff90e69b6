// Timestamps are written from the engine's local clock without leading zeros and read back; text
// that is not a stamp reads as "never" (so the offer behind it is due) with one line naming it.
#include "game/services/timestamp_text.h"

#include "support/test_world.h"

namespace {

using engine::DateTime;

class TimestampTextTest : public engine::testing::TestWorld {};

TEST_F(TimestampTextTest, WritesTheLocalClockWithoutLeadingZeros) {
  now = DateTime{2021, 3, 7, 9, 5, 0};
  EXPECT_EQ(TimestampText::Now(), "2021_3_7_9_5_0");
  now = DateTime{2026, 12, 31, 23, 59, 59};
  EXPECT_EQ(TimestampText::Now(), "2026_12_31_23_59_59");
}

TEST_F(TimestampTextTest, ReadsBackWhatItWrote) {
  for (const DateTime t : {DateTime{2021, 3, 7, 9, 5, 0}, DateTime{2024, 2, 29, 0, 0, 0},
                           DateTime{1999, 12, 31, 23, 59, 59}}) {
    EXPECT_EQ(TimestampText::Read(TimestampText::Write(t)), t);
  }
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(TimestampTextTest, ElapsedHoursAreFractionalAndCrossDays) {
  const DateTime then{2021, 3, 7, 21, 30, 0};
  EXPECT_DOUBLE_EQ(TimestampText::HoursBetween(then, {2021, 3, 8, 3, 30, 0}), 6.0);
  EXPECT_DOUBLE_EQ(TimestampText::HoursBetween(then, {2021, 3, 7, 22, 0, 0}), 0.5);
  EXPECT_LT(TimestampText::HoursBetween(then, {2021, 3, 7, 20, 0, 0}), 0.0);
}

TEST_F(TimestampTextTest, EmptyTextIsNeverWithoutALine) {
  EXPECT_EQ(TimestampText::Read(""), std::nullopt);
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(TimestampTextTest, MalformedTextIsNeverAndLoggedOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"2021_3_7_9_5", "expected six fields, found 5"},  // truncated
      {"2021_3_7_9_5_0_1", "more than six fields"},
      {"2021_3_7_9_5_", "field 6 is not a number"},      // cut after the separator
      {"2021_3_7_nine_5_0", "field 4 is not a number"},  // hand-edited
      {"2021_3_7_9_5_0 ", "field 6 is not a number"},
      {"2021_-3_7_9_5_0", "field 2 is not a number"},
      {"2021_3_7_9_5_99999999999", "field 6 is not a number"},  // beyond an int
      {"2021_2_30_9_5_0", "not a real date and time"},          // out of range
      {"2021_13_1_0_0_0", "not a real date and time"},
      {"2021_3_7_24_0_0", "not a real date and time"},
      {"2021-03-07 09:05:00", "field 1 is not a number"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(text);
    log().Clear();
    EXPECT_EQ(TimestampText::Read(text), std::nullopt);
    EXPECT_EQ(log().lines(), std::vector<std::string>{
                                 "Game Timestamp - Could not read the time \"" + std::string(text) +
                                 "\" (" + why + "); treating it as never"});
  }
}

}  // namespace
