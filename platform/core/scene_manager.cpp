// The SceneManager face (static calls on the current engine's scenes) and what a Scene shows.
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace engine {

void SceneManager::AddToBuildList(int buildIndex, std::string name, SceneBuilder builder) {
  Engine::Current().AddSceneDefinition(buildIndex, std::move(name), std::move(builder));
}
// The -1 marks a scene that has no index. Several may share it, because the lookup by index
// refuses negative numbers and only the name leads to them.
void SceneManager::Register(std::string name, SceneBuilder builder) {
  Engine::Current().AddSceneDefinition(-1, std::move(name), std::move(builder));
}
void SceneManager::LoadScene(int buildIndex) {
  Engine::Current().RequestLoad(buildIndex);
}
void SceneManager::LoadScene(std::string_view name) {
  Engine::Current().RequestLoad(name, LoadSceneMode::Single);
}
void SceneManager::LoadSceneAdditive(std::string_view name) {
  Engine::Current().RequestLoad(name, LoadSceneMode::Additive);
}
void SceneManager::UnloadScene(std::string_view name) {
  Engine::Current().RequestUnload(name);
}
// Never comes back empty-handed: with no active scene the engine first creates one called
// "Untitled", so a mere question can add to sceneCount.
Scene& SceneManager::GetActiveScene() {
  return Engine::Current().activeScene();
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
  return Engine::Current().FindScene(name);
}
int SceneManager::sceneCount() {
  return static_cast<int>(Engine::Current().loadedScenes().size());
}
// The list is a temporary copy, but the Scene belongs to the engine and outlives it. An index out
// of range, negative ones included, makes at() throw std::out_of_range.
Scene& SceneManager::GetSceneAt(int index) {
  return *Engine::Current().loadedScenes().at(index);
}
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
  return Engine::Current().sceneLoaded();
}

// Roots that are no longer alive but still wait in the list are left out.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

}  // namespace engine
