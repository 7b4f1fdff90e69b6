// The scenery themes a level can be played in: sky, fog, ground and road colours, in the order
// the stored theme index counts them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/json_checker.h"
#include "platform/core/math.h"

struct EnvironmentData {
  std::string name;
  engine::Color skyTop{0.5f, 0.7f, 1.0f, 1.0f};
  engine::Color skyBottom{0.9f, 0.95f, 1.0f, 1.0f};
  engine::Color fog{0.8f, 0.9f, 1.0f, 1.0f};
  engine::Color ground{0.4f, 0.7f, 0.4f, 1.0f};
  engine::Color road{0.85f, 0.85f, 0.9f, 1.0f};
};

// Reads folder/environments.json, appending each complete theme to out.
void LoadEnvironments(const std::filesystem::path& folder, std::vector<EnvironmentData>& out,
                      std::vector<ContentError>& errors);
