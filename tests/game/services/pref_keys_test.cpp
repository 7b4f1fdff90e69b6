// A fresh data folder reads every key of the table as its documented default, and what is written
// survives a restart of the game on the same folder.
#include "game/services/pref_keys.h"

#include "game/services/preference_bool.h"
#include "support/test_world.h"

namespace {

using engine::Prefs;

class PrefKeysTest : public engine::testing::TestWorld {};

TEST_F(PrefKeysTest, FreshInstallationReadsEveryDefault) {
  for (const PrefKeys::KeyInfo& info : PrefKeys::Table()) {
    SCOPED_TRACE(std::string(info.key));
    EXPECT_FALSE(Prefs::HasKey(info.key));
    if (info.type == PrefKeys::ValueType::Int)
      EXPECT_EQ(Prefs::GetInt(info.key), info.absentInt);
    else
      EXPECT_EQ(Prefs::GetString(info.key), info.absentString);
  }
  // What those defaults mean to the player.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LEVEL), 0);                 // first level
  EXPECT_EQ(Prefs::GetInt(PrefKeys::VIRTUAL_CURRENCY), 0);      // no coins
  EXPECT_NE(Prefs::GetInt(PrefKeys::IS_SOUND), 1);              // sound on (inverted flag)
  EXPECT_NE(Prefs::GetInt(PrefKeys::CS_IS_LOGGED_IN), 1);       // signed in (inverted flag)
  EXPECT_EQ(Prefs::GetString(PrefKeys::DAILY_OFFER_TIME), "");  // no gift taken yet
  EXPECT_EQ(Prefs::GetInt(PrefKeys::DEFAULT_ITEM), 0);          // granted by the shop at start
  EXPECT_FALSE(Prefs::HasKey(PrefKeys::LevelStar(3)));          // stars read as -1
  EXPECT_EQ(PrefKeys::LevelStar(3), "LevelStar3");
}

TEST_F(PrefKeysTest, TheTableNamesTheStoredKeysExactly) {
  std::vector<std::string> keys;
  for (const PrefKeys::KeyInfo& info : PrefKeys::Table()) keys.emplace_back(info.key);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "Level", "PrefabLevelIndex", "Environment", "VIRTUAL_CURRENCY", "level_count",
                      "best_score_key", "isSound", "CS_IS_LOGGED_IN", "ALREADY_RATED",
                      "DAILY_RATE_TIME", "DAILY_OFFER_TIME", "FIRST_TIME_OFFER",
                      "incentive_is_liked", "CREDITED_TRANSACTIONS", "Weapon1"}));
}

TEST_F(PrefKeysTest, PreferenceBoolStoresIntegersAndTestsForOne) {
  EXPECT_FALSE(PreferenceBool::GetBool("flag"));
  EXPECT_TRUE(PreferenceBool::GetBool("flag", true));  // absent: the default
  PreferenceBool::SetBool("flag", true);
  EXPECT_EQ(Prefs::GetInt("flag"), 1);
  Restart();
  EXPECT_TRUE(PreferenceBool::GetBool("flag"));
  PreferenceBool::SetBool("flag", false);
  EXPECT_EQ(Prefs::GetInt("flag"), 0);
  EXPECT_FALSE(PreferenceBool::GetBool("flag", true));  // present: compared with 1
  Prefs::SetInt("flag", 2);
  EXPECT_FALSE(PreferenceBool::GetBool("flag"));
}

}  // namespace
