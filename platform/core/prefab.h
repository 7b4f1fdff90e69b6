// A named template object built by a factory function. Instantiate runs the factory afresh, so
// every instance starts from the template's values; Template() gives one inactive, never-woken
// instance for reading a template's components without instantiating it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace engine {

class Prefab {
public:
  using Builder = std::function<void(GameObject& root)>;
  Prefab(std::string name, Builder build);
  ~Prefab();
  Prefab(const Prefab&) = delete;
  Prefab& operator=(const Prefab&) = delete;

  const std::string& name() const { return name_; }
  GameObject& Template() const;

private:
  friend GameObject& Instantiate(const Prefab&, Transform*);
  std::string name_;
  Builder build_;
  mutable std::unique_ptr<GameObject> templateHolder_;
  mutable GameObject* template_ = nullptr;
};

// A fresh object named exactly as the template, under parent (or a root of the active scene).
// Its behaviours wake after the factory has set every field.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
