// Assets registered under resource paths ("Prefabs/Environments/Environment0") and loaded by
// path. The game's set-up code registers them when the engine starts; a missing path loads as
// null, as the engine's own loader would.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class ResourceRegistry {
public:
  template <class T>
  void Add(std::string path, std::shared_ptr<T> asset) {
    entries_[std::move(path)] = Entry{std::type_index(typeid(T)), std::move(asset)};
  }
  template <class T>
  T* Load(std::string_view path) const {
    auto it = entries_.find(std::string(path));
    if (it == entries_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
    return static_cast<T*>(it->second.asset.get());
  }
  bool Contains(std::string_view path) const { return entries_.count(std::string(path)) > 0; }
  void Clear() { entries_.clear(); }

private:
  struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
  };
  std::unordered_map<std::string, Entry> entries_;
};

// The static face on the current engine.
class Resources {
public:
  template <class T>
  static T* Load(std::string_view path);
  template <class T>
  static void Add(std::string path, std::shared_ptr<T> asset);
};

}  // namespace engine

#include "platform/core/engine.h"

namespace engine {
template <class T>
T* Resources::Load(std::string_view path) {
  return Engine::Current().resources().Load<T>(path);
}
template <class T>
void Resources::Add(std::string path, std::shared_ptr<T> asset) {
  Engine::Current().resources().Add<T>(std::move(path), std::move(asset));
}
}  // namespace engine
