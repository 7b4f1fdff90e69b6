// Keeps ready-made instances of a few templates so short-lived effects and sounds are reused. An
// instance is free while its object is inactive: Pool hands one out inactive, the caller places
// and activates it, and it returns by deactivating itself. The pool only grows.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"

class ObjectPool final : public engine::Behaviour {
public:
  std::vector<const engine::Prefab*> prefabs;  // never empty; addressed by index
  int noOfPreloadObjects = 20;                 // per template
  bool autoPreload = true;
  // Every instance created, in creation order; destroyed ones stay as empty entries.
  std::vector<engine::Ref<engine::GameObject>> list;
  int count = 0;  // entries in list

  void Awake() override;

  const engine::Prefab* firstPrefab() const { return prefabs.empty() ? nullptr : prefabs[0]; }

  // The first live, inactive instance named as the template; a new one when there is none.
  engine::GameObject* Pool(const engine::Prefab& prefab);
  engine::GameObject* Pool(int prefabIndex);
  engine::GameObject* PoolRandomly();
  engine::GameObject* PoolFirstPrefab();
  // A new inactive instance under the pool, appended to list.
  engine::GameObject* Create(const engine::Prefab& prefab);
  void Preload(int objectIndex, int noOfObjec);
  void PreloadObjects();
  void Remove(engine::GameObject* obj);
  void DestroyObject(engine::GameObject* obj);
  void DestroyObjects();
};
