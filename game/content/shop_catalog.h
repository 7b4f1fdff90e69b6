// The shop's data from content/shop.json: the player and stick card lists with their prices, the
// default item and the coin packs. Loading checks what the store relies on (lower-case card names,
// unique ids, the three coin pack ids the coin buttons buy) and names the file and field of each
// problem.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/json_checker.h"
#include "game/economy/products.h"

struct ShopItem {
  std::string name;  // the card object's name, lower case: the item id and ownership key
  std::string displayName;
  int price = 0;
  CurrencyType currencyType = CurrencyType::VIRTUAL;
  bool buyable = true;
};

// One card list of the shop page; its cards share the selected-item key.
struct ShopList {
  std::string key;
  std::vector<ShopItem> items;
};

struct ShopCatalog {
  std::string defaultItem;
  ShopList players;
  ShopList sticks;
  std::vector<ConsumableProduct> coinPacks;

  // The store's item records, players first.
  std::vector<NonConsumableProduct> ItemRecords() const;
};

struct ShopLoad {
  ShopCatalog catalog;
  std::vector<ContentError> errors;
  bool ok() const { return errors.empty(); }
};

// The product ids the coin buttons buy, by the coins they name.
inline constexpr const char* kCoinPackIds[] = {
    "com.brindlow.gate.rush.coin_pack_1000",
    "com.brindlow.gate.rush.coin_pack_5000",
    "com.brindlow.gate.rush.coin_pack_10000",
};

// Reads folder/shop.json.
ShopLoad LoadShopCatalog(const std::filesystem::path& folder);
