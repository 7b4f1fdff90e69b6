#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/check.h"
#include "platform/core/frame_work.h"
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
  if (config_.identity.windowTitle.empty()) config_.identity.windowTitle = config_.identity.name;
  dataFolder_ = config_.dataFolder.empty() ? DefaultDataFolder(config_.identity.dataFolderName)
                                           : config_.dataFolder;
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

DeferredWake::DeferredWake() {
  Engine::Current().BeginDeferredWake();
}

DeferredWake::~DeferredWake() {
  Engine::Current().EndDeferredWake();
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
  for (auto& order : frameOrder_) order.clear();
  joining_.clear();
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

  ForEachSystem(kSampleInput, [](System& s) { s.SampleInput(); });

  t.fixedAccumulator += t.deltaTime;
  // A little slack so that an accumulator of exactly one step (in float arithmetic) runs it.
  while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.inFixedStep = true;
    RunUpdates(Behaviour::kFixedUpdateHook);
    ForEachSystem(kFixedStep, [&t](System& s) { s.FixedStep(t.fixedDeltaTime); });
    t.inFixedStep = false;
  }
  if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;

  RunStarts();
  RunUpdates(Behaviour::kUpdateHook);
  routines_->ResumeDue();
  ForEachSystem(kAdvance, [&t](System& s) { s.Advance(t.deltaTime, t.unscaledDeltaTime); });
  RunUpdates(Behaviour::kLateUpdateHook);
  ForEachSystem(kLateUpdate, [](System& s) { s.LateUpdate(); });
  ForEachSystem(kRender, [](System& s) { s.Render(); });
  routines_->ResumeEndOfFrame();
  ProcessDestroys();
  routines_->Cleanup();
}

// A system created during a phase runs in it only if its rank is still to come.
template <class F>
void Engine::ForEachSystem(Phase phase, F&& f) {
  if (!joining_.empty()) JoinSystems(phase, nullptr);
  const std::vector<RankedSystem>& order = frameOrder_[phase];
  for (std::size_t i = 0; i < order.size(); ++i) {
    f(*order[i].system);
    if (!joining_.empty()) JoinSystems(phase, &i);
  }
}

// Joins every phase the system takes part in; the cursor is the walk of `phase` under way.
void Engine::JoinSystems(Phase phase, std::size_t* cursor) {
  std::vector<RankedSystem> joining;
  joining.swap(joining_);
  for (const RankedSystem& s : joining) {
    for (int p = 0; p < kPhaseCount; ++p) {
      if (!(s.phases & (1u << p))) continue;
      std::vector<RankedSystem>& order = frameOrder_[p];
      const auto at =
          std::upper_bound(order.begin(), order.end(), s.rank,
                           [](SystemRank rank, const RankedSystem& e) { return rank < e.rank; });
      const auto position = static_cast<std::size_t>(at - order.begin());
      order.insert(at, s);
      if (p == phase && cursor && position <= *cursor) ++*cursor;
    }
  }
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
    SyncUpdateLists(*b);
    Guarded(*b, "Start", [b] { b->Start(); });
  }
  // Hand the list's room back: a scene load queues thousands, and regrowing it cost a reload.
  pending.clear();
  if (pendingStarts_.empty()) pendingStarts_.swap(pending);
}

void Engine::RunUpdates(int hook) {
  static constexpr void (Behaviour::*kCalls[])() = {&Behaviour::FixedUpdate, &Behaviour::Update,
                                                    &Behaviour::LateUpdate};
  static constexpr const char* kNames[] = {"FixedUpdate", "Update", "LateUpdate"};
  const auto call = kCalls[hook];
  const char* name = kNames[hook];
  // Listed means started and enabled; behaviours created during the walk are not listed before
  // their Start, next frame. The object is read again at each turn, as an earlier call may have
  // deactivated it.
  updateLists_[hook].Walk([this, hook, call, name](Behaviour& b) {
    if (!b.enabled_ || !b.gameObject_->activeInHierarchy_) return;
    Guarded(b, name, [&b, call] { (b.*call)(); });
    if (!b.usesHook_[hook] && b.listedFor_[hook]) {
      b.listedFor_[hook] = false;
      updateLists_[hook].Remove(b.creationOrder_);
    }
  });
}

// A behaviour is listed for a hook while it runs (OnEnable called, Start run) and its class
// overrides that hook; every change of those flags comes through here.
void Engine::SyncUpdateLists(Behaviour& b) {
  const bool runs = b.onEnableCalled_ && b.started_ && !b.destroyed_ && b.creationOrder_ != 0;
  for (int h = 0; h < Behaviour::kHookCount; ++h) {
    const bool want = runs && b.usesHook_[h];
    if (want == b.listedFor_[h]) continue;
    b.listedFor_[h] = want;
    if (want)
      updateLists_[h].Insert(b, b.creationOrder_);
    else
      updateLists_[h].Remove(b.creationOrder_);
  }
}

void Engine::RemoveFromUpdates(Behaviour& b) {
  if (b.creationOrder_ == 0) return;
  for (int h = 0; h < Behaviour::kHookCount; ++h)
    if (b.listedFor_[h]) {
      b.listedFor_[h] = false;
      updateLists_[h].Remove(b.creationOrder_);
    }
  b.creationOrder_ = 0;
  --liveBehaviours_;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Engine::OnAttached(Component& c) {
  auto* b = c.asBehaviour();
  if (!b) return;
  b->creationOrder_ = nextCreationOrder_++;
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
    SyncUpdateLists(b);
    Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
    QueueStart(b);
  }
}

