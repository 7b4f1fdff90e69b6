// A tile's position is its corner, so each tile draws its plane half a tile in from there.
#include "game/scenes/endless_ground.h"

#include <string>

#include "game/scenes/art.h"
#include "game/util/infinity_floor.h"
#include "game/util/infinity_view.h"
#include "platform/core/game_object.h"
#include "platform/media/primitive_mesh.h"

namespace EndlessGround {

InfinityFloor& Build(engine::Transform& parent, engine::GameObject& follower,
                     const engine::Vector3& start, const engine::Color& color) {
  engine::GameObject& ground = engine::GameObject::Create("Ground", &parent);
  auto& floor = ground.AddComponent<InfinityFloor>();
  floor.PlayerObject = &follower;
  floor.size = kTileSize;
  const float half = kTileSize / 2.0f;
  for (int k = 0; k < 9; ++k) {
    engine::GameObject& tile =
        engine::GameObject::Create("Ground Tile " + std::to_string(k), &ground.transform());
    // Only the centre's place counts: the floor lays the others out round it.
    tile.transform().SetPosition({start.x - half, start.y, start.z - half});
    floor.floorViews[static_cast<std::size_t>(k)] = &tile.AddComponent<InfinityView>();
    Art::Solid("Plane", &tile.transform(), engine::PrimitiveMesh::Plane(), color,
               {half, 0.0f, half}, {kTileSize, 1.0f, kTileSize});
  }
  return floor;
}

}  // namespace EndlessGround
