// The pool's scan is linear over every instance it made; pools stay at tens of objects and the
// preload at creation moves the instantiation cost to scene load.
#include "game/util/object_pool.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"

void ObjectPool::Awake() {
  if (autoPreload) PreloadObjects();
}

engine::GameObject* ObjectPool::Pool(const engine::Prefab& prefab) {
  const std::string& wanted = prefab.name();
  const int n = std::min(count, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = list[i].get();
    if (go && !go->activeSelf() && go->name == wanted) return go;
  }
  return Create(prefab);
}

engine::GameObject* ObjectPool::Pool(int prefabIndex) {
  if (prefabIndex < 0 || prefabIndex >= static_cast<int>(prefabs.size()) || !prefabs[prefabIndex]) {
    engine::Log("ObjectPool " + name() + ": no template at index " + std::to_string(prefabIndex));
    return nullptr;
  }
  return Pool(*prefabs[prefabIndex]);
}

engine::GameObject* ObjectPool::PoolRandomly() {
  if (prefabs.empty()) return nullptr;
  return Pool(engine::Random::Range(0, static_cast<int>(prefabs.size())));
}

engine::GameObject* ObjectPool::PoolFirstPrefab() {
  return Pool(0);
}

engine::GameObject* ObjectPool::Create(const engine::Prefab& prefab) {
  // Switched off before it wakes: a spare must not play its sound or effect at preload; it wakes
  // when a caller first switches it on.
  engine::DeferredWake wake;
  engine::GameObject& go = engine::Instantiate(prefab, &transform());
  go.name = prefab.name();
  go.SetActive(false);
  list.emplace_back(go);
  count = static_cast<int>(list.size());
  return &go;
}

void ObjectPool::Preload(int objectIndex, int noOfObjec) {
  if (objectIndex < 0 || objectIndex >= static_cast<int>(prefabs.size()) || !prefabs[objectIndex])
    return;
  for (int i = 0; i < noOfObjec; ++i) Create(*prefabs[objectIndex]);
}

void ObjectPool::PreloadObjects() {
  list.clear();
  count = 0;
  for (int i = 0; i < static_cast<int>(prefabs.size()); ++i) Preload(i, noOfPreloadObjects);
}

void ObjectPool::Remove(engine::GameObject* obj) {
  auto it = std::find_if(list.begin(), list.end(), [obj](const engine::Ref<engine::GameObject>& r) {
    return r.get() == obj;
  });
  if (it != list.end()) list.erase(it);
  count = static_cast<int>(list.size());
}

void ObjectPool::DestroyObject(engine::GameObject* obj) {
  Remove(obj);
  if (obj) engine::Destroy(obj);
}

void ObjectPool::DestroyObjects() {
  const int n = std::min(count, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i)
    if (engine::GameObject* go = list[i].get()) engine::Destroy(go);
  list.clear();
  count = 0;
}
