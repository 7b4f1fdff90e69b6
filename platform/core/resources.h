// Assets registered under resource paths ("Prefabs/Environments/Environment0") and loaded by
// path, and assets made on first request and shared by every later one (a synthesised clip, a
// painted icon, a combined mesh: the same every time they are made). The current engine owns both
// kinds, so a shared asset lasts the process and goes with the engine at shutdown.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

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

  // The asset of type T made under key, making it with make() the first time. Callers share it
  // and must not change it: every scene built later gets the same one. Keys are per type, so a
  // clip and a sprite may both be called "coin".
  template <class T, class Make>
  std::shared_ptr<T> Shared(std::string_view key, Make&& make) {
    const std::type_index type(typeid(T));
    // Looked up by view: a scene build asks for hundreds of assets it already has.
    auto it = shared_.find(SharedKeyView{type, key});
    if (it == shared_.end()) {
      std::shared_ptr<const void> made = std::shared_ptr<const T>(make());
      it = shared_.emplace(SharedKey{type, std::string(key)}, std::move(made)).first;
    }
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(it->second));
  }
  std::size_t sharedCount() const { return shared_.size(); }

  void Clear() {
    entries_.clear();
    shared_.clear();
  }

private:
  struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
  };
  struct SharedKey {
    std::type_index type;
    std::string name;
  };
  struct SharedKeyView {
    std::type_index type;
    std::string_view name;
  };
  // Hashed by name alone: comparing types orders them by their mangled names, and the keys of
  // one build share long prefixes, so a tree lookup paid several string compares per level.
  struct SharedHash {
    using is_transparent = void;
    template <class K>
    std::size_t operator()(const K& k) const {
      return std::hash<std::string_view>{}(k.name);
    }
  };
  struct SharedEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::string_view(a.name) == std::string_view(b.name) && a.type == b.type;
    }
  };
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<SharedKey, std::shared_ptr<const void>, SharedHash, SharedEqual> shared_;
};

// The static face on the current engine.
class Resources {
public:
  template <class T>
  static T* Load(std::string_view path);
  template <class T>
  static void Add(std::string path, std::shared_ptr<T> asset);
  // Without an engine (a tool, a test of one asset) the asset is made fresh each time.
  template <class T, class Make>
  static std::shared_ptr<T> Shared(std::string_view key, Make&& make);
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
template <class T, class Make>
std::shared_ptr<T> Resources::Shared(std::string_view key, Make&& make) {
  if (!Engine::Exists()) return std::shared_ptr<T>(make());
  return Engine::Current().resources().Shared<T>(key, std::forward<Make>(make));
}
}  // namespace engine
