// Scenes: named sets of root objects, built by C++ functions the way an editor would lay them out.
// SceneManager loads them (scene_loads.cpp): loads requested during a frame happen at the start
// of the next one. A single load destroys every object of every loaded scene except those kept
// across loads; an additive load adds. An unknown index or name is refused and logged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/fwd.h"
#include "platform/core/object_lists.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // -1 for scenes opened by name only
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = true;
  ChildList roots_;
};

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
