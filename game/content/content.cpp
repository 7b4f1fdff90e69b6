// Reading a whole content folder: the wardrobe first (levels name its items), the environments,
// then the level files, which must be numbered from 0 without gaps.
#include "game/content/content.h"

#include <map>
#include <string>

namespace fs = std::filesystem;

// Problems are collected in the result instead of ending the load at the first one; only a missing
// folder returns early, with the content still empty apart from its path.
ContentLoad LoadContent(const fs::path& folder) {
  ContentLoad result;
  result.content.folder = folder;
  std::vector<ContentError>& errors = result.errors;
  if (!fs::is_directory(folder)) {
    errors.push_back({folder.string(), "", "is not a content folder"});
    return result;
  }
  LoadWardrobe(folder, result.content.wardrobe, errors);
  LoadEnvironments(folder, result.content.environments, errors);
  ShopLoad shop = LoadShopCatalog(folder);
  result.content.shop = std::move(shop.catalog);
  errors.insert(errors.end(), shop.errors.begin(), shop.errors.end());

  // Levels are level_00.json, level_01.json, ...: the number is the scene number.
  std::map<int, fs::path> files;
  // With the error code, a missing levels folder gives an empty loop instead of an exception, and
  // the empty map is reported below.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder / "levels", ec)) {
    const std::string n = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    int index = -1;
    if (n.rfind("level_", 0) == 0) {
      try {
        std::size_t used = 0;
        // For level_07.json, stoi reads "07" as 7 and sets used to 2, so the rest from position 8
        // must be exactly ".json"; level_7b.json fails that test. A name without digits, or with a
        // number too large for int, throws and is refused too.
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
    // Differently padded names can collide: level_1.json and level_01.json both give 1.
    if (files.count(index)) {
      errors.push_back({"levels/" + n, "", "a second file for level " + std::to_string(index)});
      continue;
    }
    files[index] = entry.path();
  }
  if (files.empty()) errors.push_back({"levels", "", "holds no level file"});
  int expected = 0;
  for (const auto& [index, path] : files) {
    // The map iterates in ascending order, so files 0, 1 and 3 load two levels, report 2 as
    // missing and leave 3 unread.
    if (index != expected) {
      errors.push_back({"levels", "",
                        "level " + std::to_string(expected) +
                            " is missing; levels are numbered from 0 without gaps"});
      break;
    }
    if (auto level = LoadLevel(path, index, result.content.wardrobe, errors))
      result.content.levels.push_back(std::move(*level));
    ++expected;
  }
  return result;
}

fs::path DefaultContentFolder() {
  return fs::path(HL_CONTENT_DIR);
}
