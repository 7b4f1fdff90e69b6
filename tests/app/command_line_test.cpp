// The command line: options parse or are refused with a reason, and `validate` answers with its
// exit code.
#include <fstream>

#include "app/options.h"
#include "app/run.h"
#include "game/content/content.h"
#include "support/test_world.h"

namespace {

// Calls the option parser and the validate command directly, without starting a process: good
// arguments must fill their fields, bad ones must give no options and a telling reason, and broken
// content must give a non-zero exit code.
TEST(CommandLine, OptionsParseOrAreRefusedWithAReason) {
  std::string error;
  auto o = ParseOptions(
      {"--headless", "--autoplay", "3", "--policy", "random", "--seed", "9", "--data-dir", "/tmp/x",
       "--report", "json", "--analytics-log", "/tmp/x/events.jsonl"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->autoplayLevels, 3);
  EXPECT_EQ(o->policy, Policy::Random);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_TRUE(o->jsonReport);
  EXPECT_EQ(o->analyticsLog, "/tmp/x/events.jsonl");

  struct Bad {
    std::vector<std::string> args;
    const char* reason;
  };
  // Each reason is a fragment looked for in the message, so the wording around it may change.
  const Bad cases[] = {{{"--autoplay", "zero"}, "--autoplay needs a positive number"},
                       {{"--autoplay"}, "--autoplay needs"},
                       {{"--analytics-log"}, "--analytics-log needs a file"},
                       {{"--policy", "lucky"}, "--policy is perfect or random"},
                       {{"--report", "xml"}, "--report knows only json"},
                       {{"--fly"}, "unknown option"}};
  for (const Bad& c : cases) {
    // Emptied so that the previous case's message cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(CommandLine, ValidateExitsZeroOnGoodContentAndNonZeroOnBad) {
  Options o;
  o.command = Command::Validate;
  EXPECT_EQ(::Run(o), 0);

  // The damage is done to a copy, so the content that other tests read stays whole.
  engine::testing::TempFolder folder;
  std::filesystem::copy(DefaultContentFolder(), folder.path(),
                        std::filesystem::copy_options::recursive);
  // The temporary stream closes at the end of the statement, so the broken text is written out
  // before Run reads it.
  std::ofstream(folder.path() / "levels" / "level_01.json") << "{ not json";
  o.contentDir = folder.path();
  EXPECT_NE(::Run(o), 0);
}

}  // namespace
