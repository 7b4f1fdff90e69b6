// The scenery themes as resources "Prefabs/Environments/Environment0" ...: each a prefab with its
// sky material, fog colour and some scenery along the road.
#pragma once

#include <memory>

#include "game/content/content.h"

void RegisterEnvironmentPrefabs(const std::shared_ptr<const Content>& content);
