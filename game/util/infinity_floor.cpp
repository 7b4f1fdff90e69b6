// The tile under the object is found by scanning the grid in cell order with the borders
// included, so an object exactly on a border belongs to the tile scanned first.
#include "game/util/infinity_floor.h"

#include <string>

#include "game/util/infinity_view.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

void InfinityFloor::Start() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) _terrainGrid[i][j] = floorViews[3 * i + j];
  for (std::size_t k = 0; k < floorViews.size(); ++k)
    if (!floorViews[k])
      engine::Log("InfinityFloor: floor view " + std::to_string(k) + " is not set");
  UpdateTerrainPositionsAndNeighbors();
}

void InfinityFloor::Update() {
  if (!PlayerObject) return;
  const engine::Vector3 p = PlayerObject->transform().position();
  int found = -1;
  for (int i = 0; i < 3 && found < 0; ++i) {
    for (int j = 0; j < 3; ++j) {
      InfinityView* tile = _terrainGrid[i][j].get();
      if (!tile) continue;
      const engine::Vector3 corner = tile->transform().position();
      if (corner.x <= p.x && p.x <= corner.x + size && corner.z <= p.z && p.z <= corner.z + size) {
        found = 3 * i + j;
        break;
      }
    }
  }
  if (found == 4) return;  // still on the centre tile

  // Off the floor altogether, the shift is zero and the block is only laid out again.
  const int a = found < 0 ? 0 : 1 - found / 3;
  const int b = found < 0 ? 0 : 1 - found % 3;
  Grid shifted;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) shifted[(r + a + 3) % 3][(c + b + 3) % 3] = _terrainGrid[r][c];
  _terrainGrid = shifted;
  UpdateTerrainPositionsAndNeighbors();
}

void InfinityFloor::UpdateTerrainPositionsAndNeighbors() {
  InfinityView* centre = _terrainGrid[1][1].get();
  if (!centre) return;  // reported at start
  const engine::Vector3 origin = centre->transform().position();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      InfinityView* tile = _terrainGrid[i][j].get();
      if (!tile) continue;
      tile->transform().SetPosition({origin.x + static_cast<float>(i - 1) * size, origin.y,
                                     origin.z + static_cast<float>(1 - j) * size});
      tile->Check();
    }
  }
}
