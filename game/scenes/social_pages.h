// The game scene's social services: the permission wrapper, the social service, the score
// keeper, the leaderboard and achievements pages, and the menu's share, leaderboard and
// achievements buttons.
#pragma once

namespace engine {
class Transform;
}  // namespace engine

void BuildSocial(engine::Transform& canvas, engine::Transform& menu);
