// Order of the lifecycle hooks, as game code relies on it: creation, activation, deactivation,
// destruction, Start before the first Update, and Refs reading empty after Destroy.
#include <functional>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

// Checks the order in which lifecycle hooks run, by having small behaviours append a line per call
// to one shared list. A test builds objects, advances frames with Step, and compares what Take
// hands back, which also empties the list. Hooks that run inside the creating or switching call
// show up before any Step, while Start and the frame hooks need one. Later tests use the same list
// to check update order across removals, restarts and changes made in the middle of a frame.
std::vector<std::string> g_calls;

class Recorder final : public Behaviour {
public:
  std::string id = "R";
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public testing::TestWorld {
protected:
  // The list is global, so lines recorded after an earlier test's last Take would otherwise show
  // up in this one.
  LifecycleTest() { g_calls.clear(); }
  // Returns the lines and leaves an empty list, so each expectation covers only the calls since
  // the previous Take.
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectWakesInsideTheCreatingCallAndStartsBeforeItsFirstUpdate) {
  GameObject& go = GameObject::Create("A");
  go.AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Calls{"R.Awake", "R.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"R.Start", "R.Update"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"R.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
  GameObject& go = GameObject::Create("A", nullptr, /*active=*/false);
  go.AddComponent<Recorder>();
  Step();
  EXPECT_TRUE(Take().empty());

  go.SetActive(true);  // synchronous, inside the call
  EXPECT_EQ(Take(), (Calls{"R.Awake", "R.OnEnable"}));
  go.SetActive(false);
  EXPECT_EQ(Take(), (Calls{"R.OnDisable"}));
  go.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"R.OnEnable"}));  // Awake runs once
  Step();
  EXPECT_EQ(Take(), (Calls{"R.Start", "R.Update"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndStopsTheirUpdates) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C", &parent.transform());
  // The behaviour wakes inside AddComponent, before the id is set, so its first two lines read
  // "R."; the Take below drops them and later lines read "C.".
  child.AddComponent<Recorder>().id = "C";
  Step();
  Take();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own switch stays on; only its state in the hierarchy follows the parent.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(Take(), (Calls{"C.OnDisable"}));
  Step(3);
  EXPECT_TRUE(Take().empty());
}

// A parent's OnEnable already sees its active children as active (a row collecting its gates),
// and the hooks still run parents first.
class ChildCounter final : public Behaviour {
public:
  void OnEnable() override {
    g_calls.push_back("P.OnEnable sees " +
                      std::to_string(gameObject().GetComponentsInChildren<Recorder>().size()));
  }
};

TEST_F(LifecycleTest, ActivatingAParentWakesItAfterItsSubtreeIsActive) {
  GameObject& parent = GameObject::Create("P", nullptr, /*active=*/false);
  GameObject& child = GameObject::Create("C", &parent.transform());
  child.AddComponent<Recorder>().id = "C";
  // Switched off itself, so activating the parent neither wakes it nor counts it: the parent sees
  // 1, not 2.
  GameObject::Create("Off", &parent.transform(), false).AddComponent<Recorder>().id = "Off";
  parent.AddComponent<ChildCounter>();
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"P.OnEnable sees 1", "C.Awake", "C.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (Calls{"C.OnDisable"}));
  EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButGetsNoEnableStartOrUpdate) {
  GameObject& go = GameObject::Create("A", nullptr, false);
  Recorder& r = go.AddComponent<Recorder>();
  // Done while the object is still inactive, so Awake has not run yet and the later activation
  // meets a behaviour that is already disabled.
  r.SetEnabled(false);
  go.SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"R.Awake"}));
  r.SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"R.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"R.Start", "R.Update"}));
}

TEST_F(LifecycleTest, DestroyDeactivatesAtOnceAndFreesAtTheEndOfTheFrame) {
  GameObject& go = GameObject::Create("A");
  Recorder& r = go.AddComponent<Recorder>();
  Step();
  Take();
  // Taken while everything is alive; one Destroy of the object must empty the Refs to its
  // behaviour and transform as well.
  Ref<GameObject> goRef = go;
  Ref<Recorder> rRef = r;
  Ref<Transform> tRef = go.transform();

  Destroy(go);
  EXPECT_EQ(Take(), (Calls{"R.OnDisable"}));
  EXPECT_FALSE(goRef);  // "a destroyed instance counts as none" from the call on
  EXPECT_FALSE(rRef);
  EXPECT_FALSE(tRef);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  // OnDestroy is recorded only in this frame, so the object's memory must not be used through go
  // or r from here on.
  Step();
  EXPECT_EQ(Take(), (Calls{"R.OnDestroy"}));
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
  Destroy(goRef.get());  // destroying nothing is harmless
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  class Spawner final : public Behaviour {
  public:
    void Update() override {
      // Without this a second object would be spawned in the next frame, and its waking lines
      // would mix with S.Start and S.Update.
      if (done) return;
      done = true;
      // It lives until Update returns, after the id is set; without it the waking lines would read
      // "R.Awake" and "R.OnEnable".
      DeferredWake wake;  // name it before it wakes
      GameObject::Create("Spawned").AddComponent<Recorder>().id = "S";
    }
    bool done = false;
  };
  GameObject::Create("Spawner").AddComponent<Spawner>();
  Step();
  EXPECT_EQ(Take(), (Calls{"S.Awake", "S.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"S.Start", "S.Update"}));
}

TEST_F(LifecycleTest, DeferredWakeLetsABuilderSetFieldsBeforeAwake) {
  class Reader final : public Behaviour {
  public:
    int value = 0;
    // Differs from value's initial 0, so "Awake has not run" can be told from "Awake saw the
    // default".
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Reader* reader = nullptr;
  {
    // The inner block sets when waking happens: the object wakes as this goes out of scope, with
    // value already 7.
    DeferredWake wake;
    reader = &GameObject::Create("A").AddComponent<Reader>();
    reader->value = 7;
    EXPECT_EQ(reader->seenInAwake, -1);
  }
  EXPECT_EQ(reader->seenInAwake, 7);
}

TEST_F(LifecycleTest, DeactivationEndsRoutinesButDisablingTheBehaviourDoesNot) {
  class Ticker final : public Behaviour {
  public:
    int ticks = 0;
    Routine Tick() {
      // The loop never ends by itself, so a tick count that stands still means the routine was
      // ended from outside.
      for (;;) {
        ++ticks;
        co_await NextFrame{};
      }
    }
  };
  GameObject& go = GameObject::Create("A");
  Ticker& t = go.AddComponent<Ticker>();
  t.StartCoroutine(t.Tick());
  Step(2);
  // The body runs up to its first co_await inside StartCoroutine, which makes 1 tick, and the two
  // frames add 2.
  EXPECT_EQ(t.ticks, 3);
  t.SetEnabled(false);
  Step(2);
  EXPECT_EQ(t.ticks, 5);
  // Off and on again without a frame between: the routine is ended by the first call and not
  // revived by the second, so three more frames leave the count at 5.
  go.SetActive(false);
  go.SetActive(true);
  Step(3);
  EXPECT_EQ(t.ticks, 5);
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  class Thrower final : public Behaviour {
  public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created first, so it throws before Good's turn in the same frame; the other way round the test
  // would not show that the frame goes on.
  GameObject::Create("Bad").AddComponent<Thrower>();
  GameObject::Create("Good").AddComponent<Recorder>();
  Take();
  Step();
  EXPECT_EQ(Take(), (Calls{"R.Start", "R.Update"}));
  EXPECT_TRUE(log().Contains("Exception in Bad.Update: boom"));
}

TEST_F(LifecycleTest, GetComponentsInChildrenWalksHierarchyOrderAndSkipsInactiveUnlessAsked) {
  GameObject& root = GameObject::Create("Root");
  GameObject& a = GameObject::Create("A", &root.transform());
  GameObject& b = GameObject::Create("B", &root.transform());
  GameObject& a1 = GameObject::Create("A1", &a.transform());
  // Components are added in the order A1, B, A, and the objects were created A, B, A1, so the
  // expected A, A1, B can come only from walking the hierarchy, parent before child.
  Recorder& ra1 = a1.AddComponent<Recorder>();
  Recorder& rb = b.AddComponent<Recorder>();
  Recorder& ra = a.AddComponent<Recorder>();
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&ra, &ra1, &rb}));
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&rb}));
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 3u);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rb);
  // The search begins at the object itself, and finds the behaviour although A1 is inactive
  // through its parent.
  EXPECT_EQ(a1.GetComponentInParent<Recorder>(), &ra1);
}

TEST_F(LifecycleTest, UpdatesKeepCreationOrderThroughManyRemovals) {
  std::vector<Recorder*> all;
  for (int i = 0; i < 100; ++i) {
    Recorder& r = GameObject::Create("R" + std::to_string(i)).AddComponent<Recorder>();
    r.id = std::to_string(i);
    all.push_back(&r);
  }
  Step();
  // Most go at once, as when a scene unloads; the list is then compacted between frames.
  Calls expected;
  for (int i = 0; i < 100; ++i) {
    // Keeps 0, 5, 10 and so on up to 95: 20 stay and 80 are destroyed.
    if (i % 5 == 0)
      expected.push_back(std::to_string(i) + ".Update");
    else
      Destroy(all[static_cast<std::size_t>(i)]->gameObject());
  }
  Step();
  // Removing after the compaction takes out that behaviour and no other.
  Destroy(all[45]->gameObject());
  // 45 is a multiple of 5, so it was among the 20 kept; 19 remain, and the late one brings the
  // final count back to 20.
  std::erase(expected, "45.Update");
  Recorder& late = GameObject::Create("Late").AddComponent<Recorder>();
  late.id = "late";
  Step();
  // Drops the waking, Start and destruction lines along with the earlier updates, so the next
  // frame holds Update lines only.
  Take();
  Step();
  expected.push_back("late.Update");
  EXPECT_EQ(Take(), expected);
  EXPECT_EQ(engine().behaviourCount(), expected.size());
}

// Each hook calls only the behaviours whose class overrides it, all in creation order, and a
// behaviour's place does not depend on when it started or how often it was switched off and on.
class Hooks final : public Behaviour {
public:
  std::string id;
  std::function<void()> onUpdate;  // runs once, inside this behaviour's next Update
  void Update() override {
    g_calls.push_back(id + ".Update");
    // The member is emptied before the call, so the function runs once, and the local copy keeps
    // it alive while it runs.
    if (auto f = std::exchange(onUpdate, nullptr)) f();
  }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
};
class OnlyFixed final : public Behaviour {
public:
  void FixedUpdate() override { g_calls.push_back("F.FixedUpdate"); }
};

