// Memory for the many small, short-lived things a scene build makes and its teardown frees
// (objects, components, liveness): free lists by size class, per thread, that keep their blocks
// for the next build instead of handing each one back to the general heap.
#pragma once

#include <cstddef>
#include <new>

// AddressSanitizer builds (gcc says so by __SANITIZE_ADDRESS__, clang by __has_feature) take
// every block from the general heap, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define HL_BLOCK_POOL_ON 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HL_BLOCK_POOL_ON 0
#endif
#endif
#ifndef HL_BLOCK_POOL_ON
#define HL_BLOCK_POOL_ON 1
#endif

namespace engine::detail {

// Blocks up to this size come from the pool; larger requests go to the general heap.
inline constexpr std::size_t kPooledBlockMax = 1024;

// Alignment is that of operator new (16 bytes). Under AddressSanitizer both forward to the
// general heap, so that a use after free is still caught.
void* AllocateBlock(std::size_t size);
// size must be the size the block was asked for. A block may be freed on another thread than
// the one that made it; it then serves that thread.
void FreeBlock(void* block, std::size_t size) noexcept;

// For std::allocate_shared and containers.
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool aligns as new does");
    return static_cast<T*>(AllocateBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine::detail
