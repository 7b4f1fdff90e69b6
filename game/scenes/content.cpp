/*
 * Turns a folder of JSON files into one Content value and gathers the problems found in a list, so
 * that one run can report many mistakes. LoadContent drives the work: wardrobe, environments and
 * shop first, then the levels in number order. The wardrobe must come before the levels, because
 * each level's gates and target pieces are looked up in it by name. A level is first parsed field
 * by field, and only if that added no error are its rules checked, including whether it can be
 * both won and lost. Content comes back even when there are errors, possibly incomplete, so
 * callers must look at the error list first.
 */
#include "game/scenes/content.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Names match exactly, in lower case. Anything else gives nullopt, which lets the caller report it
// with the item's path. ItemShapeName holds the reverse mapping, so a new shape belongs in both.
std::optional<ItemShape> ShapeFromName(const std::string& s) {
  static const std::map<std::string, ItemShape> shapes = {
      {"hair", ItemShape::Hair},   {"cap", ItemShape::Cap},     {"top", ItemShape::Top},
      {"coat", ItemShape::Coat},   {"dress", ItemShape::Dress}, {"skirt", ItemShape::Skirt},
      {"pants", ItemShape::Pants}, {"shoes", ItemShape::Shoes}, {"bag", ItemShape::Bag}};
  auto it = shapes.find(s);
  if (it == shapes.end()) return std::nullopt;
  return it->second;
}

void LoadWardrobe(const fs::path& folder, Content& content, std::vector<ContentError>& errors) {
  const std::string name = "wardrobe.json";
  auto doc = ReadJsonFile(folder / name, name, errors);
  if (!doc) return;
  JsonChecker c(name, errors);
  const json* slots = c.Need(*doc, "slots", "");
  if (!slots) return;
  // This count, the slot name check and the duplicate check together mean that a file without
  // errors lists each slot exactly once.
  if (!slots->is_array() || slots->size() != kCostumeSlotCount) {
    c.Error("slots", "must list the nine slots VAR1 ... VAR9");
    return;
  }
  // The set spans all slots, not one, because Wardrobe::Find searches by name alone and returns
  // the first match.
  std::set<std::string> names;
  std::set<int> seenSlots;
  for (std::size_t i = 0; i < slots->size(); ++i) {
    const json& s = (*slots)[i];
    const std::string path = "slots[" + std::to_string(i) + "].";
    auto slotName = c.String(s, "slot", path);
    if (!slotName) continue;
    auto slot = CostumeTypeFromName(*slotName);
    if (!slot) {
      c.Error(path + "slot", "must be one of VAR1 ... VAR9, not \"" + *slotName + "\"");
      continue;
    }
    // A repeated slot is reported but its items are still read, so mistakes inside them show up in
    // the same run.
    if (!seenSlots.insert(static_cast<int>(*slot)).second)
      c.Error(path + "slot", *slotName + " is listed twice");
    const json* items = c.Need(s, "items", path);
    if (!items) continue;
    if (!items->is_array() || items->empty()) {
      c.Error(path + "items", "must list at least one item");
      continue;
    }
    for (std::size_t j = 0; j < items->size(); ++j) {
      const json& it = (*items)[j];
      const std::string ipath = path + "items[" + std::to_string(j) + "].";
      // All three fields are read before any is tested, so an item with several bad fields is not
      // given up at the first.
      auto itemName = c.String(it, "name", ipath);
      auto shapeName = c.String(it, "shape", ipath);
      auto colour = c.Colour(it, "color", ipath);
      if (!itemName || !shapeName || !colour) continue;
      auto shape = ShapeFromName(*shapeName);
      if (!shape) {
        c.Error(ipath + "shape", "is not a shape the game can draw: \"" + *shapeName + "\"");
        continue;
      }
      // The name is claimed only after the shape proved valid, so an item refused for its shape
      // does not block a later one of the same name. Of two valid items with one name, the first
      // stays.
      if (!names.insert(*itemName).second) {
        c.Error(ipath + "name", "\"" + *itemName + "\" is used twice; item names must be unique");
        continue;
      }
      content.wardrobe.items.push_back({*itemName, *slot, *shape, *colour});
    }
  }
}

