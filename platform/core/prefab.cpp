/*
 * Builds objects by running a prefab's factory on a fresh root, either for a new instance or, once
 * on demand, for a template that is cached under a detached holder.
 */
#include "platform/core/prefab.h"

#include "platform/core/engine.h"

namespace engine {

Prefab::Prefab(std::string name, Builder build)
    : name_(std::move(name)), build_(std::move(build)) {}

Prefab::~Prefab() {
  // Without an engine the holder is simply freed with the other members.
  if (templateHolder_ && Engine::Exists())
    Engine::Current().FreeDetached(std::move(templateHolder_));
}

GameObject& Prefab::Template() const {
  if (!template_) {
    Engine& engine = Engine::Current();
    // The holder is inactive and in no scene, so nothing under it ever wakes or updates.
    templateHolder_ = engine.CreateDetached(name_ + " (template)");
    DeferredWake wake;
    GameObject& root = GameObject::Create(name_, &templateHolder_->transform());
    build_(root);
    // Set only after the factory returns; the holder owns the object.
    template_ = &root;
  }
  return *template_;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
  DeferredWake wake;
  GameObject& root = GameObject::Create(prefab.name_, parent);
  prefab.build_(root);
  return root;
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // Spans the inner call, whose own deferral ends before the position and rotation are set.
  DeferredWake wake;
  GameObject& root = Instantiate(prefab, parent);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  return root;
}

}  // namespace engine