void Engine::Sleep(Behaviour& b) {
  if (b.onEnableCalled_) {
    b.onEnableCalled_ = false;
    SyncUpdateLists(b);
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
  HL_CHECK_OR_RETURN(deferWakeDepth_ > 0, "EndDeferredWake without a matching begin");
  if (--deferWakeDepth_ > 0) return;
  // Waking may create objects that queue more; take turns until nothing is left.
  while (!pendingWake_.empty()) {
    std::vector<Ref<Behaviour>> pending;
    pending.swap(pendingWake_);
    for (auto& ref : pending)
      if (Behaviour* b = ref.get()) Wake(*b);
    pending.clear();
    if (pendingWake_.empty()) pendingWake_.swap(pending);  // keeps its room for the next load
  }
}

void Engine::RefreshHierarchy(GameObject& go) {
  GameObject::ChangedStructure(go);  // created, (de)activated, reparented or destroyed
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
  if (go.children_.empty() && go.components_.empty()) {
    // A bare object (every new one): nothing to wake or put to sleep, so no list to build.
    const bool parentActive = go.parent_ ? go.parent_->activeInHierarchy_ : true;
    go.activeInHierarchy_ = parentActive && go.activeSelf_ && !go.destroying_;
    return;
  }
  // The lists outlive the call: a scene's teardown lists thousands of objects, and growing a
  // fresh list for it each time was a good share of a reload. A hook may refresh again while a
  // list is walked, so each nesting level has its own.
  static thread_local std::vector<std::unique_ptr<std::vector<Change>>> scratch;
  static thread_local std::size_t depth = 0;
  if (scratch.size() <= depth) scratch.push_back(std::make_unique<std::vector<Change>>());
  std::vector<Change>& changes = *scratch[depth];
  struct Release {
    std::vector<Change>& list;
    std::size_t& depth;
    ~Release() {
      list.clear();  // no Ref kept past the call
      --depth;
    }
  } release{changes, depth};
  ++depth;
  Collect::Run(go, changes);
  for (const Change& change : changes) {
    GameObject* o = change.object.get();
    if (!o) continue;
    // Hooks may add components or children, or flip this object again: re-check on every step.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      if (o->activeInHierarchy_ != change.now) break;
      auto* b = o->components_[i]->asBehaviour();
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
    SyncUpdateLists(b);
    Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
  }
}

void Engine::MarkSubtreeDestroyed(GameObject& go) {
  go.destroying_ = true;
  for (auto& child : go.children_) MarkSubtreeDestroyed(*child);
}

void Engine::DestroyDeferred(GameObject& go) {
  HL_CHECK_OR_RETURN(!go.destroying_, "Destroy called twice on '" + go.name + "'");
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
  GameObject::ChangedStructure(go);  // its components are dead now
  Transform::HierarchyChanged();     // path lookups skip it from now on
  destroyQueue_.push_back(&go);
}

void Engine::DestroyDeferred(Component& c) {
  HL_CHECK_OR_RETURN(c.IsAlive(), "Destroy called twice on a component of '" + c.name() + "'");
  HL_CHECK_OR_RETURN(dynamic_cast<Transform*>(&c) == nullptr, "A Transform cannot be destroyed");
  if (auto* b = c.asBehaviour()) {
    Sleep(*b);
    b->destroyed_ = true;
  }
  c.MarkDestroyed();
  GameObject::ChangedStructure(c.gameObject());
  componentDestroyQueue_.push_back(&c);
}

void Engine::ProcessDestroys() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    bool ui = false;
    for (Component* c : components) {
      GameObject& owner = *c->gameObject_;
      ui = ui || owner.TouchesUi();
      if (auto* b = c->asBehaviour()) {
        if (b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
        RemoveFromUpdates(*b);
      }
      std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
    }
    if (ui)
      GameObject::ChangedStructure();
    else if (!components.empty())
      ++GameObject::structureRevision_;  // none of the owners touches the UI
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    for (GameObject* go : objects) FreeObject(*go);
  }
}

void Engine::Unregister(GameObject& go) {
  for (auto& c : go.components_) {
    auto* b = c->asBehaviour();
    if (b) RemoveFromUpdates(*b);
  }
  for (auto& child : go.children_) Unregister(*child);
}

void Engine::FreeObject(GameObject& go) {
  struct Hooks {
    static void OnDestroy(GameObject& o) {
      for (std::size_t i = 0; i < o.components_.size(); ++i)
        if (auto* b = o.components_[i]->asBehaviour(); b && b->awoken_)
          Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
      for (std::size_t i = 0; i < o.children_.size(); ++i) OnDestroy(*o.children_[i]);
    }
  };
  Hooks::OnDestroy(go);
  Unregister(go);
  // An object is in its list once: stop at it. A scene's teardown frees its roots in order, so
  // each is found first in the list instead of after a walk over all the others.
  auto& siblings = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&go](const auto& p) { return p.get() == &go; });
  if (it != siblings.end()) siblings.erase(it);
  Transform::HierarchyChanged();
}

void Engine::DestroyNow(GameObject& go) {
  DestroyDeferred(go);
  ProcessDestroys();
}

void Engine::DestroySceneObjects(Scene& scene) {
  if (!scene.roots_.empty()) ++FrameWork::tally().scenesDestroyed;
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

}  // namespace engine
