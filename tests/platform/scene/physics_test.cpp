// The physics world as the game uses it: ray casts (nearest hit, length, layers, triggers), trigger
// enter and exit while objects move, switch off, deactivate or get destroyed (also from inside the
// handlers), and the sweep and ray walk checked against brute force on a random scene.
#include "platform/scene/physics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/collider.h"
#include "platform/scene/collision.h"
#include "support/test_world.h"

namespace engine {
namespace {

std::vector<std::string> g_events;
using Events = std::vector<std::string>;

// Writes "Self+Other" on enter and "Self-Other" on exit, and keeps the colliders it is inside.
class Recorder final : public Behaviour {
public:
  void OnTriggerEnter(Collider& other) override {
    g_events.push_back(gameObject().name + "+" + other.gameObject().name);
    inside.insert(&other);
  }
  void OnTriggerExit(Collider& other) override {
    g_events.push_back(gameObject().name + "-" + other.gameObject().name);
    if (auto it = inside.find(&other); it != inside.end())
      inside.erase(it);
    else
      g_events.push_back("exit without enter");
  }
  void OnDisable() override { inside.clear(); }  // a switched-off object hears no exits
  std::multiset<const Collider*> inside;         // multi: a second enter would show
};

// Runs a hook on enter, as a runner taking a gate does.
class OnEnter final : public Behaviour {
public:
  void OnTriggerEnter(Collider& other) override { action(other); }
  std::function<void(Collider&)> action;
};

class PhysicsTest : public testing::TestWorld {
protected:
  PhysicsTest() { g_events.clear(); }

  // An object with a Recorder, placed before its collider is added.
  GameObject& Object(std::string name, const Vector3& position, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(std::move(name), parent);
    go.transform().SetPosition(position);
    go.AddComponent<Recorder>();
    return go;
  }
  BoxCollider& Box(std::string name, const Vector3& position, const Vector3& size = {1, 1, 1},
                   bool trigger = false, Transform* parent = nullptr) {
    GameObject& go = Object(std::move(name), position, parent);
    auto& c = go.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  SphereCollider& Sphere(std::string name, const Vector3& position, float radius = 0.5f,
                         bool trigger = false, Transform* parent = nullptr) {
    GameObject& go = Object(std::move(name), position, parent);
    auto& c = go.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  void StepPhysics(int steps = 1) { Step(steps, 0.02); }  // one fixed step per frame
  Events Take() { return std::exchange(g_events, {}); }
  PhysicsWorld& world() { return engine().Get<PhysicsWorld>(); }
  static std::string HitName(bool hit, const RaycastHit& h) {
    return hit ? h.collider->gameObject().name : "";
  }
};

// ---- ray casts ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, RayHitsTheNearestColliderWithinItsLength) {
  Box("Near", {0, 0, 5});
  Sphere("Far", {0, 0, 10}, 1);
  Box("Aside", {3, 0, 7});
  constexpr float inf = Physics::Infinity;
  struct Case {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    std::string hit;
    float distance;
    Vector3 normal;
  };
  const Case cases[] = {
      {"forward", {0, 0, 0}, {0, 0, 1}, inf, "Near", 4.5f, {0, 0, -1}},
      {"one short", {0, 0, 0}, {0, 0, 1}, 4.4f, "", 0, {}},
      {"exactly long enough", {0, 0, 0}, {0, 0, 1}, 4.5f, "Near", 4.5f, {0, 0, -1}},
      {"unnormalised direction", {0, 0, 0}, {0, 0, 2}, inf, "Near", 4.5f, {0, 0, -1}},
      {"from behind", {0, 0, 20}, {0, 0, -1}, inf, "Far", 9, {0, 0, 1}},
      {"starting inside Near", {0, 0, 5}, {0, 0, 1}, inf, "Far", 4, {0, 0, -1}},
      {"sideways", {0, 0, 7}, {1, 0, 0}, inf, "Aside", 2.5f, {-1, 0, 0}},
      {"pointing away", {0, 0, 0}, {0, 0, -1}, inf, "", 0, {}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, "", 0, {}},
      {"negative length", {0, 0, 0}, {0, 0, 1}, -1, "", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found = Physics::Raycast(Ray{c.origin, c.direction}, hit, c.maxDistance);
    EXPECT_EQ(HitName(found, hit), c.hit);
    EXPECT_EQ(Physics::Raycast(Ray{c.origin, c.direction}, c.maxDistance), found);
    if (!found || !hit.collider) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0,
                1e-4f);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
  }
}

TEST_F(PhysicsTest, RaycastAllReturnsEveryHitNearestFirst) {
  Sphere("Far", {0, 0, 10}, 1);
  Box("Near", {0, 0, 5});
  Box("Aside", {3, 0, 7});
  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject().name);
    return out;
  };
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(names(Physics::RaycastAll(ray)), (std::vector<std::string>{"Near", "Far"}));
  EXPECT_EQ(names(Physics::RaycastAll(ray, 6)), (std::vector<std::string>{"Near"}));
  EXPECT_TRUE(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 0}}).empty());
}

