// Scene loads: the build list, load and unload requests, and carrying them out at the start of
// the next frame (a single load clears every loaded scene first; the kept objects stay).
#include <algorithm>
#include <exception>

#include "platform/core/check.h"
#include "platform/core/engine.h"
#include "platform/core/frame_work.h"
#include "platform/core/log.h"

namespace engine {

// Appends without looking for duplicates: both FindDefinition overloads return the first match, so
// when an index or a name is added twice the earlier entry wins.
void Engine::AddSceneDefinition(int buildIndex, std::string name, SceneBuilder builder) {
  definitions_.push_back({buildIndex, std::move(name), std::move(builder)});
}

// Negative indices are turned away first, because scenes registered by name alone are stored with
// -1 and a search for -1 would otherwise open the first of them.
const Engine::SceneDefinition* Engine::FindDefinition(int buildIndex) const {
  if (buildIndex < 0) return nullptr;
  for (const auto& d : definitions_)
    if (d.buildIndex == buildIndex) return &d;
  return nullptr;
}

const Engine::SceneDefinition* Engine::FindDefinition(std::string_view name) const {
  for (const auto& d : definitions_)
    if (d.name == name) return &d;
  return nullptr;
}

void Engine::RequestLoad(int buildIndex) {
  const SceneDefinition* d = FindDefinition(buildIndex);
  HL_CHECK_OR_RETURN(d, "Scene with build index " + std::to_string(buildIndex) +
                            " couldn't be loaded because it has not been added to the build list");
  loadRequests_.push_back({d, LoadSceneMode::Single, false});
}

void Engine::RequestLoad(std::string_view name, LoadSceneMode mode) {
  const SceneDefinition* d = FindDefinition(name);
  HL_CHECK_OR_RETURN(d, "Scene '" + std::string(name) +
                            "' couldn't be loaded because it has not been added to the build list");
  loadRequests_.push_back({d, mode, false});
}

void Engine::RequestUnload(std::string_view name) {
  // An unknown name is ignored without a log line. The mode is left at its default, since
  // ProcessLoads handles an unload before it looks at the mode.
  if (const SceneDefinition* d = FindDefinition(name)) loadRequests_.push_back({d, {}, true});
}

void Engine::ProcessLoads() {
  while (!loadRequests_.empty()) {
    std::vector<LoadRequest> requests;
    // Swapping the queue out lets a builder or a sceneLoaded listener request further loads
    // without disturbing the loop below. Those requests land in the emptied queue, and the outer
    // loop carries them out in this same call, after the present batch.
    requests.swap(loadRequests_);
    for (const LoadRequest& r : requests) {
      if (r.unload) {
        auto it = std::find_if(scenes_.begin(), scenes_.end(),
                               [&r](const auto& s) { return s->name_ == r.definition->name; });
        if (it == scenes_.end()) continue;
        DestroySceneObjects(**it);
        (*it)->loaded_ = false;
        // Must be cleared before the erase frees the scene it points to. No other scene is
        // promoted here: the next load or EnsureActiveScene fills the place.
        if (activeScene_ == it->get()) activeScene_ = nullptr;
        scenes_.erase(it);
        continue;
      }
      if (r.mode == LoadSceneMode::Single) {
        // Three passes, so that no scene is flagged as unloaded or freed while the objects of
        // another are still being destroyed.
        for (auto& s : scenes_) DestroySceneObjects(*s);
        for (auto& s : scenes_) s->loaded_ = false;
        scenes_.clear();
        activeScene_ = nullptr;
      }
      scenes_.push_back(
          std::unique_ptr<Scene>(new Scene(r.definition->name, r.definition->buildIndex)));
      Scene& scene = *scenes_.back();
      if (r.mode == LoadSceneMode::Single || !activeScene_) activeScene_ = &scene;
      {
        Scene* outer = buildingScene_;
        buildingScene_ = &scene;
        // Its destructor runs at the end of this block, when buildingScene_ is already back to the
        // outer scene and sceneLoaded_ has not been raised yet.
        DeferredWake wake;
        try {
          r.definition->builder(scene);
        } catch (const std::exception& e) {
          // The scene stays in the list with whatever its builder made before throwing, and it is
          // still counted and announced below.
          Log("Building scene '" + scene.name_ + "' failed: " + e.what());
        }
        buildingScene_ = outer;
      }
      ++FrameWork::tally().scenesBuilt;
      sceneLoaded_.Raise(scene, r.mode);
    }
  }
}

Scene* Engine::FindScene(std::string_view name) {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

std::vector<Scene*> Engine::loadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

// Gives new objects a home when nothing is loaded or the active scene was unloaded. The -1 keeps
// this scene apart from those of the build list.
Scene& Engine::EnsureActiveScene() {
  if (!activeScene_) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Untitled", -1)));
    activeScene_ = scenes_.back().get();
  }
  return *activeScene_;
}

// While a builder runs this is the scene being built, which for an additive load is usually not
// the active one.
Scene& Engine::TargetScene() {
  return buildingScene_ ? *buildingScene_ : EnsureActiveScene();
}

Scene& Engine::activeScene() {
  return EnsureActiveScene();
}

}  // namespace engine
