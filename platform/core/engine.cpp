#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <random>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/routine_scheduler.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// A hook that throws is logged and the frame goes on: no exception crosses the frame loop.
template <class F>
void Guarded(Behaviour& b, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log(std::string("Exception in ") + b.gameObject().name + "." + hook + ": " + e.what());
  }
}
}  // namespace

std::size_t Engine::NextSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  assert(!g_current && "only one Engine may exist at a time");
  g_current = this;
  dataFolder_ = config_.dataFolder.empty() ? DefaultDataFolder() : config_.dataFolder;
  routines_ = std::make_unique<RoutineScheduler>(time_);
  resources_ = std::make_unique<ResourceRegistry>();
  random_ = std::make_unique<RandomSource>(config_.seed ? *config_.seed : std::random_device{}());
  if (!config_.persistentPrefs)
    prefs_ = std::make_unique<PrefsStore>(std::make_unique<MemoryPrefsBackend>());
  else if (config_.prefsBackend)
    prefs_ = std::make_unique<PrefsStore>(config_.prefsBackend(dataFolder_));
  else
    prefs_ = PrefsStore::Open(dataFolder_);
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Objects first (their OnDisable/OnDestroy may still reach systems and routines), then the rest.
  for (auto& s : scenes_) DestroySceneObjects(*s);
  if (keptScene_) DestroySceneObjects(*keptScene_);
  ProcessDestroys();
  routines_->StopAll();
  scenes_.clear();
  keptScene_.reset();
  resources_->Clear();
  systems_.clear();
  systemsBySlot_.clear();
  routines_.reset();
  prefs_.reset();
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "no Engine exists");
  return *g_current;
}

bool Engine::Exists() {
  return g_current != nullptr;
}

DateTime Engine::LocalNow() const {
  return config_.localClock ? config_.localClock() : SystemLocalNow();
}

// ---- the frame ---------------------------------------------------------------------------------

void Engine::Tick(double realSeconds) {
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime =
      static_cast<float>(std::clamp(realSeconds, 0.0, double(t.maximumDeltaTime)));
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;

  ProcessLoads();

  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SampleInput();

  t.fixedAccumulator += t.deltaTime;
  // A little slack so that an accumulator of exactly one step (in float arithmetic) runs it.
  while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.inFixedStep = true;
    RunUpdates(&Behaviour::FixedUpdate, true);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
  if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;

  RunStarts();
  RunUpdates(&Behaviour::Update, true);
  routines_->ResumeDue();
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->Advance(t.deltaTime, t.unscaledDeltaTime);
  RunUpdates(&Behaviour::LateUpdate, true);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  routines_->ResumeEndOfFrame();
  ProcessDestroys();
  routines_->Cleanup();
  CompactBehaviours();
}

void Engine::RunStarts() {
  // Starts queued while running Starts (objects created in a Start) run next frame.
  std::vector<Ref<Behaviour>> pending;
  pending.swap(pendingStarts_);
  for (auto& ref : pending) {
    Behaviour* b = ref.get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_) continue;
    if (!b->isActiveAndEnabled()) continue;  // queued again when it is next enabled
    b->started_ = true;
    Guarded(*b, "Start", [b] { b->Start(); });
  }
}

void Engine::RunUpdates(void (Behaviour::*hook)(), bool startedOnly) {
  const char* name = hook == &Behaviour::Update       ? "Update"
                     : hook == &Behaviour::LateUpdate ? "LateUpdate"
                                                      : "FixedUpdate";
  bool Behaviour::*uses = hook == &Behaviour::Update       ? &Behaviour::usesUpdate_
                          : hook == &Behaviour::LateUpdate ? &Behaviour::usesLateUpdate_
                                                           : &Behaviour::usesFixedUpdate_;
  // Behaviours added during the loop are past its end; they get their Start first, next frame.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !(b->*uses) || !b->onEnableCalled_ || (startedOnly && !b->started_)) continue;
    if (!b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
    Guarded(*b, name, [b, hook] { (b->*hook)(); });
  }
}

void Engine::CompactBehaviours() {
  if (behaviours_.size() < 64 || liveBehaviours_ * 2 > behaviours_.size()) return;
  std::erase(behaviours_, nullptr);
}

// ---- lifecycle ---------------------------------------------------------------------------------

Scene& Engine::EnsureActiveScene() {
  if (!activeScene_) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Untitled", -1)));
    activeScene_ = scenes_.back().get();
  }
  return *activeScene_;
}

Scene& Engine::TargetScene() {
  return buildingScene_ ? *buildingScene_ : EnsureActiveScene();
}

Scene& Engine::activeScene() {
  return EnsureActiveScene();
}

void Engine::OnAttached(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  behaviours_.push_back(b);
  ++liveBehaviours_;
  if (c.gameObject().activeInHierarchy()) Wake(*b);
}

