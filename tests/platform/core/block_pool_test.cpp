// The block pool under objects and components: blocks of any size stay apart while held, come
// back for the next request of their class, may be freed on another thread, and a Ref to an
// object whose memory was taken by a new one still reads empty.
#include "platform/core/block_pool.h"

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

using detail::AllocateBlock;
using detail::FreeBlock;

struct Held {
  unsigned char* block;
  std::size_t size;
  unsigned char fill;
};

TEST(BlockPoolTest, HeldBlocksOfEverySizeStayApartAndAligned) {
  std::vector<Held> held;
  for (std::size_t size : {1, 8, 16, 17, 48, 100, 255, 512, 1000, 1024, 1025, 4096}) {
    for (int i = 0; i < 40; ++i) {
      auto* block = static_cast<unsigned char*>(AllocateBlock(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
      const auto fill = static_cast<unsigned char>(held.size());
      std::memset(block, fill, size);
      held.push_back({block, size, fill});
    }
  }
  // Free every other one and take as many again: what is still held keeps its bytes.
  for (std::size_t i = 0; i < held.size(); i += 2) FreeBlock(held[i].block, held[i].size);
  for (std::size_t i = 0; i < held.size(); i += 2) {
    held[i].block = static_cast<unsigned char*>(AllocateBlock(held[i].size));
    std::memset(held[i].block, held[i].fill, held[i].size);
  }
  for (const Held& h : held)
    for (std::size_t b = 0; b < h.size; ++b) ASSERT_EQ(h.block[b], h.fill) << h.size;
  for (const Held& h : held) FreeBlock(h.block, h.size);
}

#if HL_BLOCK_POOL_ON  // under the sanitizer every block comes from the heap
TEST(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsClass) {
  void* first = AllocateBlock(200);
  FreeBlock(first, 200);
  void* again = AllocateBlock(193);  // the same class of 16 bytes
  EXPECT_EQ(again, first);
  FreeBlock(again, 193);
}
#endif

TEST(BlockPoolTest, ABlockFreedOnAnotherThreadServesThatThread) {
  void* block = AllocateBlock(64);
  std::memset(block, 0x5a, 64);
  void* reused = nullptr;
  std::thread([&] {
    FreeBlock(block, 64);
    reused = AllocateBlock(64);
    std::memset(reused, 0xa5, 64);
    FreeBlock(reused, 64);
  }).join();
  void* mine = AllocateBlock(64);
  std::memset(mine, 0, 64);
  FreeBlock(mine, 64);
#if HL_BLOCK_POOL_ON
  EXPECT_EQ(reused, block);
#endif
}

class PooledObjectTest : public testing::TestWorld {};

TEST_F(PooledObjectTest, ARefToADestroyedObjectReadsEmptyWhenItsMemoryIsReused) {
  std::vector<Ref<GameObject>> refs;
  for (int round = 0; round < 3; ++round) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 20; ++i) {
      GameObject& go = GameObject::Create("Effect");
      go.AddComponent<Behaviour>();
      made.push_back(&go);
      refs.emplace_back(go);
    }
    for (GameObject* go : made) Destroy(go);
    Step();
    for (const Ref<GameObject>& r : refs) EXPECT_FALSE(r) << "round " << round;
  }
}

}  // namespace
}  // namespace engine