TEST_F(PhysicsTest, LayerMasksChooseWhatRaysSeeAndTriggersAreHit) {
  BoxCollider& shield = Box("Shield", {0, 0, 3});
  shield.gameObject().layer = 2;
  Box("Hanger", {0, 0, 6}, {1, 1, 1}, /*trigger=*/true).gameObject().layer = 6;
  Box("Wall", {0, 0, 9});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  struct Case {
    const char* what;
    int mask;
    QueryTriggers triggers;
    std::string hit;
  };
  const Case cases[] = {
      {"default leaves out layer 2, hits the trigger", Physics::DefaultRaycastLayers,
       QueryTriggers::Collide, "Hanger"},
      {"layer 2 asked for", LayerMask::GetMask({2}), QueryTriggers::Collide, "Shield"},
      {"all layers", Physics::AllLayers, QueryTriggers::Collide, "Shield"},
      {"default layer only", LayerMask::GetMask({0}), QueryTriggers::Collide, "Wall"},
      {"triggers ignored", Physics::DefaultRaycastLayers, QueryTriggers::Ignore, "Wall"},
      {"hangers and halts", LayerMask::GetMask({6, 7}), QueryTriggers::Collide, "Hanger"},
      {"an empty layer", LayerMask::GetMask({7}), QueryTriggers::Collide, ""},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, Physics::Infinity, c.mask, c.triggers);
    EXPECT_EQ(HitName(found, hit), c.hit) << c.what;
  }
  // The layer is read when the ray is cast, not when the collider joined.
  shield.gameObject().layer = 0;
  RaycastHit hit;
  EXPECT_EQ(HitName(Physics::Raycast(ray, hit), hit), "Shield");

  EXPECT_EQ(LayerMask::GetMask({3, 40}), 1 << 3);
  EXPECT_TRUE(log().Contains("LayerMask: layer 40 is outside 0..31 and was left out"));
}

TEST_F(PhysicsTest, RaysFindLongCollidersThatBeginFarBehindShortOnes) {
  // Spread along z, with one bar 20 long beginning before a small box that ends early: a short
  // ray heading down z past the small box must still reach the bar.
  Box("Bar", {0, 0, 10}, {1, 1, 20});
  for (const float z : {2.0f, 30.0f, 50.0f, 70.0f}) Box("Small", {10, 0, z});
  const Ray down{{-3, 0, 15}, glm::normalize(Vector3{1, 0, -1})};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, hit, 5));
  EXPECT_EQ(hit.collider->gameObject().name, "Bar");
  EXPECT_NEAR(hit.distance, 2.5f * std::sqrt(2.0f), 1e-4f);
  const Ray up{{-3, 0, 5}, glm::normalize(Vector3{1, 0, 1})};
  ASSERT_TRUE(Physics::Raycast(up, hit, 5));
  EXPECT_EQ(hit.collider->gameObject().name, "Bar");
}

