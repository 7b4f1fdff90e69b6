// The content targets: one designer file replaced by the input, then the whole folder read and
// checked as `hangerline validate` does. Beyond not crashing, content the checks accept must be
// playable: every item named is in the wardrobe and every number is finite.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"
#include "game/content/content.h"
#include "game/content/shop_catalog.h"

namespace fuzz {

inline bool Finite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline void CheckAccepted(const Content& content) {
  if (content.levels.empty()) Fail("content accepted without a level");
  for (const LevelData& level : content.levels) {
    if (level.track.size() < 2) Fail("a level accepted with a track of fewer than two points");
    if (!std::isfinite(level.speed) || !std::isfinite(level.roadHalfWidth) || level.speed <= 0)
      Fail("a level accepted with a speed or width that is not a finite positive number");
    for (const auto& point : level.track)
      if (!Finite(point)) Fail("a level accepted with a track point that is not finite");
    for (const RowData& row : level.rows) {
      if (!std::isfinite(row.distance)) Fail("a row accepted at a distance that is not finite");
      for (const GateData& gate : row.gates) {
        if (!content.wardrobe.Find(gate.item)) Fail("a gate accepted with an unknown item");
        if (!std::isfinite(gate.x)) Fail("a gate accepted at a position that is not finite");
      }
    }
    for (const auto& piece : level.target.pieces)
      if (!content.wardrobe.Find(piece)) Fail("a target accepted with an unknown piece");
  }
}

// Replaces folder/file with the input and reads the folder.
inline void FuzzContentFile(const std::filesystem::path& folder, const char* file,
                            const std::uint8_t* data, std::size_t size) {
  WriteFile(folder / file, data, size);
  const ContentLoad load = LoadContent(folder);
  const ShopLoad shop = LoadShopCatalog(folder);
  if (load.ok()) CheckAccepted(load.content);
  if (shop.ok() && shop.catalog.coinPacks.empty()) Fail("a shop accepted without coin packs");
}

}  // namespace fuzz
