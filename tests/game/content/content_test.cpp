// The shipped content loads cleanly, and each kind of broken level is refused with a message
// naming the file and the field.
#include "game/content/content.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/test_world.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The load's errors are recorded as failures before ok() is asserted, so a broken file shows all
// its messages, not just a failed assertion. The counts that follow are mostly lower bounds, so
// levels can be added without touching the test, but the number of environments is exact.
TEST(Content, ShippedContentIsValidAndPlayable) {
  const ContentLoad load = LoadContent(DefaultContentFolder());
  for (const auto& e : load.errors) ADD_FAILURE() << e.ToString();
  ASSERT_TRUE(load.ok());
  const Content& c = load.content;
  EXPECT_GE(c.levels.size(), 10u);
  EXPECT_EQ(c.environments.size(), 3u);
  int pick = 0;
  for (const LevelData& level : c.levels) {
    // The comparison counts as 1 or 0, so this adds up the pick levels.
    pick += level.mode == LevelMode::Pick;
    EXPECT_GE(level.target.pieces.size(), 3u) << level.file;
    // The best possible run must match every piece the target wears: with three pieces, a best of
    // two would fail here.
    EXPECT_EQ(BestPossibleMatches(level), static_cast<int>(level.target.pieces.size()))
        << level.file;
  }
  EXPECT_GE(pick, 3);
  // Names are identities and say what they are, so the item test of the player recognises them.
  for (const char* word : {"top", "shoe", "cap", "coat", "dress", "hair", "skirt"}) {
    bool found = false;
    // The word may stand anywhere in the name, as "cap" does in "cap_red"; one such item is
    // enough.
    for (const auto& item : c.wardrobe.items) found |= item.name.find(word) != std::string::npos;
    EXPECT_TRUE(found) << word;
  }
}

// A copy of the shipped content in a temporary folder, with one file changed.
class BrokenContent : public ::testing::Test {
protected:
  // The fixture is built anew for each test, so every test breaks its own copy and the shipped
  // folder is only read.
  BrokenContent() { fs::copy(DefaultContentFolder(), folder.path(), fs::copy_options::recursive); }
  json Level(int i) {
    std::ifstream in(folder.path() / "levels" / LevelFile(i));
    return json::parse(in);
  }
  void Write(int i, const json& doc) { WriteText(i, doc.dump(2)); }
  // Takes raw text, so a test can also store something that is not JSON. The stream is a temporary
  // that closes at the end of the statement, so the next load sees the whole file.
  void WriteText(int i, const std::string& text) {
    std::ofstream(folder.path() / "levels" / LevelFile(i)) << text;
  }
  // Good for levels 0 to 9 only: 10 would give "level_010.json".
  static std::string LevelFile(int i) { return "level_0" + std::to_string(i) + ".json"; }
  // Loads the whole folder again on each call, so it reflects whatever was written last.
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : LoadContent(folder.path()).errors) out.push_back(e.ToString());
    return out;
  }
  // Looks for a part of a message, so a test may give only the words it cares about.
  bool HasError(const std::string& text) {
    for (const auto& e : Errors())
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
  engine::testing::TempFolder folder;
};

TEST_F(BrokenContent, EachKindOfFaultIsReportedWithFileAndField) {
  struct Case {
    const char* what;
    int level;
    std::function<void(json&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"unknown item", 0, [](json& l) { l["rows"][0]["gates"][0]["item"] = "top_unicorn"; },
       "levels/level_00.json: rows[0].gates[0].item: \"top_unicorn\" is not in the wardrobe"},
      {"gate outside the road", 1, [](json& l) { l["rows"][1]["gates"][1]["x"] = 7.5; },
       "levels/level_01.json: rows[1].gates[1].x: stands outside the road"},
      {"target without pieces", 3, [](json& l) { l["target"]["pieces"] = json::array(); },
       "levels/level_03.json: target.pieces: the target wears no piece"},
      {"pick row without halt", 2, [](json& l) { l["rows"][2].erase("haltBefore"); },
       "levels/level_02.json: rows[2].haltBefore: a row of a pick level needs a halt volume"},
      {"unwinnable", 4,
       [](json& l) {
         // Each gate that offers the target's first piece gets another item. That piece stays
         // first in the new target, which therefore asks for something no gate holds.
         for (auto& row : l["rows"])
           for (auto& gate : row["gates"])
             if (gate["item"] == l["target"]["pieces"][0]) gate["item"] = "bag_tan_tote";
         l["target"]["pieces"] =
             json::array({l["target"]["pieces"][0], "cap_red", "hair_red_curls"});
       },
       "levels/level_04.json: rows: the level cannot be won"},
      {"missing field", 5, [](json& l) { l.erase("speed"); },
       "levels/level_05.json: speed: is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy; otherwise the level broken by the case before would
    // still report its error. The copy creates the removed folder again.
    fs::remove_all(folder.path());
    fs::copy(DefaultContentFolder(), folder.path(), fs::copy_options::recursive);
    json level = Level(c.level);
    c.change(level);
    Write(c.level, level);
    EXPECT_TRUE(HasError(c.expected)) << (Errors().empty() ? "no error" : Errors()[0]);
  }
}

TEST_F(BrokenContent, UnreadableJsonNamesItsLine) {
  // The doubled comma stands on the third line of the text, the line the message must name.
  WriteText(6, "{\n  \"mode\": \"run\",\n  \"speed\": 10,,\n}\n");
  EXPECT_TRUE(HasError("levels/level_06.json: line 3: is not valid JSON"));
}

TEST_F(BrokenContent, AGapInTheLevelNumbersIsRefused) {
  // Later levels remain, so this is a hole in the sequence and not just a shorter game.
  fs::remove(folder.path() / "levels" / "level_03.json");
  EXPECT_TRUE(HasError("level 3 is missing"));
}

TEST_F(BrokenContent, ACutIsOneItsShapeKnowsAndMayBeLeftOut) {
  const auto wardrobe = folder.path() / "wardrobe.json";
  json doc;
  {
    // The inner block closes the reader before the same file is opened for writing.
    std::ifstream in(wardrobe);
    doc = json::parse(in);
  }
  // A cut of another shape is refused with the file and the field.
  doc["slots"][0]["items"][1]["cut"] = "stiletto";
  // Without a cut an item takes its shape's first.
  doc["slots"][1]["items"][2].erase("cut");
  std::ofstream(wardrobe) << doc.dump(2);
  EXPECT_TRUE(HasError("wardrobe.json: slots[0].items[1].cut: is not a cut of hair: \"stiletto\""));

  // Only the wrong cut is repaired; the other item still has none, so the load that follows proves
  // that leaving it out is allowed.
  doc["slots"][0]["items"][1]["cut"] = "long";
  std::ofstream(wardrobe) << doc.dump(2);
  const ContentLoad load = LoadContent(folder.path());
  ASSERT_TRUE(load.ok()) << load.errors[0].ToString();
  const std::string third = doc["slots"][1]["items"][2]["name"];
  EXPECT_EQ(load.content.wardrobe.Find(third)->cut, 0);
  const WardrobeItem* boots = load.content.wardrobe.Find("shoes_black_boots");
  ASSERT_TRUE(boots);
  // A cut is stored as an index into the names of its item's shape, so the name is looked up
  // through that shape.
  EXPECT_EQ(ItemCutNames(boots->shape)[static_cast<std::size_t>(boots->cut)], "boots");
}

}  // namespace