TEST_F(PhysicsTest, RaysSkipDisabledInactiveAndDestroyedColliders) {
  BoxCollider& front = Box("Front", {0, 0, 3});
  Box("Back", {0, 0, 6});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  auto first = [&] {
    RaycastHit hit;
    return HitName(Physics::Raycast(ray, hit), hit);
  };
  EXPECT_EQ(first(), "Front");
  front.SetEnabled(false);
  EXPECT_EQ(first(), "Back");
  front.SetEnabled(true);
  EXPECT_EQ(first(), "Front");
  front.gameObject().SetActive(false);
  EXPECT_EQ(first(), "Back");
  front.gameObject().SetActive(true);
  EXPECT_EQ(first(), "Front");
  Destroy(front.gameObject());
  EXPECT_EQ(first(), "Back");  // at once, not only once the frame has ended
  StepPhysics();
  EXPECT_EQ(first(), "Back");
  EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(PhysicsTest, RaysSeeMovedCollidersAfterAStepOrASync) {
  BoxCollider& box = Box("Box", {0, 0, 5});
  box.transform().SetPosition({10, 0, 5});
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast(Vector3{10, 0, 0}, Vector3{0, 0, 1}));
  box.transform().SetPosition({0, 0, 5});
  StepPhysics();
  EXPECT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}));
}

TEST_F(PhysicsTest, TurnedAndScaledCollidersAreHitWhereTheyAre) {
  // A bar 4 long on x, turned a quarter about y, lies along z: hit 1.5 off its centre on z.
  BoxCollider& bar = Box("Bar", {0, 0, 0}, {4, 1, 1});
  bar.transform().SetRotation(Euler(0, 90, 0));
  // A unit box under a parent scaled 2, 5 ahead of it locally: 10 ahead and 2 wide in the world.
  Transform& big = GameObject::Create("Big").transform();
  big.SetPosition({0, 10, 0});
  big.SetLocalScale({2, 2, 2});
  GameObject& scaled = GameObject::Create("Scaled", &big);
  scaled.transform().SetLocalPosition({0, 0, 5});
  scaled.AddComponent<BoxCollider>();
  // A sphere of radius 0.5 stretched 3 on y grows to radius 1.5.
  SphereCollider& ball = Sphere("Ball", {0, -10, 0}, 0.5f);
  ball.transform().SetLocalScale({1, 3, 1});

  struct Case {
    Vector3 origin;
    Vector3 direction;
    std::string hit;
    float distance;
  };
  const Case cases[] = {
      {{-5, 0, 1.5f}, {1, 0, 0}, "Bar", 4.5f}, {{0, 5, 0}, {0, -1, 0}, "Bar", 4.5f},
      {{-5, 0, -2.5f}, {1, 0, 0}, "", 0},      {{0, 10, 0}, {0, 0, 1}, "Scaled", 9},
      {{0, 10.9f, 0}, {0, 0, 1}, "Scaled", 9}, {{-5, -10, 0}, {1, 0, 0}, "Ball", 3.5f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(Ray{c.origin, c.direction}, hit);
    EXPECT_EQ(HitName(found, hit), c.hit) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
    if (found) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.hit;
    }
  }
}