void Engine::Wake(Behaviour& b) {
  if (deferWakeDepth_ > 0) {
    pendingWake_.emplace_back(&b);
    return;
  }
  if (!b.IsAlive() || !b.gameObject_->activeInHierarchy_) return;
  if (!b.awoken_) {
    b.awoken_ = true;
    Guarded(b, "Awake", [&b] { b.Awake(); });
    if (!b.IsAlive() || !b.gameObject_->activeInHierarchy_) return;
  }
  if (b.enabled_ && !b.onEnableCalled_) {
    b.onEnableCalled_ = true;
    Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
    QueueStart(b);
  }
}

void Engine::Sleep(Behaviour& b) {
  if (b.onEnableCalled_) {
    b.onEnableCalled_ = false;
    Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
  }
  routines_->StopAllOf(&b);
}

void Engine::QueueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  pendingStarts_.emplace_back(&b);
}

void Engine::EndDeferredWake() {
  assert(deferWakeDepth_ > 0);
  if (--deferWakeDepth_ > 0) return;
  // Waking may create objects that queue more; take turns until nothing is left.
  while (!pendingWake_.empty()) {
    std::vector<Ref<Behaviour>> pending;
    pending.swap(pendingWake_);
    for (auto& ref : pending)
      if (Behaviour* b = ref.get()) Wake(*b);
  }
}

void Engine::RefreshHierarchy(GameObject& go) {
  // Two passes: first the whole subtree takes its new state, then the hooks run, parents first.
  // So a behaviour enabled with its object already finds the active objects below it (a row
  // collecting its gates, a figure collecting the pieces it wears).
  struct Change {
    Ref<GameObject> object;
    bool now = false;
  };
  struct Collect {
    static void Run(GameObject& o, std::vector<Change>& out) {
      const bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
      const bool now = parentActive && o.activeSelf_ && !o.destroying_;
      if (now == o.activeInHierarchy_) return;
      o.activeInHierarchy_ = now;
      out.push_back({Ref<GameObject>(o), now});
      for (auto& child : o.children_) Run(*child, out);
    }
  };
  std::vector<Change> changes;
  Collect::Run(go, changes);
  for (const Change& change : changes) {
    GameObject* o = change.object.get();
    if (!o) continue;
    // Hooks may add components or children, or flip this object again: re-check on every step.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      if (o->activeInHierarchy_ != change.now) break;
      auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
      if (!b || b->destroyed_) continue;
      if (change.now)
        Wake(*b);
      else
        Sleep(*b);
    }
  }
}

void Engine::SetBehaviourEnabled(Behaviour& b, bool value) {
  if (b.enabled_ == value) return;
  b.enabled_ = value;
  if (!b.gameObject_->activeInHierarchy_ || b.destroyed_) return;
  if (value) {
    Wake(b);
  } else if (b.onEnableCalled_) {
    // Disabling a behaviour leaves its routines running, unlike deactivating its object.
    b.onEnableCalled_ = false;
    Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
  }
}

void Engine::MarkSubtreeDestroyed(GameObject& go) {
  go.destroying_ = true;
  for (auto& child : go.children_) MarkSubtreeDestroyed(*child);
}

void Engine::DestroyDeferred(GameObject& go) {
  if (go.destroying_) return;
  MarkSubtreeDestroyed(go);
  // Deactivate at once (OnDisable with the object still alive), then every Ref reads empty.
  RefreshHierarchy(go);
  struct Marker {
    static void Mark(GameObject& o) {
      o.MarkDestroyed();
      o.transform_.MarkDestroyed();
      for (auto& c : o.components_) c->MarkDestroyed();
      for (auto& child : o.children_) Mark(*child);
    }
  };
  Marker::Mark(go);
  destroyQueue_.push_back(&go);
}

void Engine::DestroyDeferred(Component& c) {
  if (!c.IsAlive()) return;
  assert(dynamic_cast<Transform*>(&c) == nullptr && "a Transform cannot be destroyed");
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    Sleep(*b);
    b->destroyed_ = true;
  }
  c.MarkDestroyed();
  componentDestroyQueue_.push_back(&c);
}

void Engine::ProcessDestroys() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* c : components) {
      GameObject& owner = *c->gameObject_;
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
        auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
        if (it != behaviours_.end()) {
          *it = nullptr;
          --liveBehaviours_;
        }
      }
      std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    for (GameObject* go : objects) FreeObject(*go);
  }
}

void Engine::Unregister(GameObject& go) {
  for (auto& c : go.components_) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) {
      *it = nullptr;
      --liveBehaviours_;
    }
  }
  for (auto& child : go.children_) Unregister(*child);
}

