// Loading and checking content/shop.json. Every problem is reported with the file and the field;
// a list with errors still yields its good cards, but callers should refuse a load that is not ok.
#include "game/content/shop_catalog.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "game/economy/purchase_manager.h"
#include "game/services/pref_keys.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kFile = "shop.json";

bool IsLowerCase(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Cards store their ownership under their id and their list's choice under the list key, in the
// same preference store as the game's own state: such a name equal to a fixed key would overwrite
// the balance, the level or a flag (with text, even).
bool IsFixedPrefKey(const std::string& name) {
  for (const PrefKeys::KeyInfo& info : PrefKeys::Table())
    if (name == info.key) return true;
  const std::string_view prefix = PrefKeys::LEVEL_STAR_PREFIX;
  return name.size() > prefix.size() && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string FixedKeyProblem(const std::string& name) {
  return "\"" + name + "\" is a key the game keeps its own state under";
}

void LoadList(const json& doc, const std::string& field, ShopList& list, std::set<std::string>& ids,
              JsonChecker& c) {
  const json* node = c.Need(doc, field, "");
  if (!node) return;
  const std::string path = field + ".";
  if (auto key = c.String(*node, "key", path)) {
    if (IsFixedPrefKey(*key))
      c.Error(path + "key", FixedKeyProblem(*key));
    else
      list.key = *key;
  }
  const ListRule someCards{1, ListRule{}.max, "must list at least one card"};
  c.EachEntry(*node, "items", path, someCards, [&](const json& it, const std::string& ipath) {
    auto name = c.String(it, "name", ipath);
    auto displayName = c.String(it, "displayName", ipath);
    auto price = c.Count(it, "price", ipath, 0);
    if (!name || !displayName || !price) return;
    // Cards take their id from their lower-cased object name; a capital letter here would give
    // a card that never finds its record.
    if (!IsLowerCase(*name)) {
      c.Error(ipath + "name", "must be lower case, not \"" + *name + "\"");
      return;
    }
    if (IsFixedPrefKey(*name)) {
      c.Error(ipath + "name", FixedKeyProblem(*name));
      return;
    }
    if (!ids.insert(*name).second) {
      c.Error(ipath + "name", "\"" + *name + "\" is used twice; item ids must be unique");
      return;
    }
    ShopItem item{*name, *displayName, *price};
    if (it.contains("currency")) {
      const json& cur = it.at("currency");
      if (cur == "VIRTUAL") {
        item.currencyType = CurrencyType::VIRTUAL;
      } else if (cur == "REAL") {
        item.currencyType = CurrencyType::REAL;
      } else {
        c.Error(ipath + "currency", "must be \"VIRTUAL\" or \"REAL\"");
        return;
      }
    }
    if (it.contains("buyable")) {
      if (!it.at("buyable").is_boolean()) {
        c.Error(ipath + "buyable", "must be true or false");
        return;
      }
      item.buyable = it.at("buyable").get<bool>();
    }
    list.items.push_back(std::move(item));
  });
}

void LoadCoinPacks(const json& doc, ShopCatalog& catalog, JsonChecker& c) {
  std::set<std::string> ids;
  const ListRule anyPacks{0, ListRule{}.max, "must be a list of packs"};
  const bool listed =
      c.EachEntry(doc, "coinPacks", "", anyPacks, [&](const json& pack, const std::string& path) {
        auto id = c.String(pack, "id", path);
        auto coins = c.Count(pack, "coins", path, 1);
        if (!id || !coins) return;
        if (!ids.insert(*id).second) {
          c.Error(path + "id", "\"" + *id + "\" is listed twice");
          return;
        }
        catalog.coinPacks.push_back({*id, *coins, ""});
      });
  if (!listed) return;
  for (const char* wanted : kCoinPackIds)
    if (!ids.count(wanted))
      c.Error("coinPacks", std::string("must list \"") + wanted + "\", which a coin button buys");
}

}  // namespace

std::vector<NonConsumableProduct> ShopCatalog::ItemRecords() const {
  std::vector<NonConsumableProduct> records;
  records.reserve(players.items.size() + sticks.items.size());
  for (const ShopList* list : {&players, &sticks})
    for (const ShopItem& item : list->items)
      records.push_back({item.name, item.currencyType, item.price, ""});
  return records;
}

ShopLoad LoadShopCatalog(const fs::path& folder) {
  ShopLoad load;
  JsonChecker c(kFile, load.errors);
  auto parsed = ReadJsonFile(folder / kFile, kFile, load.errors);
  if (!parsed) return load;
  const json& doc = *parsed;
  if (!doc.is_object()) {
    c.Error("", "must hold one object");
    return load;
  }

  ShopCatalog& catalog = load.catalog;
  if (auto item = c.String(doc, "defaultItem", "")) {
    catalog.defaultItem = *item;
    // The game grants this id at start; another value here would grant nothing the file shows.
    if (*item != PurchaseManager::DEFAULT_ITEM)
      c.Error("defaultItem", "must be \"" + std::string(PurchaseManager::DEFAULT_ITEM) +
                                 "\", the id the game grants, not \"" + *item + "\"");
  }
  std::set<std::string> ids;
  LoadList(doc, "players", catalog.players, ids, c);
  LoadList(doc, "sticks", catalog.sticks, ids, c);
  if (!catalog.players.key.empty() && catalog.players.key == catalog.sticks.key)
    c.Error("sticks.key",
            "must differ from players.key, or one list's choice overwrites the other");
  for (const auto& [field, list] :
       {std::pair{"players.key", &catalog.players}, std::pair{"sticks.key", &catalog.sticks}})
    if (!list->key.empty() && ids.count(list->key))
      c.Error(field,
              "\"" + list->key + "\" is an item id too; the choice would overwrite its ownership");
  LoadCoinPacks(doc, catalog, c);
  return load;
}
