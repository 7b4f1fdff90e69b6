// The engine: one per process at a time, created by the window, the headless runner or a test.
//
// One frame, Tick(realSeconds):
//   1. time advances (real seconds capped; deltaTime = that x timeScale)
//   2. scene loads requested during the previous frame are carried out
//   3. input is sampled                                  (System::SampleInput)
//   4. fixed steps while the accumulator holds one: FixedUpdate, then physics (System::FixedStep)
//   5. pending Starts, then Update of every enabled behaviour of every active object, in creation
//   order
//   6. routines due this frame resume
//   7. tweens advance                                    (System::Advance)
//   8. LateUpdate; the camera brain places the camera    (System::LateUpdate)
//   9. rendering (System::Render), then routines waiting for the end of the frame
//  10. deferred destroys
//
// Within a phase, systems run by their SystemRank (input, event system, physics, tweens, animation,
// particles, audio, canvases, camera brain, render), whatever order they were created in; one
// created during a phase joins it only if its rank is still to come.
//
// Lifecycle: creating an object active in hierarchy runs Awake then OnEnable of each enabled
// behaviour inside the creating call (after the build, inside a DeferredWake scope); SetActive runs
// OnEnable/OnDisable synchronously; deactivation stops the routines of the object's behaviours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/update_list.h"

namespace engine {

class RoutineScheduler;
class PrefsStore;
class PrefsBackend;
class ResourceRegistry;
class RandomSource;

// Where a system runs within each phase of the frame. Systems run by rank, never in the order
// they happened to be created: input is sampled before the event system reads it, tweens move
// objects before animations pose them, and the camera brain places the camera after both.
enum class SystemRank : int {
  Input,
  EventSystem,
  Physics,
  Tweens,
  Animation,
  Particles,
  Audio,
  Services,  // the publisher's and the ad network's timed answers
  Canvases,
  CameraBrain,
  Render,
  Passive,  // state only, no part in the frame's phases
};

// A module that joins the frame at fixed points. Systems are created on first use and destroyed
// after every scene object, so components may unregister from them in OnDisable. Each names its
// place in the frame: `static constexpr SystemRank kRank = ...;`.
class System {
public:
  virtual ~System() = default;
  virtual void SampleInput() {}
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  virtual void Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  virtual void LateUpdate() {}
  virtual void Render() {}
};

// Who the game is: handed in by the application, so the engine writes no game's name.
struct GameIdentity {
  std::string name = "Game";
  std::string dataFolderName = "game";  // below the user's data directory
  std::string windowTitle;              // empty: the name
  std::string applicationIdentifier;
};

struct EngineConfig {
  GameIdentity identity;
  std::filesystem::path dataFolder;   // empty: the identity's folder in the user's data directory
  std::optional<std::uint64_t> seed;  // empty: a fresh seed each run
  LocalClock localClock;              // empty: the system's local time
  bool persistentPrefs = true;        // false: an in-memory store (throwaway engines)
  // Where the preferences live when persistent; empty: the data folder's database.
  std::function<std::unique_ptr<PrefsBackend>(const std::filesystem::path& dataFolder)>
      prefsBackend;
};

class Engine {
public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  void Tick(double realSeconds);