// An environment with any field missing or bad is left out whole, so after an error the positions
// in content.environments may differ from those in the file.
void LoadEnvironments(const fs::path& folder, Content& content, std::vector<ContentError>& errors) {
  const std::string name = "environments.json";
  auto doc = ReadJsonFile(folder / name, name, errors);
  if (!doc) return;
  JsonChecker c(name, errors);
  const json* list = c.Need(*doc, "environments", "");
  if (!list) return;
  if (!list->is_array() || list->empty()) {
    c.Error("environments", "must list at least one environment");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    const std::string path = "environments[" + std::to_string(i) + "].";
    EnvironmentData env;
    auto n = c.String(e, "name", path);
    auto top = c.Colour(e, "skyTop", path);
    auto bottom = c.Colour(e, "skyBottom", path);
    auto fog = c.Colour(e, "fog", path);
    auto ground = c.Colour(e, "ground", path);
    auto road = c.Colour(e, "road", path);
    if (!n || !top || !bottom || !fog || !ground || !road) continue;
    env.name = *n;
    env.skyTop = *top;
    env.skyBottom = *bottom;
    env.fog = *fog;
    env.ground = *ground;
    env.road = *road;
    content.environments.push_back(env);
  }
}

// Expects a level that parsed without errors and a wardrobe that is already filled. If the
// wardrobe failed to load, the pieces named here are reported as unknown as well, so fix wardrobe
// errors first.
void CheckLevel(const LevelData& level, const Wardrobe& wardrobe, JsonChecker& c) {
  const float length = TrackLength(level.track);
  // Starting at 0 makes the start of the track count as a previous row. The rule also forces rows
  // into rising order: after a row at 20, one at 23 or at 10 is refused.
  float previous = 0.0f;
  for (std::size_t r = 0; r < level.rows.size(); ++r) {
    const RowData& row = level.rows[r];
    const std::string path = "rows[" + std::to_string(r) + "].";
    if (row.distance <= previous + 4.0f)
      c.Error(path + "distance", "must lie at least 4 units past the previous row or the start");
    // Keeps 6 units free after the last row: on a track 100 long, a row at 95 is refused and one
    // at 94 passes.
    if (row.distance > length - 6.0f)
      c.Error(path + "distance", "lies beyond the end of the track (length " +
                                     std::to_string(static_cast<int>(length)) + ")");
    // Updated even after an error, so each row is measured against its direct neighbour.
    previous = row.distance;
    if (row.gates.size() < 2 || row.gates.size() > 3)
      c.Error(path + "gates", "a row has 2 or 3 gates");
    if (level.mode == LevelMode::Pick && !row.haltBefore)
      c.Error(path + "haltBefore", "a row of a pick level needs a halt volume before it");
    if (row.haltBefore && (*row.haltBefore < 1.0f || *row.haltBefore > 10.0f))
      c.Error(path + "haltBefore", "must be between 1 and 10 units");
    for (std::size_t g = 0; g < row.gates.size(); ++g) {
      const GateData& gate = row.gates[g];
      const std::string gpath = path + "gates[" + std::to_string(g) + "].";
      if (!wardrobe.Find(gate.item))
        c.Error(gpath + "item", "\"" + gate.item + "\" is not in the wardrobe");
      if (std::abs(gate.x) > level.roadHalfWidth)
        c.Error(gpath + "x", "stands outside the road (half-width " +
                                 std::to_string(static_cast<int>(level.roadHalfWidth)) + ")");
      // Only earlier gates are compared, so an overlapping pair is reported once, on the later
      // gate. Gates at -1 and 0 are 1 apart and overlap; -1 and 1 do not.
      for (std::size_t h = 0; h < g; ++h)
        if (std::abs(row.gates[h].x - gate.x) < 1.5f)
          c.Error(gpath + "x", "overlaps gate " + std::to_string(h) + " of the same row");
    }
  }
  if (level.rows.size() < 3 || level.rows.size() > 6) c.Error("rows", "a level has 3 to 6 rows");

  // Leaving here also keeps the shares below from dividing by zero.
  if (level.target.pieces.empty()) {
    c.Error("target.pieces", "the target wears no piece");
    return;
  }
  if (level.target.pieces.size() < 3 || level.target.pieces.size() > 6)
    c.Error("target.pieces", "the target wears 3 to 6 pieces");
  // Holds the slots already taken, so that no two target pieces compete for the same one.
  std::set<int> slots;
  for (std::size_t p = 0; p < level.target.pieces.size(); ++p) {
    const std::string path = "target.pieces[" + std::to_string(p) + "]";
    const WardrobeItem* item = wardrobe.Find(level.target.pieces[p]);
    if (!item) {
      c.Error(path, "\"" + level.target.pieces[p] + "\" is not in the wardrobe");
      continue;
    }
    if (!slots.insert(static_cast<int>(item->slot)).second)
      c.Error(path, "\"" + item->name + "\" shares its slot with another piece of the target");
  }
  // A share of 0.6 of the target's pieces counts as a win here. With 5 pieces, the best run must
  // reach at least 3 matches and the worst must stay at 2 or fewer, so the player's choices decide
  // the result.
  const auto pieces = static_cast<float>(level.target.pieces.size());
  if (static_cast<float>(BestPossibleMatches(level)) / pieces < 0.6f)
    c.Error("rows", "the level cannot be won: too few rows offer a target piece");
  if (static_cast<float>(WorstPossibleMatches(level)) / pieces >= 0.6f)
    c.Error("rows", "the level cannot be lost: every choice wins");
}

void LoadLevel(const fs::path& path, int index, Content& content,
               std::vector<ContentError>& errors) {
  const std::string name = "levels/" + path.filename().string();
  auto doc = ReadJsonFile(path, name, errors);
  if (!doc) return;
  JsonChecker c(name, errors);
  LevelData level;
  level.file = name;
  level.index = index;
  // The error list is shared by all files, so this level's own errors are found by comparing
  // counts, not by testing for an empty list.
  const std::size_t before = errors.size();
  if (auto mode = c.String(*doc, "mode", "")) {
    if (*mode == "run")
      level.mode = LevelMode::Run;
    else if (*mode == "pick")
      level.mode = LevelMode::Pick;
    else
      c.Error("mode", "must be \"run\" or \"pick\", not \"" + *mode + "\"");
  }
  if (auto speed = c.Number(*doc, "speed", "")) {
    if (*speed < 2.0f || *speed > 30.0f) c.Error("speed", "must be between 2 and 30");
    level.speed = *speed;
  }
  // This key is optional: without it the level keeps the default from LevelData and no error is
  // raised.
  if (doc->contains("roadHalfWidth")) {
    if (auto w = c.Number(*doc, "roadHalfWidth", "")) level.roadHalfWidth = *w;
  }
  if (const json* track = c.Need(*doc, "track", "")) {
    if (!track->is_array() || track->size() < 2) {
      c.Error("track", "needs at least two points");
    } else {
      for (std::size_t i = 0; i < track->size(); ++i) {
        const json& p = (*track)[i];
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
            !p[2].is_number()) {
          // The skipped point shortens the track, but the error recorded here keeps CheckLevel
          // from measuring it.
          c.Error("track[" + std::to_string(i) + "]", "must be [x, y, z]");
          continue;
        }
        level.track.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
      }
    }
  }
  if (const json* rows = c.Need(*doc, "rows", "")) {
    if (!rows->is_array()) {
      c.Error("rows", "must be a list");
    } else {
      for (std::size_t r = 0; r < rows->size(); ++r) {
        const json& row = (*rows)[r];
        const std::string rpath = "rows[" + std::to_string(r) + "].";
        RowData data;
        if (auto d = c.Number(row, "distance", rpath)) data.distance = *d;
        if (row.is_object() && row.contains("haltBefore"))
          if (auto h = c.Number(row, "haltBefore", rpath)) data.haltBefore = *h;
        // A gates value that is not a list adds no error at this point; the row stays without
        // gates, and the gate count in CheckLevel refuses it.
        if (const json* gates = c.Need(row, "gates", rpath); gates && gates->is_array()) {
          for (std::size_t g = 0; g < gates->size(); ++g) {
            const std::string gpath = rpath + "gates[" + std::to_string(g) + "].";
            GateData gate;
            if (auto item = c.String((*gates)[g], "item", gpath)) gate.item = *item;
            if (auto x = c.Number((*gates)[g], "x", gpath)) gate.x = *x;
            // Gates and rows are added even when a field was bad, so their indexes stay equal to
            // those in the file.
            data.gates.push_back(gate);
          }
        }
        level.rows.push_back(data);
      }
    }
  }
  if (const json* target = c.Need(*doc, "target", "")) {
    if (auto n = c.String(*target, "name", "target.")) level.target.name = *n;
    if (const json* pieces = c.Need(*target, "pieces", "target."); pieces) {
      if (!pieces->is_array()) {
        c.Error("target.pieces", "must be a list of item names");
      } else {
        for (const json& p : *pieces)
          if (p.is_string()) level.target.pieces.push_back(p.get<std::string>());
      }
    }
  }
  // The rules are checked only on a fully parsed level, as default values left by bad fields would
  // produce misleading follow-on errors.
  if (errors.size() == before) CheckLevel(level, content.wardrobe, c);
  // The level is added even when it has errors; only a file that could not be read adds nothing.
  content.levels.push_back(std::move(level));
}

}  // namespace

