// The little reflection the engine offers: a readable name for a type, and the members a
// component type declares for itself so that generic code can copy one component's state onto
// another. C++ cannot list a class's members, so a type that wants this declares them once:
//
//   const bool kMoverMembers = engine::DeclaredMembers::Declare<Mover>({
//       engine::Field("speed", &Mover::speed),
//       engine::Property("volume", &Mover::volume, &Mover::SetVolume)});
//
// A type lists only its own members; those of its bases belong to the bases' declarations.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace engine {

// The readable name of a type as written in code, namespaces included ("engine::Camera").
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

enum class MemberKind { Field, Property };

struct MemberInfo {
  std::string name;
  MemberKind kind = MemberKind::Field;
  // Reads the member of from and writes it to to; both are of the declaring type. Empty for a
  // property that cannot be written.
  std::function<void(Component& to, const Component& from)> copy;
};

class DeclaredMembers final {
public:
  // Replaces an earlier declaration of T. Returns true, so it can initialise a constant.
  template <class T>
  static bool Declare(std::vector<MemberInfo> members) {
    static_assert(std::is_base_of_v<Component, T>, "members are declared for component types");
    Set(typeid(T), std::move(members));
    return true;
  }
  // In declaration order; empty for a type that declared none.
  static const std::vector<MemberInfo>& Of(const std::type_info& type);

private:
  static void Set(const std::type_info& type, std::vector<MemberInfo> members);
};

template <class T, class V>
MemberInfo Field(std::string name, V T::*field) {
  return {std::move(name), MemberKind::Field, [field](Component& to, const Component& from) {
            static_cast<T&>(to).*field = static_cast<const T&>(from).*field;
          }};
}

template <class T, class G, class S>
MemberInfo Property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
  return {std::move(name), MemberKind::Property,
          [getter, setter](Component& to, const Component& from) {
            (static_cast<T&>(to).*setter)((static_cast<const T&>(from).*getter)());
          }};
}

// A property that can only be read: declared, but never copied.
template <class T, class G>
MemberInfo Property(std::string name, G (T::*)() const) {
  return {std::move(name), MemberKind::Property, {}};
}

}  // namespace engine