  template <class T>
  T& Get() {
    const std::size_t slot = SystemSlot<T>();
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    if (!systemsBySlot_[slot]) {
      auto s = std::make_unique<T>();
      systemsBySlot_[slot] = s.get();
      joining_.push_back({T::kRank, s.get(), PhasesOf<T>()});
      systems_.push_back(std::move(s));
    }
    return *static_cast<T*>(systemsBySlot_[slot]);
  }
  template <class T>
  T* Find() const {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return *routines_; }
  PrefsStore& prefs() { return *prefs_; }
  ResourceRegistry& resources() { return *resources_; }
  RandomSource& random() { return *random_; }
  const EngineConfig& config() const { return config_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  DateTime LocalNow() const;

  // A scene load or unload was asked for; the start of the next frame carries it out.
  bool loadPending() const { return !loadRequests_.empty(); }
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  std::vector<std::string>& openedURLs() { return openedURLs_; }
  std::function<void(const std::string&)> urlHandler;  // the window hands URLs to the desktop

  // Every object of every loaded scene (and those kept across loads), depth-first.
  template <class F>
  void ForEachObject(F&& f, bool includeInactive = false);
  std::size_t behaviourCount() const { return liveBehaviours_; }

private:
  // The lifecycle internals are the engine's own; these reach them.
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  friend class Prefab;
  friend class DeferredWake;
  friend class SceneManager;
  friend void Destroy(GameObject& object);
  friend void Destroy(Component* component);
  friend void DontDestroyOnLoad(GameObject& object);

  // The phases of the frame a system takes part in. Each phase walks only the systems whose
  // class overrides its hook, so a frame makes no call that would do nothing.
  enum Phase : int { kSampleInput, kFixedStep, kAdvance, kLateUpdate, kRender, kPhaseCount };
  struct RankedSystem {
    SystemRank rank = SystemRank::Passive;
    System* system = nullptr;
    unsigned phases = 0;  // bit per Phase
  };
  // A class that does not declare a hook inherits System's, whose pointer type names System.
  template <class T>
  static constexpr unsigned PhasesOf() {
    unsigned phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::SampleInput), void (System::*)()>)
      phases |= 1u << kSampleInput;
    if constexpr (!std::is_same_v<decltype(&T::FixedStep), void (System::*)(float)>)
      phases |= 1u << kFixedStep;
    if constexpr (!std::is_same_v<decltype(&T::Advance), void (System::*)(float, float)>)
      phases |= 1u << kAdvance;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (System::*)()>)
      phases |= 1u << kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Render), void (System::*)()>)
      phases |= 1u << kRender;
    return phases;
  }

  struct SceneDefinition {
    int buildIndex = -1;
    std::string name;
    SceneBuilder builder;
  };
  struct LoadRequest {
    const SceneDefinition* definition = nullptr;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
  };

  static std::size_t NextSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }

  Scene& TargetScene();
  void OnAttached(Component& c);
  void RefreshHierarchy(GameObject& go);
  void SetBehaviourEnabled(Behaviour& b, bool value);
  void DestroyDeferred(GameObject& go);
  void DestroyDeferred(Component& c);
  void DontDestroyOnLoad(GameObject& go);
  void BeginDeferredWake() { ++deferWakeDepth_; }
  void EndDeferredWake();
  void FreeDetached(std::unique_ptr<GameObject> go);  // prefab templates
  std::unique_ptr<GameObject> CreateDetached(std::string name);

  // Scenes (scene_loads.cpp).
  void AddSceneDefinition(int buildIndex, std::string name, SceneBuilder builder);
  void RequestLoad(int buildIndex);
  void RequestLoad(std::string_view name, LoadSceneMode mode);
  void RequestUnload(std::string_view name);
  Scene& activeScene();
  Scene* FindScene(std::string_view name);
  std::vector<Scene*> loadedScenes();
  Event<Scene&, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }

  template <class F>
  void ForEachSystem(Phase phase, F&& f);
  void JoinSystems(Phase phase, std::size_t* cursor);
  void Wake(Behaviour& b);
  void Sleep(Behaviour& b);
  void QueueStart(Behaviour& b);
  void RunStarts();
  void RunUpdates(int hook);  // a Behaviour::Hook
  void SyncUpdateLists(Behaviour& b);
  void ProcessLoads();
  void ProcessDestroys();
  void DestroyNow(GameObject& go);
  void FreeObject(GameObject& go);
  void Unregister(GameObject& go);
  void MarkSubtreeDestroyed(GameObject& go);
  void DestroySceneObjects(Scene& scene);
  void RemoveFromUpdates(Behaviour& b);
  const SceneDefinition* FindDefinition(int buildIndex) const;
  const SceneDefinition* FindDefinition(std::string_view name) const;
  Scene& EnsureActiveScene();
  template <class F>
  static bool Walk(GameObject& go, F& f, bool includeInactive);

  EngineConfig config_;
  std::filesystem::path dataFolder_;
  TimeState time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<ResourceRegistry> resources_;
  std::unique_ptr<RandomSource> random_;

  UpdateList updateLists_[3];  // by Behaviour::Hook
  std::uint64_t nextCreationOrder_ = 1;
  std::size_t liveBehaviours_ = 0;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<Behaviour>> pendingWake_;
  int deferWakeDepth_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  std::vector<SceneDefinition> definitions_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keptScene_;  // objects kept across loads
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  std::vector<LoadRequest> loadRequests_;
  Event<Scene&, LoadSceneMode> sceneLoaded_;

  std::vector<std::unique_ptr<System>> systems_;  // creation order, which is also teardown order
  std::vector<System*> systemsBySlot_;
  // Per phase, the systems taking part, by rank; equal ranks in creation order.
  std::vector<RankedSystem> frameOrder_[kPhaseCount];
  std::vector<RankedSystem> joining_;  // created since the last phase began
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
  std::vector<std::string> openedURLs_;
};

// Wakes (Awake, OnEnable) every behaviour created or activated inside the scope only when the
// scope ends, so a builder can set fields first, as an editor's saved values would be.
class DeferredWake final {
public:
  DeferredWake();
  ~DeferredWake();
  DeferredWake(const DeferredWake&) = delete;
  DeferredWake& operator=(const DeferredWake&) = delete;
};

template <class F>
bool Engine::Walk(GameObject& go, F& f, bool includeInactive) {
  if (!go.IsAlive() || (!includeInactive && !go.activeInHierarchy())) return true;
  if (!f(go)) return false;
  for (std::size_t i = 0; i < go.children().size(); ++i)
    if (!Walk(*go.children()[i], f, includeInactive)) return false;
  return true;
}

template <class F>
void Engine::ForEachObject(F&& f, bool includeInactive) {
  auto visit = [&](Scene& s) {
    for (std::size_t i = 0; i < s.roots_.size(); ++i)
      if (!Walk(*s.roots_[i], f, includeInactive)) return false;
    return true;
  };
  for (auto& s : scenes_)
    if (!visit(*s)) return;
  if (keptScene_) visit(*keptScene_);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Engine::Current().ForEachObject(
      [&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Engine::Current().ForEachObject(
      [&](GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine
