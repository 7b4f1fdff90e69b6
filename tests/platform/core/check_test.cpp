// Calls that would corrupt the scene tree or the engine's lists are refused: the fault is logged,
// the call changes nothing, and the frame goes on. In a build that stops on failed checks (the
// debug default) the same call aborts the program.
#include "platform/core/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

// Counts into variables the test owns, so they can be read after the object is freed.
class Counter final : public Behaviour {
public:
  // Null means that the hook counts nothing. A variable set here must live for as long as the hook
  // can still run.
  int* updates = nullptr;
  int* destroys = nullptr;
  void Update() override {
    if (updates) ++*updates;
  }
  void OnDestroy() override {
    if (destroys) ++*destroys;
  }
};

// The tests of refused calls need stops on failed checks to be off, since otherwise the first
// refusal would abort the test program.
class CheckTest : public testing::TestWorld {
protected:
  // Names of the children of t, in order.
  static std::vector<std::string> Children(const Transform& t) {
    // Returned as a whole list, so that one comparison catches a lost, doubled or reordered child.
    std::vector<std::string> names;
    for (int i = 0; i < t.childCount(); ++i) names.push_back(t.GetChild(i).gameObject().name);
    return names;
  }
};

TEST_F(CheckTest, ReparentingUnderItselfOrItsOwnDescendantIsRefused) {
  struct Case {
    const char* name;
    const char* target;  // "self", "child" or "grandchild"
    const char* logged;
  };
  // The three targets lie zero, one and two levels below A, so the check has to follow the whole
  // chain of parents and not just the nearest one.
  const Case cases[] = {
      {"itself", "self", "SetParent refused: 'A' cannot become a child of itself"},
      {"child", "child", "SetParent refused: 'A' cannot become a child of its own descendant 'B'"},
      {"grandchild", "grandchild",
       "SetParent refused: 'A' cannot become a child of its own descendant 'C'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message logged by an earlier case could satisfy the check for this one.
    log().Clear();
    // Root gives A a parent to keep: an A that was detached before the refusal would show up with
    // a different parent.
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root.transform());
    GameObject& b = GameObject::Create("B", &a.transform());
    GameObject& grandchild = GameObject::Create("C", &b.transform());
    a.transform().SetLocalPosition({1, 2, 3});
    int updates = 0;
    int destroys = 0;
    Counter& counter = grandchild.AddComponent<Counter>();
    counter.updates = &updates;
    counter.destroys = &destroys;
    // Objects are made anew for each case, so the table names its target and the name is resolved
    // here. The std::string makes == compare the text and not the pointers.
    GameObject& target = std::string(c.target) == "self"    ? a
                         : std::string(c.target) == "child" ? b
                                                            : grandchild;

    a.transform().SetParent(&target.transform());

    EXPECT_TRUE(log().Contains(c.logged));
    EXPECT_EQ(a.transform().parent(), &root.transform());
    EXPECT_EQ(Children(root.transform()), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Children(a.transform()), (std::vector<std::string>{"B"}));
    EXPECT_EQ(a.transform().localPosition(), Vector3(1, 2, 3));
    Step(2);
    // One update for each of the two frames: the counter sits at the bottom of the tree, so it is
    // reached only if Root, A, B and C are still linked.
    EXPECT_EQ(updates, 2);  // the tree still runs
    Destroy(root);
    Step();
    EXPECT_EQ(destroys, 1);  // and is freed once, whole
  }
}

TEST_F(CheckTest, DestroyingAnObjectTwiceIsRefusedAndItIsFreedOnce) {
  GameObject& go = GameObject::Create("Gate");
  int destroys = 0;
  go.AddComponent<Counter>().destroys = &destroys;
  GameObject& child = GameObject::Create("Flag", &go.transform());
  Ref<GameObject> ref(go);
  Destroy(go);
  Destroy(go);
  // The child was marked when its parent was destroyed, so this first direct call on it already
  // counts as the second.
  Destroy(child);  // already going with its parent
  EXPECT_TRUE(log().Contains("Destroy called twice on 'Gate'"));
  EXPECT_TRUE(log().Contains("Destroy called twice on 'Flag'"));
  // Taken after the Destroy calls but before the step: the Counter is still counted here and
  // leaves in the step, and the repeated calls must not lower the count further.
  const std::size_t before = engine().behaviourCount();
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine().behaviourCount(), before - 1);
  EXPECT_EQ(destroys, 1);
}

