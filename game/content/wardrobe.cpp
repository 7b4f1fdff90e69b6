// Reading wardrobe.json: nine slots, each with its items; a name may be used only once.
#include "game/content/wardrobe.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace {

using nlohmann::json;

// Turns wardrobe.json into one flat list of items that other content looks up by name.
// LoadWardrobe walks two nested lists, the slots and the items of each, and appends an item only
// after its own checks have passed, so a half-read item never enters the list. ShapeFromName maps
// the file's shape word to the enum, and ItemCutNames turns the cut's name into a stored index.
// Find and InSlot return pointers into that list, so adding items afterwards can leave those
// pointers dangling.
std::optional<ItemShape> ShapeFromName(const std::string& s) {
  static const std::map<std::string, ItemShape> shapes = {
      {"hair", ItemShape::Hair},   {"cap", ItemShape::Cap},     {"top", ItemShape::Top},
      {"coat", ItemShape::Coat},   {"dress", ItemShape::Dress}, {"skirt", ItemShape::Skirt},
      {"pants", ItemShape::Pants}, {"shoes", ItemShape::Shoes}, {"bag", ItemShape::Bag}};
  auto it = shapes.find(s);
  if (it == shapes.end()) return std::nullopt;
  return it->second;
}

}  // namespace

// Compares names exactly, capitals included, and gives null for an unknown name; CheckLevel relies
// on that null to report items that do not exist.
const WardrobeItem* Wardrobe::Find(const std::string& name) const {
  for (const auto& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

// Keeps the order of the items list; a slot without items gives an empty result.
std::vector<const WardrobeItem*> Wardrobe::InSlot(CostumeType slot) const {
  std::vector<const WardrobeItem*> out;
  for (const auto& item : items)
    if (item.slot == slot) out.push_back(&item);
  return out;
}

// Uses the same words as ShapeFromName, so a new shape must be added to both for names to convert
// either way.
const char* ItemShapeName(ItemShape shape) {
  switch (shape) {
    case ItemShape::Hair:
      return "hair";
    case ItemShape::Cap:
      return "cap";
    case ItemShape::Top:
      return "top";
    case ItemShape::Coat:
      return "coat";
    case ItemShape::Dress:
      return "dress";
    case ItemShape::Skirt:
      return "skirt";
    case ItemShape::Pants:
      return "pants";
    case ItemShape::Shoes:
      return "shoes";
    case ItemShape::Bag:
      return "bag";
  }
  // Reached only by a value outside the enum, since every enumerator has its case above.
  return "top";
}

// The order within each list matters: an item stores its cut as a position, so moving a name
// changes what that number stands for, and moving the first one changes the default.
const std::vector<std::string>& ItemCutNames(ItemShape shape) {
  static const std::map<ItemShape, std::vector<std::string>> cuts = {
      {ItemShape::Hair, {"bob", "long", "curls", "bun"}},
      {ItemShape::Cap, {"baseball", "beanie", "sunhat", "bucket"}},
      {ItemShape::Top, {"tee", "blouse", "longsleeve", "crop"}},
      {ItemShape::Coat, {"jacket", "biker", "trench", "puffer"}},
      {ItemShape::Dress, {"party", "midi", "gown", "sun"}},
      {ItemShape::Skirt, {"pleated", "mini", "aline", "maxi"}},
      {ItemShape::Pants, {"jeans", "leggings", "chinos", "wide"}},
      {ItemShape::Shoes, {"sneakers", "heels", "boots", "sandals"}},
      {ItemShape::Bag, {"tote", "clutch", "backpack", "purse"}}};
  // at() throws for a shape without an entry, so a new ItemShape needs its list of cuts here.
  return cuts.at(shape);
}

void LoadWardrobe(const std::filesystem::path& folder, Wardrobe& wardrobe,
                  std::vector<ContentError>& errors) {
  const std::string name = "wardrobe.json";
  auto doc = ReadJsonFile(folder / name, name, errors);
  if (!doc) return;
  JsonChecker c(name, errors);
  // Declared outside both walks, so a name used in one slot is also refused in any other.
  std::set<std::string> names;
  std::set<int> seenSlots;
  // Equal min and max demand an exact count. A slot left out therefore shows up as a wrong length
  // or, if another entry fills its place, as a duplicate.
  const ListRule nineSlots{kCostumeSlotCount, kCostumeSlotCount,
                           "must list the nine slots VAR1 ... VAR9"};
  c.EachEntry(*doc, "slots", "", nineSlots, [&](const json& s, const std::string& path) {
    auto slotName = c.String(s, "slot", path);
    if (!slotName) return;
    auto slot = CostumeTypeFromName(*slotName);
    if (!slot) {
      c.Error(path + "slot", "must be one of VAR1 ... VAR9, not \"" + *slotName + "\"");
      return;
    }
    // A repeated slot is reported but its items are still read, so their own errors appear in the
    // same load.
    if (!seenSlots.insert(static_cast<int>(*slot)).second)
      c.Error(path + "slot", *slotName + " is listed twice");
    const ListRule someItems{1, ListRule{}.max, "must list at least one item"};
    c.EachEntry(s, "items", path, someItems, [&](const json& it, const std::string& ipath) {
      auto itemName = c.String(it, "name", ipath);
      auto shapeName = c.String(it, "shape", ipath);
      auto colour = c.Colour(it, "color", ipath);
      // All three fields are read before this test, so one item can report every faulty one at
      // once.
      if (!itemName || !shapeName || !colour) return;
      auto shape = ShapeFromName(*shapeName);
      if (!shape) {
        c.Error(ipath + "shape", "is not a shape the game can draw: \"" + *shapeName + "\"");
        return;
      }
      int cut = 0;
      if (it.contains("cut")) {
        auto cutName = c.String(it, "cut", ipath);
        if (!cutName) return;
        const std::vector<std::string>& cuts = ItemCutNames(*shape);
        const auto found = std::find(cuts.begin(), cuts.end(), *cutName);
        if (found == cuts.end()) {
          c.Error(ipath + "cut", "is not a cut of " + *shapeName + ": \"" + *cutName + "\"");
          return;
        }
        // The position in the list is what gets stored: for hair, "bob" gives 0 and "bun" gives 3.
        cut = static_cast<int>(found - cuts.begin());
      }
      // The name is claimed last, so an item refused for its shape or cut does not block a later
      // one of that name. Of two good items sharing a name, the first stays.
      if (!names.insert(*itemName).second) {
        c.Error(ipath + "name", "\"" + *itemName + "\" is used twice; item names must be unique");
        return;
      }
      wardrobe.items.push_back({*itemName, *slot, *shape, cut, *colour});
    });
  });
}
