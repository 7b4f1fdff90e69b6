// SceneManager: the game's face to scene loads. Loads requested during a frame happen at the start
// of the next one. A single load destroys every object of every loaded scene except those kept
// across loads; an additive load adds. An unknown index or name is refused and logged.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/core/scene.h"

namespace engine {

class SceneManager {
public:
  // The build list (scenes opened by index and by name) and scenes opened by name only.
  static void AddToBuildList(int buildIndex, std::string name, SceneBuilder builder);
  static void Register(std::string name, SceneBuilder builder);

  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  static void LoadSceneAdditive(std::string_view name);
  static void UnloadScene(std::string_view name);

  static Scene& GetActiveScene();
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();
  static Scene& GetSceneAt(int index);
  static Event<Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine
