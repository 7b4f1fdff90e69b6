// Declarations are kept by type for the life of the process: they describe types, not state,
// so nothing resets them between plays.
#include "platform/core/reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

std::unordered_map<std::type_index, std::vector<MemberInfo>>& Registry() {
  static std::unordered_map<std::type_index, std::vector<MemberInfo>> registry;
  return registry;
}

}  // namespace

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

const std::vector<MemberInfo>& DeclaredMembers::Of(const std::type_info& type) {
  static const std::vector<MemberInfo> none;
  const auto it = Registry().find(std::type_index(type));
  return it == Registry().end() ? none : it->second;
}

void DeclaredMembers::Set(const std::type_info& type, std::vector<MemberInfo> members) {
  Registry()[std::type_index(type)] = std::move(members);
}

}  // namespace engine
