// The level's ground: an endless floor of nine tiles that follows the character, so the ground
// reaches the horizon however long the track runs.
#pragma once

#include "platform/core/fwd.h"
#include "platform/core/math.h"

class InfinityFloor;

namespace EndlessGround {

inline constexpr float kTileSize = 80.0f;

// The block is centred on the tile under start, at start's height; it follows follower.
InfinityFloor& Build(engine::Transform& parent, engine::GameObject& follower,
                     const engine::Vector3& start, const engine::Color& color);

}  // namespace EndlessGround
