// The object pool: preload layout, reuse of inactive instances, growth when all are busy, entries
// of destroyed objects, and instances that must not wake while they sit in the pool.
#include <memory>

#include "game/util/object_pool.h"
#include "support/test_world.h"

namespace {

class WakeCounter final : public engine::Behaviour {
public:
  static inline int enables = 0;
  void OnEnable() override { ++enables; }
};

class PoolTest : public engine::testing::TestWorld {
protected:
  PoolTest() { WakeCounter::enables = 0; }

  ObjectPool& MakePool(std::vector<const engine::Prefab*> prefabs, int preload = 20,
                       bool autoPreload = true) {
    engine::DeferredWake wake;  // fields first, as the scene sets them
    auto& go = engine::GameObject::Create("Pool");
    auto& pool = go.AddComponent<ObjectPool>();
    pool.prefabs = std::move(prefabs);
    pool.noOfPreloadObjects = preload;
    pool.autoPreload = autoPreload;
    return pool;
  }

  engine::Prefab spark{"Spark", [](engine::GameObject& go) { go.AddComponent<WakeCounter>(); }};
  engine::Prefab puff{"Puff", [](engine::GameObject&) {}};
};

TEST_F(PoolTest, PreloadHoldsTwentyInactiveInstancesOfEachTemplateInTemplateOrder) {
  ObjectPool& pool = MakePool({&spark, &puff});
  ASSERT_EQ(pool.count, 40);
  ASSERT_EQ(pool.list.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    engine::GameObject* go = pool.list[i].get();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, i < 20 ? "Spark" : "Puff") << i;
    EXPECT_FALSE(go->activeSelf()) << i;
    EXPECT_EQ(go->transform().parent(), &pool.transform()) << i;
  }
  // Spares do not wake at preload: a pooled sound would otherwise play at scene load.
  EXPECT_EQ(WakeCounter::enables, 0);
}

TEST_F(PoolTest, HandsOutTheFirstInactiveInstanceOfTheTemplateAgainUntilItIsActivated) {
  ObjectPool& pool = MakePool({&spark, &puff});
  engine::GameObject* first = pool.Pool(1);
  EXPECT_EQ(first, pool.list[20].get());
  EXPECT_EQ(pool.Pool(puff), first);
  EXPECT_FALSE(first->activeSelf());

  first->SetActive(true);
  EXPECT_EQ(WakeCounter::enables, 0);
  EXPECT_EQ(pool.Pool(1), pool.list[21].get());
  EXPECT_EQ(pool.PoolFirstPrefab(), pool.list[0].get());

  // Deactivating returns it: it is the first free one again.
  first->SetActive(false);
  EXPECT_EQ(pool.Pool(1), first);
  EXPECT_EQ(pool.count, 40);
}

TEST_F(PoolTest, AllInstancesOfATemplateBusyCreatesTheFortyFirst) {
  ObjectPool& pool = MakePool({&spark, &puff});
  for (int i = 0; i < 20; ++i) pool.Pool(spark)->SetActive(true);
  EXPECT_EQ(WakeCounter::enables, 20);
  ASSERT_EQ(pool.count, 40);  // the 20 spares were enough

  engine::GameObject* extra = pool.Pool(spark);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(pool.count, 41);
  EXPECT_EQ(pool.list.back().get(), extra);
  EXPECT_EQ(extra->name, "Spark");
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_EQ(extra->transform().parent(), &pool.transform());
  // The other template still has free instances and does not grow.
  EXPECT_EQ(pool.Pool(puff), pool.list[20].get());
  EXPECT_EQ(pool.count, 41);
}

TEST_F(PoolTest, DestroyedInstancesAreSkippedAndStayAsEmptyEntries) {
  ObjectPool& pool = MakePool({&spark}, 2);
  engine::GameObject* second = pool.list[1].get();
  engine::Destroy(pool.list[0].get());
  EXPECT_EQ(pool.Pool(spark), second);
  Step();  // the destroy is carried out at the end of the frame
  EXPECT_EQ(pool.count, 2);
  EXPECT_FALSE(pool.list[0]);
  EXPECT_EQ(pool.Pool(0), second);
}

TEST_F(PoolTest, RemoveForgetsDestroyObjectsEmptiesAndTheNextRequestCreatesAFreshOne) {
  ObjectPool& pool = MakePool({&spark}, 3);
  engine::GameObject* kept = pool.list[0].get();
  pool.Remove(kept);
  EXPECT_EQ(pool.count, 2);
  EXPECT_TRUE(kept->IsAlive());  // left alone
  EXPECT_NE(pool.Pool(spark), kept);

  engine::GameObject* doomed = pool.list[0].get();
  pool.DestroyObject(doomed);
  EXPECT_EQ(pool.count, 1);
  EXPECT_FALSE(doomed->IsAlive());

  engine::Ref<engine::GameObject> last = pool.list[0];
  pool.DestroyObjects();
  EXPECT_EQ(pool.count, 0);
  EXPECT_TRUE(pool.list.empty());
  EXPECT_FALSE(last);
  engine::GameObject* fresh = pool.Pool(spark);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(pool.count, 1);
  EXPECT_EQ(pool.list[0].get(), fresh);
}

TEST_F(PoolTest, PreloadSettingsAndBadIndexes) {
  ObjectPool& lazy = MakePool({&spark, &puff}, 5, /*autoPreload=*/false);
  EXPECT_EQ(lazy.count, 0);
  lazy.Preload(1, 3);
  EXPECT_EQ(lazy.count, 3);
  lazy.PreloadObjects();  // replaces the list
  EXPECT_EQ(lazy.count, 10);

  ObjectPool& empty = MakePool({});
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.Pool(0), nullptr);
  EXPECT_EQ(empty.PoolRandomly(), nullptr);
  EXPECT_TRUE(log().ContainsSubstring("no template at index 0"));
  EXPECT_EQ(lazy.Pool(7), nullptr);
}

TEST_F(PoolTest, PoolRandomlyServesEveryTemplate) {
  ObjectPool& pool = MakePool({&spark, &puff}, 1);
  bool sawSpark = false, sawPuff = false;
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* go = pool.PoolRandomly();
    (go->name == "Spark" ? sawSpark : sawPuff) = true;
    go->SetActive(true);
  }
  EXPECT_TRUE(sawSpark);
  EXPECT_TRUE(sawPuff);
  EXPECT_EQ(pool.count, 50);
}

}  // namespace