TEST_F(LifecycleTest, EachHookCallsItsOverridersInCreationOrderWhateverOrderTheyStartedIn) {
  // Created first but inactive: it holds the first place in the order and yet starts a frame after
  // B.
  Hooks& a = GameObject::Create("A", nullptr, false).AddComponent<Hooks>();
  a.id = "A";
  GameObject::Create("F").AddComponent<OnlyFixed>();
  Hooks& b = GameObject::Create("B").AddComponent<Hooks>();
  b.id = "B";
  GameObject::Create("Plain").AddComponent<ChildCounter>();  // overrides no frame hook
  Take();
  // Of the three frames of 0.01, only the second is expected to hold a FixedUpdate, ahead of every
  // Update.
  Step(1, 0.01);
  EXPECT_EQ(Take(), (Calls{"B.Update", "B.LateUpdate"}));
  a.gameObject().SetActive(true);  // starts after B, still called before it
  Step(1, 0.01);
  EXPECT_EQ(Take(),
            (Calls{"F.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
  // Neither way of switching off and on may move a behaviour to the end of the order.
  b.SetEnabled(false);
  b.SetEnabled(true);
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  Step(1, 0.01);
  EXPECT_EQ(Take(), (Calls{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

// What B's Update does to A (before it in the order) and C (after it) shows in this frame and
// the next as in a walk that checks every behaviour when its turn comes.
TEST_F(LifecycleTest, ChangesMadeDuringUpdateTakeEffectAtEachBehavioursTurn) {
  struct Actors {
    Hooks* a = nullptr;
    Hooks* b = nullptr;
    Hooks* c = nullptr;
  };
  struct Case {
    const char* what;
    std::function<void(Actors&)> before;  // after every one has started
    std::function<void(Actors&)> during;  // inside B's Update
    Calls thisFrame;
    Calls nextFrame;
  };
  const Calls all = {"A.Update", "B.Update", "C.Update"};
  const auto none = [](Actors&) {};
  // A change counts if the behaviour's turn is still to come. With A disabled beforehand and
  // enabled by B, this frame gives B, C and the next A, B, C; with C it already shows in this
  // frame.
  const Case cases[] = {
      {"disabling C, still to come",
       none,
       [](Actors& x) { x.c->SetEnabled(false); },
       {"A.Update", "B.Update"},
       {"A.Update", "B.Update"}},
      {"disabling A, already called",
       none,
       [](Actors& x) { x.a->SetEnabled(false); },
       all,
       {"B.Update", "C.Update"}},
      {"enabling C, still to come",
       [](Actors& x) { x.c->SetEnabled(false); },
       [](Actors& x) { x.c->SetEnabled(true); },
       {"A.Update", "B.Update", "C.Update"},
       all},
      {"enabling A, its turn passed",
       [](Actors& x) { x.a->SetEnabled(false); },
       [](Actors& x) { x.a->SetEnabled(true); },
       {"B.Update", "C.Update"},
       all},
      {"deactivating C's object",
       none,
       [](Actors& x) { x.c->gameObject().SetActive(false); },
       {"A.Update", "B.Update"},
       {"A.Update", "B.Update"}},
      {"activating C's object", [](Actors& x) { x.c->gameObject().SetActive(false); },
       [](Actors& x) { x.c->gameObject().SetActive(true); }, all, all},
      {"destroying C",
       none,
       [](Actors& x) { Destroy(x.c->gameObject()); },
       {"A.Update", "B.Update"},
       {"A.Update", "B.Update"}},
      {"destroying A",
       none,
       [](Actors& x) { Destroy(x.a->gameObject()); },
       all,
       {"B.Update", "C.Update"}},
      {"B switching itself off and on", none,
       [](Actors& x) {
         // B is in the middle of its own turn, so it must be called neither twice in this frame
         // nor skipped in the next.
         x.b->SetEnabled(false);
         x.b->SetEnabled(true);
       },
       all, all},
      {"B switching C off and on", none,
       [](Actors& x) {
         x.c->SetEnabled(false);
         x.c->SetEnabled(true);
       },
       all, all},
      {"B destroying itself",
       none,
       [](Actors& x) { Destroy(x.b->gameObject()); },
       all,
       {"A.Update", "C.Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Actors x;
    Hooks** slots[] = {&x.a, &x.b, &x.c};
    const char* ids[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      *slots[i] = &GameObject::Create(ids[i]).AddComponent<Hooks>();
      (*slots[i])->id = ids[i];
    }
    // The raw pointers in x dangle once a destroyed object is freed, while these read empty, so
    // the cleanup below can tell which ones are left.
    const Ref<Hooks> refs[] = {x.a, x.b, x.c};  // some of them go during the case
    Step();
    c.before(x);
    // Runs after B has recorded its own Update, so "B.Update" is in this frame's list even when B
    // destroys itself. The captured c and x outlive the frame that calls it.
    x.b->onUpdate = [&c, &x] { c.during(x); };
    Take();
    Step();
    Calls frame = Take();
    // The dot matters: "A.LateUpdate" also ends with "Update", but not with ".Update".
    std::erase_if(frame, [](const std::string& s) { return !s.ends_with(".Update"); });
    EXPECT_EQ(frame, c.thisFrame);
    Step();
    frame = Take();
    std::erase_if(frame, [](const std::string& s) { return !s.ends_with(".Update"); });
    EXPECT_EQ(frame, c.nextFrame);
    // All cases share one world, so survivors must go, and the Step below must free them, before
    // the next case counts its calls.
    for (const Ref<Hooks>& h : refs)
      if (h) Destroy(h->gameObject());
    Step();
    Take();
  }
}

}  // namespace
}  // namespace engine
