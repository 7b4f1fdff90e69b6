#include "platform/core/game_object.h"

#include "platform/core/check.h"
#include "platform/core/engine.h"

namespace engine {

std::uint32_t detail::NextComponentTypeIndex() {
  static std::uint32_t last = 0;
  return ++last;
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  transform_.gameObject_ = this;
}

GameObject::~GameObject() {
  // Children and components go with their owner; Refs to them read empty from here on.
  // The list of watched writes may name this transform: a new revision tells it is stale.
  if (transform_.watched()) ChangedStructure();
  children_.clear();
  components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent, bool active) {
  Engine& engine = Engine::Current();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject& go = *owned;
  go.activeSelf_ = active;
  if (parent) {
    GameObject& p = parent->gameObject();
    go.parent_ = &p;
    go.transform_.parent_ = &p.transform_;
    // Most parents get a few children: grow past the first reallocations in one step.
    if (p.children_.capacity() == 0) p.children_.reserve(4);
    p.children_.push_back(std::move(owned));
  } else {
    Scene& scene = engine.TargetScene();
    go.scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
  }
  Transform::HierarchyChanged();
  engine.RefreshHierarchy(go);
  return go;
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

void GameObject::MarkDrawn(std::uint64_t frame) {
  // An ancestor stamped already in this frame has had the rest of its chain stamped as well.
  for (GameObject* go = this; go && go->lastDrawnFrame_ != frame; go = go->parent_)
    go->lastDrawnFrame_ = frame;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Engine::Current().RefreshHierarchy(*this);
}

bool GameObject::TouchesUi() const {
  if (uiBelow_) return true;
  for (const GameObject* go = parent_; go; go = go->parent_)
    if (go->holdsUiPart_) return true;
  return false;
}

void GameObject::MarkUiBelow() {
  for (GameObject* go = this; go && !go->uiBelow_; go = go->parent_) go->uiBelow_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component& c = *component;
  // Most objects carry two to four components: one allocation instead of up to three.
  if (components_.capacity() == 0) components_.reserve(4);
  components_.push_back(std::move(component));
  if (c.uiPart_) {
    holdsUiPart_ = true;
    MarkUiBelow();
  }
  ChangedStructure(*this);
  // The caller holds a reference to the new component, so a refused one still lives until its
  // object is freed at the end of the frame; it is born destroyed and never wakes.
  if (destroying_) {
    c.MarkDestroyed();
    if (auto* b = c.asBehaviour()) b->destroyed_ = true;
  }
  HL_CHECK_OR_RETURN(!destroying_, "AddComponent refused: '" + name + "' has been destroyed");
  Engine::Current().OnAttached(c);
}

void Destroy(GameObject* object) {
  if (object) Destroy(*object);
}
void Destroy(GameObject& object) {
  Engine::Current().DestroyDeferred(object);
}
void Destroy(Component* component) {
  if (!component) return;
  if (auto* t = dynamic_cast<Transform*>(component)) {
    Destroy(&t->gameObject());  // destroying a transform means destroying its object
    return;
  }
  Engine::Current().DestroyDeferred(*component);
}
void DontDestroyOnLoad(GameObject& object) {
  Engine::Current().DontDestroyOnLoad(object);
}

// ---- Component and Behaviour -------------------------------------------------------------------

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name;
}

void Behaviour::SetEnabled(bool value) {
  if (value != enabled_) GameObject::ChangedStructure(gameObject());
  Engine::Current().SetBehaviourEnabled(*this, value);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject().activeInHierarchy();
}

}  // namespace engine
