// Copies the state of one component onto another of the same type: the properties that can be
// written and the fields its type declares for itself (engine::DeclaredMembers), not those of its
// base types.
#pragma once

#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

class Copier final {
public:
  // Null, copying nothing, when comp and other are not of the same type. A property whose read
  // or write fails is skipped; a field copy that fails is not caught.
  template <class T>
  static T* GetCopyOf(engine::Component& comp, const T& other) {
    const engine::Component& source = other;
    if (typeid(comp) != typeid(source)) return nullptr;
    const auto& members = engine::DeclaredMembers::Of(typeid(comp));
    for (const engine::MemberInfo& m : members) {
      if (m.kind != engine::MemberKind::Property || !m.copy) continue;
      try {
        m.copy(comp, source);
      } catch (...) {
        // A property that cannot be read or written here is left as it is.
      }
    }
    for (const engine::MemberInfo& m : members)
      if (m.kind == engine::MemberKind::Field) m.copy(comp, source);
    return dynamic_cast<T*>(&comp);
  }
};
