// Size classes of 16 bytes, carved from shared chunks as they are first needed (so untouched
// memory stays unmapped) and kept on per-thread free lists afterwards. Chunks are never given
// back: a scene's teardown is followed by the next build, which takes the same blocks again.
#include "platform/core/block_pool.h"

#include <cstdint>

namespace engine::detail {

#if !HL_BLOCK_POOL_ON

void* AllocateBlock(std::size_t size) {
  return ::operator new(size);
}
void FreeBlock(void* block, std::size_t) noexcept {
  ::operator delete(block);
}

#else

namespace {

constexpr std::size_t kGrain = 16;
static_assert(kGrain >= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
constexpr std::size_t kClasses = kPooledBlockMax / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeNode {
  FreeNode* next;
};

// Trivially destructible, so a thread's exit runs nothing here; its chunks stay valid for the
// blocks other threads still hold.
struct Pools {
  FreeNode* free[kClasses];
  char* carve;
  char* carveEnd;
};
thread_local Pools t_pools{};

std::size_t ClassOf(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kGrain;
}

[[gnu::noinline]] void* Carve(Pools& pools, std::size_t bytes) {
  if (static_cast<std::size_t>(pools.carveEnd - pools.carve) < bytes) {
    pools.carve = static_cast<char*>(::operator new(kChunkBytes));
    pools.carveEnd = pools.carve + kChunkBytes;
  }
  void* block = pools.carve;
  pools.carve += bytes;
  return block;
}

}  // namespace

void* AllocateBlock(std::size_t size) {
  if (size > kPooledBlockMax) return ::operator new(size);
  Pools& pools = t_pools;
  const std::size_t c = ClassOf(size);
  if (FreeNode* node = pools.free[c]) {
    pools.free[c] = node->next;
    return node;
  }
  return Carve(pools, (c + 1) * kGrain);
}

void FreeBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kPooledBlockMax) {
    ::operator delete(block);  // unsized: not every compiler we build with declares the sized one
    return;
  }
  Pools& pools = t_pools;
  const std::size_t c = ClassOf(size);
  auto* node = static_cast<FreeNode*>(block);
  node->next = pools.free[c];
  pools.free[c] = node;
}

#endif

}  // namespace engine::detail
