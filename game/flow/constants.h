// Constant strings, vectors and the physics layers of the runner's volumes.
#pragma once

#include <string>

#include "platform/core/math.h"

class CONSTANT {
public:
  static inline const std::string BEST_SCORE_KEY = "best_score_key";
  // Settings of the platform services; the build may override them.
  static inline const std::string LEADERBOARD_ID = "hangerline_best_outfits";
  static inline const std::string FB_PAGE = "https://hangerline.example/social";
};

class Vect {
public:
  static inline const engine::Vector3 zero{0, 0, 0};
};

class PV {
public:
  static inline const engine::Vector3 v_1_1_1{1, 1, 1};
};

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int Gate = 6;  // the trigger volume of every gate
inline constexpr int Halt = 7;  // the halt volume before a row of hangers (pick mode)
}  // namespace Layers
