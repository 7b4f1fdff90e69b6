// Assets registered under resource paths ("Prefabs/Environments/Environment0") and loaded by
// path, and assets made on first request and shared by every later one (a synthesised clip, a
// painted icon, a combined mesh: the same every time they are made). The current engine owns both
// kinds, so a shared asset lasts the process and goes with the engine at shutdown.
#pragma once

#include <map>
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
  std::shared_ptr<T> Shared(const std::string& key, Make&& make) {
    auto [it, added] = shared_.try_emplace({std::type_index(typeid(T)), key});
    if (added) it->second = std::shared_ptr<const T>(make());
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
  std::unordered_map<std::string, Entry> entries_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> shared_;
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
  static std::shared_ptr<T> Shared(const std::string& key, Make&& make);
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
std::shared_ptr<T> Resources::Shared(const std::string& key, Make&& make) {
  if (!Engine::Exists()) return std::shared_ptr<T>(make());
  return Engine::Current().resources().Shared<T>(key, std::forward<Make>(make));
}
}  // namespace engine
