// A base for scene components reached through one process-wide instance that is looked up on
// demand: the first active T of the loaded scenes, kept until it is destroyed. Derive as
// class Foo : public Singleton<Foo>.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/reflection.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
  // Null, with a log line, while the scenes hold no T; the search is repeated on every call.
  static T* Instance() {
    if (T* kept = instance->get()) return kept;
    if (T* found = engine::FindObjectOfType<T>()) {
      instance = engine::Ref<T>(found);
      return found;
    }
    engine::Log("An instance of " + engine::TypeName<T>() +
                " is needed in the scene, but there is none.");
    return nullptr;
  }

protected:
  static inline engine::Static<engine::Ref<T>> instance;
};