TEST_F(CheckTest, DestroyingAComponentTwiceIsRefusedAndItIsRemovedOnce) {
  GameObject& go = GameObject::Create("Player");
  int destroys = 0;
  int keptUpdates = 0;
  Counter& w = go.AddComponent<Counter>();
  w.destroys = &destroys;
  Counter& kept = go.AddComponent<Counter>();
  kept.updates = &keptUpdates;
  Destroy(&w);
  Destroy(&w);
  EXPECT_TRUE(log().Contains("Destroy called twice on a component of 'Player'"));
  Step();
  EXPECT_EQ(destroys, 1);
  EXPECT_EQ(go.components().size(), 1u);
  EXPECT_EQ(go.GetComponent<Counter>(), &kept);
  Step();
  // Two steps, two updates: the kept component also runs in the frame that removes its neighbour.
  EXPECT_EQ(keptUpdates, 2);
}

TEST_F(CheckTest, AddingAComponentToADestroyedObjectIsRefused) {
  struct Waker final : Behaviour {
    int awakes = 0;
    void Awake() override { ++awakes; }
  };
  GameObject& go = GameObject::Create("Coin");
  Destroy(go);
  const std::size_t before = engine().behaviourCount();
  // A refused call still returns a reference to a real component, so the caller has something to
  // hold, but it isn't alive and lookups don't find it. It is read before the next step, which
  // frees it.
  Waker& late = go.AddComponent<Waker>();
  EXPECT_TRUE(log().Contains("AddComponent refused: 'Coin' has been destroyed"));
  EXPECT_FALSE(late.IsAlive());
  EXPECT_EQ(late.awakes, 0);
  EXPECT_EQ(go.GetComponent<Waker>(), nullptr);
  EXPECT_EQ(engine().behaviourCount(), before);
  Step();  // freed with its object, no hook called on it
  Step();
}

TEST_F(CheckTest, LoadingAnUnknownSceneIsRefusedAndTheLoadedOneStays) {
  SceneManager::AddToBuildList(0, "Game", [](Scene&) { GameObject::Create("Hub"); });
  SceneManager::LoadScene(0);
  Step();
  SceneManager::LoadScene(7);
  SceneManager::LoadScene("Nowhere");
  SceneManager::LoadSceneAdditive("Level 99");
  // A load takes effect in a step, so a wrongly accepted request would show in the counts below.
  Step();
  EXPECT_TRUE(
      log().Contains("Scene with build index 7 couldn't be loaded because it has not been "
                     "added to the build list"));
  EXPECT_TRUE(log().Contains(
      "Scene 'Nowhere' couldn't be loaded because it has not been added to the build list"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  // Still the one Hub: the refused loads neither emptied the scene nor built it again.
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

using CheckStopDeathTest = CheckTest;

// GoogleTest runs suites whose names end in DeathTest ahead of the others, which the alias makes
// use of while keeping the same fixture.
TEST_F(CheckStopDeathTest, AFailedCheckStopsTheProgramWhenStopsAreOn) {
  // In this style the child process starts the test program afresh and runs this test up to the
  // EXPECT_DEATH, so the object is created there too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameObject& go = GameObject::Create("Loop");
  // CheckStops is called inside the statement, so it takes effect in the child. The text is
  // matched against what the child writes to stderr.
  EXPECT_DEATH(
      {
        CheckStops(true);
        go.transform().SetParent(&go.transform());
      },
      "cannot become a child of itself");
  EXPECT_FALSE(CheckStopsEnabled());  // the child process changed only its own copy
}

}  // namespace
}  // namespace engine
