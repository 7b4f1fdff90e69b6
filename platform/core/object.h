// Base of everything that lives in a scene, and Ref<T>: the one non-owning handle the game keeps
// to objects and components. A Ref reads as empty once its object has been destroyed, which is how
// "a destroyed instance counts as none" is expressed everywhere.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "platform/core/block_pool.h"

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; outlives the object.
struct Liveness {
  bool alive = true;
};
}  // namespace detail

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A load makes and a teardown frees thousands of objects and components at once: they take
  // their memory from the block pool. The virtual destructor hands the size of the real class.
  static void* operator new(std::size_t size) { return detail::AllocateBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    detail::FreeBlock(block, size);
  }
  // Over-aligned classes keep the general heap, which honours their alignment.
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  // The global sized forms are not declared by every compiler we build with (clang without
  // sized deallocation), so the general heap gets the unsized ones.
  static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }

  int GetInstanceID() const { return id_; }
  // False from the moment Destroy was called on it (the memory stays valid until the frame ends).
  bool IsAlive() const { return alive_; }
  // Made on the first ask: most objects of a scene are never held by a Ref, a routine or an
  // event, and a scene build would otherwise pay an allocation for each of them.
  const std::shared_ptr<detail::Liveness>& liveness() const;

protected:
  void MarkDestroyed();

private:
  friend class Engine;
  mutable std::shared_ptr<detail::Liveness> life_;
  int id_ = 0;
  bool alive_ = true;
};

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->liveness() : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <class U,
            class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(ptr_ ? other.life_ : nullptr) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing an empty or destroyed Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Liveness> life_;
};

}  // namespace engine