void Engine::FreeObject(GameObject& go) {
  struct Hooks {
    static void OnDestroy(GameObject& o) {
      for (std::size_t i = 0; i < o.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get()); b && b->awoken_)
          Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
      for (std::size_t i = 0; i < o.children_.size(); ++i) OnDestroy(*o.children_[i]);
    }
  };
  Hooks::OnDestroy(go);
  Unregister(go);
  auto& siblings = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
  std::erase_if(siblings, [&go](const auto& p) { return p.get() == &go; });
}

void Engine::DestroyNow(GameObject& go) {
  DestroyDeferred(go);
  ProcessDestroys();
}

void Engine::DestroySceneObjects(Scene& scene) {
  for (auto& root : scene.roots_)
    if (!root->destroying_) DestroyDeferred(*root);
  ProcessDestroys();
}

void Engine::DontDestroyOnLoad(GameObject& go) {
  if (go.parent_ || !go.scene_) {
    Log("DontDestroyOnLoad only works for root GameObjects");
    return;
  }
  if (!keptScene_) keptScene_.reset(new Scene("DontDestroyOnLoad", -1));
  if (go.scene_ == keptScene_.get()) return;
  auto& roots = go.scene_->roots_;
  auto it =
      std::find_if(roots.begin(), roots.end(), [&go](const auto& p) { return p.get() == &go; });
  if (it == roots.end()) return;
  keptScene_->roots_.push_back(std::move(*it));
  roots.erase(it);
  go.scene_ = keptScene_.get();
}

std::unique_ptr<GameObject> Engine::CreateDetached(std::string name) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  go->activeSelf_ = false;
  go->activeInHierarchy_ = false;
  return go;
}

void Engine::FreeDetached(std::unique_ptr<GameObject> go) {
  if (!go) return;
  Unregister(*go);
  go.reset();
}

// ---- scenes ------------------------------------------------------------------------------------

void Engine::AddSceneDefinition(int buildIndex, std::string name, SceneBuilder builder) {
  definitions_.push_back({buildIndex, std::move(name), std::move(builder)});
}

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
  if (!d) {
    Log("Scene with build index " + std::to_string(buildIndex) +
        " couldn't be loaded because it has not been added to the build list");
    return;
  }
  loadRequests_.push_back({d, LoadSceneMode::Single, false});
}

void Engine::RequestLoad(std::string_view name, LoadSceneMode mode) {
  const SceneDefinition* d = FindDefinition(name);
  if (!d) {
    Log("Scene '" + std::string(name) +
        "' couldn't be loaded because it has not been added to the build list");
    return;
  }
  loadRequests_.push_back({d, mode, false});
}

void Engine::RequestUnload(std::string_view name) {
  if (const SceneDefinition* d = FindDefinition(name)) loadRequests_.push_back({d, {}, true});
}

void Engine::ProcessLoads() {
  while (!loadRequests_.empty()) {
    std::vector<LoadRequest> requests;
    requests.swap(loadRequests_);
    for (const LoadRequest& r : requests) {
      if (r.unload) {
        auto it = std::find_if(scenes_.begin(), scenes_.end(),
                               [&r](const auto& s) { return s->name_ == r.definition->name; });
        if (it == scenes_.end()) continue;
        DestroySceneObjects(**it);
        (*it)->loaded_ = false;
        if (activeScene_ == it->get()) activeScene_ = nullptr;
        scenes_.erase(it);
        continue;
      }
      if (r.mode == LoadSceneMode::Single) {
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
        DeferredWake wake;
        try {
          r.definition->builder(scene);
        } catch (const std::exception& e) {
          Log("Building scene '" + scene.name_ + "' failed: " + e.what());
        }
        buildingScene_ = outer;
      }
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

// ---- faces -------------------------------------------------------------------------------------

float Time::deltaTime() {
  const TimeState& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
  return Engine::Current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return Engine::Current().time().fixedDeltaTime;
}
float Time::timeScale() {
  return Engine::Current().time().timeScale;
}
double Time::time() {
  return Engine::Current().time().time;
}
double Time::unscaledTime() {
  return Engine::Current().time().unscaledTime;
}
std::uint64_t Time::frameCount() {
  return Engine::Current().time().frameCount;
}
void Time::SetTimeScale(float scale) {
  Engine::Current().time().timeScale = std::max(0.0f, scale);
}
void Time::SetFixedDeltaTime(float seconds) {
  Engine::Current().time().fixedDeltaTime = seconds;
}

void SceneManager::AddToBuildList(int buildIndex, std::string name, SceneBuilder builder) {
  Engine::Current().AddSceneDefinition(buildIndex, std::move(name), std::move(builder));
}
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
Scene& SceneManager::GetActiveScene() {
  return Engine::Current().activeScene();
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
  return Engine::Current().FindScene(name);
}
int SceneManager::sceneCount() {
  return static_cast<int>(Engine::Current().loadedScenes().size());
}
Scene& SceneManager::GetSceneAt(int index) {
  return *Engine::Current().loadedScenes().at(index);
}
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
  return Engine::Current().sceneLoaded();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

}  // namespace engine