// ---- triggers ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerIsEnteredOnceWhileTheOverlapLastsAndExitedWhenItEnds) {
  BoxCollider& gate = Box("Gate", {0, 0, 0}, {1, 2, 1}, /*trigger=*/true);
  SphereCollider& runner = Sphere("Runner", {-2, 0, 0}, 0.25f);
  // The runner slides through in steps of 0.25: it touches the gate from x = -0.75 to 0.75.
  std::vector<std::pair<int, Events>> seen;
  for (int i = 0; i <= 16; ++i) {
    runner.transform().SetPosition({-2 + 0.25f * i, 0, 0});
    StepPhysics();
    if (Events e = Take(); !e.empty()) seen.emplace_back(i, e);
    if (i == 8) {  // halfway each side holds the other collider, once
      EXPECT_EQ(gate.GetComponent<Recorder>()->inside, std::multiset<const Collider*>{&runner});
      EXPECT_EQ(runner.GetComponent<Recorder>()->inside, std::multiset<const Collider*>{&gate});
      EXPECT_EQ(world().overlapCount(), 1u);
    }
  }
  // Both sides hear each event; the one registered first hears it first.
  const std::vector<std::pair<int, Events>> expected = {
      {5, {"Gate+Runner", "Runner+Gate"}},
      {12, {"Gate-Runner", "Runner-Gate"}},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(world().overlapCount(), 0u);
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerOnDifferentObjectsReport) {
  Box("SolidA", {0, 0, 0});
  Box("SolidB", {0.5f, 0, 0});
  Sphere("TriggerA", {10, 0, 0}, 0.5f, true);
  Sphere("TriggerB", {10.5f, 0, 0}, 0.5f, true);
  // One object with a trigger and a solid collider of its own: it never enters itself.
  BoxCollider& own = Box("Self", {20, 0, 0}, {1, 1, 1}, true);
  own.gameObject().AddComponent<SphereCollider>();
  StepPhysics(3);
  EXPECT_EQ(Take(), (Events{"TriggerA+TriggerB", "TriggerB+TriggerA"}));
  EXPECT_EQ(world().overlapCount(), 1u);
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersTakeNoPart) {
  Sphere("Runner", {0, 0, 0}, 1);
  GameObject& sleeping = GameObject::Create("Sleeping", nullptr, /*active=*/false);
  sleeping.AddComponent<Recorder>();
  sleeping.AddComponent<BoxCollider>().isTrigger = true;
  BoxCollider& switched = Box("Switched", {0.9f, 0, 0}, {0.4f, 0.4f, 0.4f}, true);
  switched.SetEnabled(false);
  StepPhysics(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(world().colliderCount(), 1u);

  sleeping.SetActive(true);
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Runner+Sleeping", "Sleeping+Runner"}));
  switched.SetEnabled(true);
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Runner+Switched", "Switched+Runner"}));
}

TEST_F(PhysicsTest, LeavingTheWorldEndsTheOverlapAtOnce) {
  struct Case {
    const char* how;
    std::function<void(Collider&)> leave;
    Events heard;  // right inside the call that made the gate leave
    std::function<void(Collider&)> comeBack;
  };
  const Case cases[] = {
      // The gate's object stays active, so its own behaviours hear the exit too.
      {"collider disabled",
       [](Collider& c) { c.SetEnabled(false); },
       {"Runner-Gate", "Gate-Runner"},
       [](Collider& c) { c.SetEnabled(true); }},
      {"collider destroyed", [](Collider& c) { Destroy(&c); }, {"Runner-Gate", "Gate-Runner"}, {}},
      {"object deactivated",
       [](Collider& c) { c.gameObject().SetActive(false); },
       {"Runner-Gate"},
       [](Collider& c) { c.gameObject().SetActive(true); }},
      {"parent deactivated",
       [](Collider& c) { c.transform().parent()->gameObject().SetActive(false); },
       {"Runner-Gate"},
       [](Collider& c) { c.transform().parent()->gameObject().SetActive(true); }},
      {"object destroyed", [](Collider& c) { Destroy(c.gameObject()); }, {"Runner-Gate"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject& row = GameObject::Create("Row");
    SphereCollider& runner = Sphere("Runner", {0, 0, 0}, 0.5f);
    BoxCollider& gate = Box("Gate", {0, 0, 0}, {1, 1, 1}, true, &row.transform());
    StepPhysics();
    ASSERT_EQ(Take().size(), 2u);

    c.leave(gate);
    EXPECT_EQ(Take(), c.heard);
    EXPECT_EQ(world().overlapCount(), 0u);
    EXPECT_TRUE(runner.GetComponent<Recorder>()->inside.empty());
    StepPhysics(2);
    EXPECT_TRUE(Take().empty());
    if (c.comeBack) {
      c.comeBack(gate);
      StepPhysics();
      EXPECT_EQ(Take(), (Events{"Runner+Gate", "Gate+Runner"}));
    }
    Destroy(row);
    Destroy(runner.gameObject());
    StepPhysics();
    Take();
    ASSERT_EQ(world().colliderCount(), 0u);
  }
}

TEST_F(PhysicsTest, CollidersFollowTheirParentsTurnAndScale) {
  Box("Post", {3, 0, 0}, {1, 1, 1});
  Transform& arm = GameObject::Create("Arm").transform();
  Box("Tip", {0, 0, 3}, {0.5f, 0.5f, 0.5f}, /*trigger=*/true, &arm);
  StepPhysics();
  EXPECT_TRUE(Take().empty());
  arm.SetRotation(Euler(0, 90, 0));  // the tip swings from +z round to +x, onto the post
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Post+Tip", "Tip+Post"}));
  arm.SetRotation(Euler(0, 180, 0));
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Post-Tip", "Tip-Post"}));

  // Growing the arm carries the tip outwards and grows it: at scale 2 it sits at z = -6, 1 wide.
  Box("Far", {0, 0, -6.9f}, {1, 1, 1});
  StepPhysics();
  EXPECT_TRUE(Take().empty());
  arm.SetLocalScale({2, 2, 2});
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Tip+Far", "Far+Tip"}));
}

// A step reuses the shape of a collider whose transforms and settings did not change, so each
// kind of change, made while both sides stand still, must still end the overlap, and undoing it
// must begin it again.
TEST_F(PhysicsTest, AStillOverlapLastsUntilATransformOrSettingOfEitherSideChanges) {
  Transform& row = GameObject::Create("Row").transform();
  row.SetPosition({0, 0, 10});
  BoxCollider& gate = Box("Gate", {1, 0, 10}, {1, 2, 1}, /*trigger=*/true, &row);
  SphereCollider& runner = Sphere("Runner", {1, 0, 0}, 0.5f);
  // Something else moves on every step, so the steps do run; it meets nothing.
  Transform& elsewhere = Sphere("Elsewhere", {-20, 0, 0}, 0.5f, /*trigger=*/true).transform();
  auto step = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      elsewhere.SetPosition(elsewhere.position() + Vector3(0, 0, 0.1f));
      StepPhysics();
    }
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<void()> undo;
  };
  const Case cases[] = {
      {"the row moves",
       [&] {
         row.SetPosition({0, 0, 20});
       },
       [&] {
         row.SetPosition({0, 0, 10});
       }},
      {"the row turns", [&] { row.SetRotation(Euler(0, 180, 0)); },
       [&] { row.SetRotation(Euler(0, 0, 0)); }},
      {"the row shrinks",
       [&] {
         row.SetLocalScale({0.1f, 0.1f, 0.1f});
       },
       [&] {
         row.SetLocalScale({1, 1, 1});
       }},
      {"the gate moves",
       [&] {
         gate.transform().SetLocalPosition({1, 0, 5});
       },
       [&] {
         gate.transform().SetLocalPosition({1, 0, 0});
       }},
      {"the gate's centre",
       [&] {
         gate.center = {0, 0, 3};
       },
       [&] {
         gate.center = {0, 0, 0};
       }},
      {"the gate's size",
       [&] {
         gate.size = {1, 2, 0.2f};
       },
       [&] {
         gate.size = {1, 2, 1};
       }},
      {"the gate turns solid", [&] { gate.isTrigger = false; }, [&] { gate.isTrigger = true; }},
      {"the runner's radius", [&] { runner.radius = 0.1f; }, [&] { runner.radius = 0.5f; }},
  };
  // The runner rides in and stops just inside the gate's front (z 9.5), 0.2 deep.
  for (int i = 0; i <= 23; ++i) {
    runner.transform().SetPosition({1, 0, 0.4f * i});
    step(1);
  }
  EXPECT_EQ(Take(), (Events{"Gate+Runner", "Runner+Gate"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    step(3);  // standing still
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().overlapCount(), 1u);
    c.change();
    step(2);
    EXPECT_EQ(Take(), (Events{"Gate-Runner", "Runner-Gate"}));
    c.undo();
    step(2);
    EXPECT_EQ(Take(), (Events{"Gate+Runner", "Runner+Gate"}));
  }
}

TEST_F(PhysicsTest, TurnedBoxesOverlapOnlyWhereTheyReallyMeet) {
  // A thin blade turned 45 degrees: its world bounds cover the probe's spot, the blade does not.
  BoxCollider& blade = Box("Blade", {0, 0, 0}, {6, 0.2f, 0.2f}, /*trigger=*/true);
  blade.transform().SetRotation(Euler(0, 45, 0));
  BoxCollider& probe = Box("Probe", {1.5f, 0, 1.5f}, {0.3f, 0.3f, 0.3f});
  StepPhysics(2);
  EXPECT_TRUE(blade.bounds().Contains(probe.transform().position()));
  EXPECT_TRUE(Take().empty());
  probe.transform().SetPosition({1.5f, 0, -1.5f});  // on the blade's line
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Blade+Probe", "Probe+Blade"}));
}

TEST_F(PhysicsTest, HandlersMayDeactivateWhatTheyMeet) {
  // The runner takes each gate it enters by switching it off, as a gate does when taken.
  SphereCollider& runner = Sphere("Runner", {0, 0, 0}, 1);
  runner.gameObject().AddComponent<OnEnter>().action = [](Collider& other) {
    other.gameObject().SetActive(false);
  };
  Box("Gate1", {-0.5f, 0, 0}, {0.4f, 1, 1}, true);
  Box("Gate2", {0.5f, 0, 0}, {0.4f, 1, 1}, true);
  StepPhysics();
  // Each gate left before its own half of the enter: only the runner hears, enter then exit.
  EXPECT_EQ(Take(), (Events{"Runner+Gate1", "Runner+Gate2", "Runner-Gate1", "Runner-Gate2"}));
  StepPhysics(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, AnOverlapEndedBeforeItsEnterIsDroppedWhole) {
  // Taking one gate closes its whole row, including a gate entered in the same step.
  SphereCollider& runner = Sphere("Runner", {0, 0, 0}, 1);
  runner.gameObject().AddComponent<OnEnter>().action = [](Collider& other) {
    other.transform().parent()->gameObject().SetActive(false);
  };
  Transform& row = GameObject::Create("Row").transform();
  Box("Gate1", {-0.5f, 0, 0}, {0.4f, 1, 1}, true, &row);
  Box("Gate2", {0.5f, 0, 0}, {0.4f, 1, 1}, true, &row);
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Runner+Gate1", "Runner-Gate1"}));
  // Opened again, the row rejoins; whichever gate is reported first closes it again.
  row.gameObject().SetActive(true);
  StepPhysics();
  const Events again = Take();
  ASSERT_EQ(again.size(), 2u);
  const std::string gate = again[0].substr(std::string("Runner+").size());
  EXPECT_EQ(again, (Events{"Runner+" + gate, "Runner-" + gate}));
}

TEST_F(PhysicsTest, HandlersThatDestroyObjectsBreakNothing) {
  // The runner destroys the first gate it meets and itself, with two more enters queued.
  SphereCollider& runner = Sphere("Runner", {0, 0, 0}, 1);
  runner.gameObject().AddComponent<OnEnter>().action = [&runner](Collider& other) {
    Destroy(other.gameObject());
    Destroy(runner.gameObject());
  };
  Box("Gate1", {-0.6f, 0, 0}, {0.4f, 1, 1}, true);
  Box("Gate2", {0, 0, 0}, {0.4f, 1, 1}, true);
  Box("Gate3", {0.6f, 0, 0}, {0.4f, 1, 1}, true);
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Runner+Gate1"}));
  EXPECT_EQ(world().colliderCount(), 2u);
  EXPECT_EQ(world().overlapCount(), 0u);
  StepPhysics(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  BoxCollider& gate = Box("Gate", {0, 0, 0}, {1, 1, 1}, true);
  gate.gameObject().AddComponent<OnEnter>().action = [](Collider&) {
    throw std::runtime_error("boom");
  };
  gate.gameObject().AddComponent<Recorder>();
  Sphere("Runner", {0, 0, 0});
  StepPhysics();
  EXPECT_TRUE(log().Contains("Exception in Gate.OnTriggerEnter: boom"));
  // The gate's two recorders and the runner's.
  EXPECT_EQ(Take(), (Events{"Gate+Runner", "Gate+Runner", "Runner+Gate"}));
}

TEST_F(PhysicsTest, ANonFiniteColliderIsLoggedOnceAndLeftOut) {
  Box("Gate", {0, 0, 0}, {1, 1, 1}, true);
  BoxCollider& lost = Box("Lost", {0, 0, 0});
  lost.transform().SetPosition({std::nanf(""), 0, 0});
  StepPhysics(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, -5}, Vector3{0, 0, 1}, 10, Physics::AllLayers,
                                QueryTriggers::Ignore));
  int lines = 0;
  for (const std::string& line : log().lines()) lines += line.find("'Lost'") != std::string::npos;
  EXPECT_EQ(lines, 1);
  lost.transform().SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_EQ(Take(), (Events{"Gate+Lost", "Lost+Gate"}));
}

// ---- the sweep against brute force -------------------------------------------------------------

TEST_F(PhysicsTest, SweepAndRaysAgreeWithBruteForce) {
  std::mt19937 rng(3);
  auto uniform = [&rng](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  std::vector<Collider*> colliders;
  for (int i = 0; i < 150; ++i) {
    const std::string name = "C" + std::to_string(i);
    const bool trigger = i % 5 < 2;
    Collider* c = nullptr;
    if (i % 3 == 0)
      c = &Sphere(name, {}, uniform(0.1f, 1.2f), trigger);
    else
      c = &Box(name, {}, {uniform(0.2f, 2.5f), uniform(0.2f, 2.5f), uniform(0.2f, 2.5f)}, trigger);
    // Some long ones, so that a box starting early on the sweep axis can end late.
    if (auto* box = dynamic_cast<BoxCollider*>(c); box && i % 10 == 1) box->size[i % 3] = 14;
    c->transform().SetRotation(Euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
    colliders.push_back(c);
  }
  // Spread first along x, then along z, then along y, so the sweep changes its axis.
  auto place = [&](int axis) {
    for (Collider* c : colliders) {
      Vector3 p(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
      p[axis] = uniform(-40, 40);
      c->transform().SetPosition(p);
    }
  };
  // Registered and placed at a finite position: a non-finite one takes no part.
  auto registered = [](const Collider* c) {
    return c->enabled() && c->gameObject().activeInHierarchy() &&
           std::isfinite(c->transform().position().x);
  };

  auto checkOverlaps = [&](int step) {
    std::size_t pairs = 0;
    for (Collider* x : colliders) {
      std::multiset<const Collider*> expected;
      if (registered(x)) {
        const WorldShape sx = ComputeWorldShape(*x);
        for (Collider* y : colliders) {
          if (y == x || !registered(y) || !(x->isTrigger || y->isTrigger)) continue;
          if (Overlaps(sx, ComputeWorldShape(*y))) expected.insert(y);
        }
      }
      pairs += expected.size();
      ASSERT_EQ(x->GetComponent<Recorder>()->inside, expected)
          << x->gameObject().name << " at step " << step;
    }
    EXPECT_EQ(world().overlapCount(), pairs / 2) << "step " << step;
  };
  // aim: when given, every other ray of the rest goes at it.
  auto checkRays = [&](int step, const Transform* aim = nullptr) {
    for (int r = 0; r < 40; ++r) {
      Vector3 o(uniform(-40, 40), uniform(-40, 40), uniform(-40, 40));
      Vector3 d(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
      if (r % 4 == 0) {  // along one axis, both ways
        d = Vector3(0);
        d[r % 3] = r % 8 == 0 ? 1.f : -1.f;
      }
      if (r % 4 == 1) o = Vector3(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
      if (aim && r % 4 == 2 && std::isfinite(aim->position().x)) d = aim->position() - o;
      const float maxDistance = r % 3 == 0 ? Physics::Infinity : uniform(1, 60);
      const Vector3 dn = glm::normalize(d);
      Collider* nearest = nullptr;
      float best = maxDistance;
      for (Collider* c : colliders) {
        RayShapeHit h;
        if (registered(c) && IntersectRay(ComputeWorldShape(*c), o, dn, best, h) &&
            (!nearest || h.distance < best)) {
          nearest = c;
          best = h.distance;
        }
      }
      RaycastHit hit;
      const bool found = Physics::Raycast(Ray{o, d}, hit, maxDistance);
      ASSERT_EQ(found, nearest != nullptr) << "ray " << r << " at step " << step;
      if (found) {
        // Relative: the walk and this loop normalise the direction apart.
        EXPECT_NEAR(hit.distance, best, 1e-4f * std::max(1.0f, best))
            << "ray " << r << " at step " << step;
      }
      const std::size_t all = Physics::RaycastAll(Ray{o, d}, maxDistance).size();
      EXPECT_EQ(all > 0, found);
    }
  };

  place(0);
  for (int step = 0; step < 60; ++step) {
    if (step == 20) place(2);
    if (step == 40) place(1);
    StepPhysics();
    checkOverlaps(step);
    checkRays(step);
    if (HasFatalFailure()) return;
    // Move a third of them a little, teleport a few, switch a few off and on.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      Transform& t = colliders[i]->transform();
      if (i % 3 == std::size_t(step % 3))
        t.SetPosition(t.position() +
                      Vector3(uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f)));
      if (i % 37 == std::size_t(step % 37)) t.SetPosition(t.position() * -1.0f);
      if (i % 11 == std::size_t(step % 11)) colliders[i]->SetEnabled(!colliders[i]->enabled());
      if (i % 13 == std::size_t(step % 13)) {
        GameObject& go = colliders[i]->gameObject();
        go.SetActive(!go.activeSelf());
      }
    }
  }
  // Then one collider at a time, as in a level where only the runner moves. Spread along x, it
  // jumps to another's x once (which reorders the sweep), then closes in across y and z, which
  // keeps the order and changes its box in place. It also grows and shrinks, and now and then
  // turns non-finite and back (leaving the sweep and joining it again).
  for (Collider* c : colliders) {
    c->SetEnabled(true);
    c->gameObject().SetActive(true);
  }
  place(0);
  for (int step = 60; step < 120; ++step) {
    const std::size_t block = std::size_t(step - 60) / 6;
    Collider* c = colliders[block * 7 % colliders.size()];
    const Vector3 goal = colliders[(block * 7 + 3) % colliders.size()]->transform().position();
    Transform& t = c->transform();
    Vector3 p = t.position();
    if (!std::isfinite(p.x)) p = goal + Vector3(0, 4, 4);
    if (step % 6 == 0)
      p.x = goal.x;
    else
      p += Vector3(0, goal.y - p.y, goal.z - p.z) * 0.3f;
    t.SetPosition(step % 10 == 9 ? Vector3(std::nanf(""), 0, 0) : p);
    if (step % 4 == 0) {
      if (auto* box = dynamic_cast<BoxCollider*>(c))
        box->size *= step % 8 == 0 ? 1.5f : 0.75f;
      else
        static_cast<SphereCollider*>(c)->radius *= step % 8 == 0 ? 1.5f : 0.75f;
    }
    StepPhysics();
    checkOverlaps(step);
    checkRays(step, &t);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace engine
