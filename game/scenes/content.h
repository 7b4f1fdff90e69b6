// The designers' content: the wardrobe, the levels and the environments, read from a content
// folder (content/ by default). Loading checks everything a level needs to be playable and reports
// each problem with the file and the field, so a broken level never reaches a player.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/shop_catalog.h"
#include "game/runner/costume_type.h"
#include "game/services/json_checker.h"
#include "platform/core/math.h"

// How a wardrobe item is drawn: the window builds a shape of this kind on the character.
enum class ItemShape { Hair, Cap, Top, Coat, Dress, Skirt, Pants, Shoes, Bag };

struct WardrobeItem {
  std::string name;  // the item's identity, unique across slots
  CostumeType slot = CostumeType::VAR1;
  ItemShape shape = ItemShape::Top;
  engine::Color color{1, 1, 1, 1};
};

struct Wardrobe {
  std::vector<WardrobeItem> items;
  const WardrobeItem* Find(const std::string& name) const;
  std::vector<const WardrobeItem*> InSlot(CostumeType slot) const;
};

enum class LevelMode { Run, Pick };

struct GateData {
  std::string item;
  float x = 0.0f;  // sideways offset from the track's centre line
};

struct RowData {
  float distance = 0.0f;            // along the track, from its start
  std::optional<float> haltBefore;  // pick mode: the halt volume stands this far before the row
  std::vector<GateData> gates;
};

struct TargetData {
  std::string name;  // display name of the target outfit
  std::vector<std::string> pieces;
};

struct LevelData {
  std::string file;  // the file it came from, for messages
  int index = 0;     // opened as "Level " + index
  LevelMode mode = LevelMode::Run;
  float speed = 8.0f;
  float roadHalfWidth = 5.0f;
  std::vector<engine::Vector3> track;
  std::vector<RowData> rows;
  TargetData target;
};

struct EnvironmentData {
  std::string name;
  engine::Color skyTop{0.5f, 0.7f, 1.0f, 1.0f};
  engine::Color skyBottom{0.9f, 0.95f, 1.0f, 1.0f};
  engine::Color fog{0.8f, 0.9f, 1.0f, 1.0f};
  engine::Color ground{0.4f, 0.7f, 0.4f, 1.0f};
  engine::Color road{0.85f, 0.85f, 0.9f, 1.0f};
};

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

// Matched pieces when every row is taken as the chooser says (for the winnable check and the
// autopilot): best picks a target piece where a row offers one, worst avoids them.
int BestPossibleMatches(const LevelData& level);
int WorstPossibleMatches(const LevelData& level);
float TrackLength(const std::vector<engine::Vector3>& points);

const char* ItemShapeName(ItemShape shape);
