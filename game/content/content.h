// The designers' content: the wardrobe, the levels and the environments, read from a content
// folder (content/ by default). Each problem is reported with the file and the field, and a load
// with any problem is refused by its callers.
#pragma once

#include <filesystem>
#include <vector>

#include "game/content/environment.h"
#include "game/content/json_checker.h"
#include "game/content/level.h"
#include "game/content/shop_catalog.h"
#include "game/content/wardrobe.h"

struct Content {
  std::filesystem::path folder;
  Wardrobe wardrobe;
  std::vector<LevelData> levels;  // by index, 0 ... n-1
  std::vector<EnvironmentData> environments;
  ShopCatalog shop;  // the shop's cards and the coin packs
};

struct ContentLoad {
  Content content;
  std::vector<ContentError> errors;
  bool ok() const { return errors.empty(); }
};

// Reads and checks a whole content folder: wardrobe.json, environments.json, shop.json,
// levels/*.json.
ContentLoad LoadContent(const std::filesystem::path& folder);

// The content folder shipped with the game.
std::filesystem::path DefaultContentFolder();
