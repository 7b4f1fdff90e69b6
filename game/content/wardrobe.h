// The wardrobe: every clothing item a gate can offer, by name, with the slot it fills and how the
// window draws it. Item names are identities, unique across slots.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/json_checker.h"
#include "game/runner/costume_type.h"
#include "platform/core/math.h"

// How a wardrobe item is drawn: the window builds a shape of this kind on the character.
enum class ItemShape { Hair, Cap, Top, Coat, Dress, Skirt, Pants, Shoes, Bag };

struct WardrobeItem {
  std::string name;  // the item's identity, unique across slots
  CostumeType slot = CostumeType::VAR1;
  ItemShape shape = ItemShape::Top;
  int cut = 0;  // which of the shape's cuts (ItemCutNames), so a slot's items differ in outline
  engine::Color color{1, 1, 1, 1};
};

struct Wardrobe {
  std::vector<WardrobeItem> items;
  const WardrobeItem* Find(const std::string& name) const;
  std::vector<const WardrobeItem*> InSlot(CostumeType slot) const;
};

const char* ItemShapeName(ItemShape shape);
// The cuts a shape comes in, by their names in wardrobe.json ("cut"); the first is the default.
const std::vector<std::string>& ItemCutNames(ItemShape shape);

// Reads folder/wardrobe.json into wardrobe; items with errors are left out.
void LoadWardrobe(const std::filesystem::path& folder, Wardrobe& wardrobe,
                  std::vector<ContentError>& errors);
