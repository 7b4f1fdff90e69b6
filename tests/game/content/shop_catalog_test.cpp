// The shipped shop catalogue loads with both card lists, the default item and the three coin
// packs; each kind of broken file is refused with the file and the field named.
#include "game/content/shop_catalog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/content/content.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

TEST(ShopCatalog, ShippedCatalogueIsValid) {
  const ShopLoad load = LoadShopCatalog(DefaultContentFolder());
  for (const auto& e : load.errors) ADD_FAILURE() << e.ToString();
  ASSERT_TRUE(load.ok());
  const ShopCatalog& shop = load.catalog;
  EXPECT_EQ(shop.defaultItem, "Weapon1");
  EXPECT_FALSE(shop.players.items.empty());
  EXPECT_FALSE(shop.sticks.items.empty());
  // Each list stores its choice under its own key; with one shared key, choosing in one list would
  // overwrite the choice of the other.
  EXPECT_NE(shop.players.key, shop.sticks.key);
  ASSERT_EQ(shop.coinPacks.size(), 3u);
  EXPECT_EQ(shop.coinPacks[0].id, "com.brindlow.gate.rush.coin_pack_1000");
  EXPECT_EQ(shop.coinPacks[0].balance, 1000);
  EXPECT_EQ(shop.coinPacks[1].balance, 5000);
  EXPECT_EQ(shop.coinPacks[2].balance, 10000);

  const std::vector<NonConsumableProduct> records = shop.ItemRecords();
  // One record for each card of both lists, the players' first; the coin packs are not among them.
  EXPECT_EQ(records.size(), shop.players.items.size() + shop.sticks.items.size());
  EXPECT_EQ(records.front().id, shop.players.items.front().name);
  EXPECT_EQ(records.front().currencyType, CurrencyType::VIRTUAL);
}

class BrokenShop : public ::testing::Test {
protected:
  // The shipped file is parsed into doc, which tests then edit in memory. The temporary folder
  // stays empty until Errors writes a shop.json there.
  BrokenShop() {
    std::ifstream in(DefaultContentFolder() / "shop.json");
    doc = json::parse(in);
  }
  // Replaces shop.json with the given text and loads it. The temporary stream closes at the end of
  // its statement, before the load reads the file. Messages come back in the order the load
  // reports them.
  std::vector<std::string> Errors(const std::string& text) {
    std::ofstream(folder.path() / "shop.json") << text;
    std::vector<std::string> out;
    for (const auto& e : LoadShopCatalog(folder.path()).errors) out.push_back(e.ToString());
    return out;
  }
  // Writes doc as it stands now, so a test edits doc first and then calls this.
  std::vector<std::string> Errors() { return Errors(doc.dump(2)); }

  engine::testing::TempFolder folder;
  json doc;
};

// Each case makes one edit to a valid catalogue and expects one exact message among those
// reported. Other messages may come with it, since an edit can upset more than one rule.
TEST_F(BrokenShop, EachProblemNamesFileAndField) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* error;
  };
  // The edits reach into the shipped catalogue by position, so reordering its cards or packs can
  // change what a case tests. For example, erase(1) must drop the pack of 5000 coins, the second
  // in the list, for the expected id to be the missing one. The limits differ too: a price may be
  // 0, while a pack must hold at least 1 coin. A name used in both lists is reported at the sticks
  // entry, not at the players one.
  const Case cases[] = {
      {"capital letter", [](json& d) { d["players"]["items"][1]["name"] = "Hero2"; },
       "shop.json: players.items[1].name: must be lower case, not \"Hero2\""},
      {"duplicate across lists", [](json& d) { d["sticks"]["items"][0]["name"] = "hero1"; },
       "shop.json: sticks.items[0].name: \"hero1\" is used twice; item ids must be unique"},
      {"negative price", [](json& d) { d["sticks"]["items"][2]["price"] = -5; },
       "shop.json: sticks.items[2].price: must be a whole number from 0 to 2147483647"},
      {"price as text", [](json& d) { d["players"]["items"][0]["price"] = "free"; },
       "shop.json: players.items[0].price: must be a whole number from 0 to 2147483647"},
      {"missing display name", [](json& d) { d["players"]["items"][0].erase("displayName"); },
       "shop.json: players.items[0].displayName: is missing"},
      {"unknown currency", [](json& d) { d["players"]["items"][0]["currency"] = "GOLD"; },
       "shop.json: players.items[0].currency: must be \"VIRTUAL\" or \"REAL\""},
      {"other default", [](json& d) { d["defaultItem"] = "weapon1"; },
       "shop.json: defaultItem: must be \"Weapon1\", the id the game grants, not \"weapon1\""},
      {"shared key", [](json& d) { d["sticks"]["key"] = d["players"]["key"]; },
       "shop.json: sticks.key: must differ from players.key, or one list's choice overwrites the "
       "other"},
      {"missing pack", [](json& d) { d["coinPacks"].erase(1); },
       "shop.json: coinPacks: must list \"com.brindlow.gate.rush.coin_pack_5000\", which a coin "
       "button buys"},
      {"empty pack", [](json& d) { d["coinPacks"][0]["coins"] = 0; },
       "shop.json: coinPacks[0].coins: must be a whole number from 1 to 2147483647"},
      {"no sticks", [](json& d) { d.erase("sticks"); }, "shop.json: sticks: is missing"},
      // Names that would share a key with the game's own state.
      {"balance as list key", [](json& d) { d["players"]["key"] = "VIRTUAL_CURRENCY"; },
       "shop.json: players.key: \"VIRTUAL_CURRENCY\" is a key the game keeps its own state under"},
      {"default item as list key", [](json& d) { d["sticks"]["key"] = "Weapon1"; },
       "shop.json: sticks.key: \"Weapon1\" is a key the game keeps its own state under"},
      {"stars as list key", [](json& d) { d["sticks"]["key"] = "LevelStar3"; },
       "shop.json: sticks.key: \"LevelStar3\" is a key the game keeps its own state under"},
      {"counter as item id", [](json& d) { d["players"]["items"][2]["name"] = "level_count"; },
       "shop.json: players.items[2].name: \"level_count\" is a key the game keeps its own state "
       "under"},
      {"item id as list key", [](json& d) { d["players"]["key"] = "stick2"; },
       "shop.json: players.key: \"stick2\" is an item id too; the choice would overwrite its "
       "ownership"},
  };
  // Edits change doc in place, so a clean copy is kept and put back before each case; without it
  // the faults would pile up from case to case.
  const json original = doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc = original;
    c.edit(doc);
    // Kept in a variable so that the check and its failure message speak of the same load.
    const auto errors = Errors();
    // Compares whole messages, unlike a search for a part of one: any change of wording in the
    // loader must be made here as well.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
        << (errors.empty() ? "no error" : errors.front());
  }
}

TEST_F(BrokenShop, UnreadableAndMalformedFilesAreRefused) {
  EXPECT_EQ(Errors("{\n  \"defaultItem\": \"Weapon1\",\n  \"players\": [\n"),
            std::vector<std::string>{"shop.json: line 4: is not valid JSON"});
  // Removes the file the call above wrote. The load is then done by hand, because Errors would
  // write shop.json again and the file would no longer be absent.
  fs::remove(folder.path() / "shop.json");
  std::vector<std::string> out;
  for (const auto& e : LoadShopCatalog(folder.path()).errors) out.push_back(e.ToString());
  EXPECT_EQ(out, std::vector<std::string>{"shop.json: cannot be read"});
}

}  // namespace