// Returns a pointer into items, or null when the name is unknown. The pointer holds only as long
// as items is not changed.
const WardrobeItem* Wardrobe::Find(const std::string& name) const {
  for (const auto& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

// Keeps the order of items, which is that of the wardrobe file; the pointers have the same
// lifetime as those from Find.
std::vector<const WardrobeItem*> Wardrobe::InSlot(CostumeType slot) const {
  std::vector<const WardrobeItem*> out;
  for (const auto& item : items)
    if (item.slot == slot) out.push_back(&item);
  return out;
}

// Adds up the straight stretches between points, not the length of a curve through them. Points
// (0,0,0), (0,0,30) and (40,0,30) give 70; fewer than two points give 0.
float TrackLength(const std::vector<engine::Vector3>& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i)
    length += engine::Distance(points[i - 1], points[i]);
  return length;
}

int BestPossibleMatches(const LevelData& level) {
  int matches = 0;
  for (const RowData& row : level.rows)
    for (const GateData& gate : row.gates)
      if (std::find(level.target.pieces.begin(), level.target.pieces.end(), gate.item) !=
          level.target.pieces.end()) {
        // The row counts once however many of its gates match, hence the break.
        ++matches;
        break;
      }
  return matches;
}

// A row counts only if every gate in it holds a target piece, since otherwise the player can
// dodge. For a target A, B, C and rows [A, X], [B, C], [C, A] this gives 2 and BestPossibleMatches
// gives 3; 2 of 3 is above 0.6, so CheckLevel refuses that level as impossible to lose.
int WorstPossibleMatches(const LevelData& level) {
  int matches = 0;
  for (const RowData& row : level.rows) {
    bool avoidable = false;
    for (const GateData& gate : row.gates)
      if (std::find(level.target.pieces.begin(), level.target.pieces.end(), gate.item) ==
          level.target.pieces.end())
        avoidable = true;
    if (!avoidable && !row.gates.empty()) ++matches;
  }
  return matches;
}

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
  // Reached only by a value outside the enum. The switch has no default, so compilers can warn
  // when a new shape lacks a case.
  return "top";
}

ContentLoad LoadContent(const fs::path& folder) {
  ContentLoad result;
  result.content.folder = folder;
  std::vector<ContentError>& errors = result.errors;
  if (!fs::is_directory(folder)) {
    errors.push_back({folder.string(), "", "is not a content folder"});
    return result;
  }
  LoadWardrobe(folder, result.content, errors);
  LoadEnvironments(folder, result.content, errors);
  ShopLoad shop = LoadShopCatalog(folder);
  result.content.shop = std::move(shop.catalog);
  errors.insert(errors.end(), shop.errors.begin(), shop.errors.end());

  // Levels are level_00.json, level_01.json, ...: the number is the scene number.
  std::map<int, fs::path> files;
  // With an error code, a levels folder that cannot be opened gives an empty range instead of an
  // exception, and the empty check below reports it.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder / "levels", ec)) {
    const std::string n = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    int index = -1;
    if (n.rfind("level_", 0) == 0) {
      try {
        std::size_t used = 0;
        // stoi stops at the first character that is no digit, so what follows must be exactly
        // ".json": "level_07.json" gives 7, while "level_1b.json" leaves "b.json" and is refused.
        // It throws when there is no number or it is too large, which the catch turns into the
        // same refusal.
        index = std::stoi(n.substr(6), &used);
        if (n.substr(6 + used) != ".json") index = -1;
      } catch (...) {
        index = -1;
      }
    }
    if (index < 0) {
      errors.push_back({"levels/" + n, "", "level files are named level_NN.json"});
      continue;
    }
    // Differently padded names can clash, such as level_1.json and level_01.json. The one kept is
    // whichever the directory listing gives first, and that order is not fixed.
    if (files.count(index)) {
      errors.push_back({"levels/" + n, "", "a second file for level " + std::to_string(index)});
      continue;
    }
    files[index] = entry.path();
  }
  if (files.empty()) errors.push_back({"levels", "", "holds no level file"});
  // The map iterates in rising order, so one counter finds the first gap. With files 0, 1 and 3,
  // levels 0 and 1 are loaded, 2 is reported missing and 3 is not read.
  int expected = 0;
  for (const auto& [index, path] : files) {
    if (index != expected) {
      errors.push_back({"levels", "",
                        "level " + std::to_string(expected) +
                            " is missing; levels are numbered from 0 without gaps"});
      break;
    }
    LoadLevel(path, index, result.content, errors);
    ++expected;
  }
  return result;
}

// The path is a macro fixed when the program is compiled, so it does not follow the program if
// that is moved.
fs::path DefaultContentFolder() {
  return fs::path(HL_CONTENT_DIR);
}
