// The property id table. Process-wide on purpose: ids are plain names made small, identical
// for every engine, so a component may keep one in a static.
#include "platform/media/shader.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct PropertyTable {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names{""};  // index 0 is never handed out
};

PropertyTable& Table() {
  static PropertyTable table;
  return table;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  PropertyTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto [it, added] = t.ids.try_emplace(std::string(name), static_cast<int>(t.names.size()));
  if (added) t.names.emplace_back(name);
  return it->second;
}

std::string Shader::PropertyName(int id) {
  PropertyTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (id <= 0 || id >= static_cast<int>(t.names.size())) return {};
  return t.names[static_cast<std::size_t>(id)];
}

}  // namespace engine
