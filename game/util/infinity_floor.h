// A floor that never ends under a moving object: nine square tiles in a 3 x 3 block centred on
// the tile under the object. When the object crosses onto another tile, the block shifts so that
// tile becomes the centre, and the row or column left behind moves ahead.
//
// Cell [i][j] lies (i - 1) x size along x and (1 - j) x size along z from the centre cell. A
// tile's position is its corner with the smallest x and z; it covers size units from there.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"

class InfinityView;

class InfinityFloor final : public engine::Behaviour {
public:
  engine::Ref<engine::GameObject> PlayerObject;         // the object to follow
  std::array<engine::Ref<InfinityView>, 9> floorViews;  // in row order: cell [i][j] is 3i + j
  float size = 10.0f;                                   // tile edge, world units

  void Start() override;
  void Update() override;

  // Keeps the centre tile where it is and places the other eight round it at its height; every
  // tile's settle starts over.
  void UpdateTerrainPositionsAndNeighbors();

  InfinityView* Cell(int i, int j) const { return _terrainGrid[i][j].get(); }

private:
  using Grid = std::array<std::array<engine::Ref<InfinityView>, 3>, 3>;
  Grid _terrainGrid;
};
