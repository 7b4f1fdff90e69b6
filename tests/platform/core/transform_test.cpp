// Transforms: world values through parents, re-parenting with and without keeping the world pose,
// the cached world matrices, and the hierarchy version that path lookups cache against.
#include <algorithm>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/scene.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace engine {
namespace {

using TransformTest = testing::TestWorld;

using testing::ExpectNear;

// The parent is moved, turned and scaled at once, so the child's values come out right only if
// scale, rotation and translation are applied in that order.
TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
  Transform& parent = GameObject::Create("P").transform();
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  Transform& child = GameObject::Create("C", &parent).transform();
  child.SetLocalPosition({0, 0, 1});
  // The child's local z of 1 is doubled by the parent's scale and turned onto +X, so it lands 2
  // units from the parent's x of 10.
  ExpectNear(child.position(), {12, 0, 0});  // the parent's forward is +X after a 90 degree yaw
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  // A world write is converted back through the parent: 4 units above it, divided by its scale of
  // 2, is a local y of 2. The yaw turns about y and leaves that axis alone.
  child.SetPosition({10, 4, 0});
  ExpectNear(child.localPosition(), {0, 2, 0});
  ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Transform& a = GameObject::Create("A").transform();
  a.SetPosition({5, 0, 0});
  a.SetRotation(Euler(0, 45, 0));
  Transform& b = GameObject::Create("B").transform();
  b.SetPosition({1, 2, 3});

  // With true the world pose stays put, so the local values have to change to undo the new
  // parent's offset and 45 degree turn.
  b.SetParent(&a, true);
  ExpectNear(b.position(), {1, 2, 3});
  EXPECT_EQ(a.childCount(), 1);
  EXPECT_EQ(&a.GetChild(0), &b);

  // Detaching with the world pose kept makes the local position {1, 2, 3} again. The next call
  // depends on that: with false those local numbers are kept and the world position moves instead.
  b.SetParent(nullptr, true);
  ExpectNear(b.position(), {1, 2, 3});
  b.SetParent(&a, false);
  ExpectNear(b.localPosition(), {1, 2, 3});
  ExpectNear(b.position(), a.TransformPoint({1, 2, 3}));
  EXPECT_EQ(b.gameObject().scene(), a.gameObject().scene());
}

// Being active in the hierarchy depends on the ancestors as well as the object itself. The item's
// own flag is not touched here, so taking it out from under the hidden parent makes it active
// again.
TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
  GameObject& hidden = GameObject::Create("Hidden", nullptr, false);
  GameObject& item = GameObject::Create("Item");
  item.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(item.activeInHierarchy());
  item.transform().SetParent(nullptr);
  EXPECT_TRUE(item.activeInHierarchy());
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 5}};
  for (const Vector3& e : cases) {
    const Vector3 back = EulerAngles(Euler(e));
    // Different angle triples can describe the same rotation, so the round trip is judged by where
    // it sends forward and up. Two perpendicular directions fix a rotation completely.
    ExpectNear(Euler(back) * Vec3::forward, Euler(e) * Vec3::forward);
    ExpectNear(Euler(back) * Vec3::up, Euler(e) * Vec3::up);
  }
  ExpectNear(EulerAngles(Euler(10, 20, 30)), {10, 20, 30});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
// A zero scale has no inverse, so working out the label's local position along z would mean
// dividing zero by zero.
TEST_F(TransformTest, PlacingUnderAParentScaledToZeroStaysFinite) {
  Transform& box = GameObject::Create("Box").transform();
  box.SetPosition({1, 2, 3});
  box.SetLocalScale({1, 1, 0});  // a pop-up box zooming in from nothing in depth
  Transform& label = GameObject::Create("Label").transform();
  label.SetPosition({2, 3, 3});
  label.SetParent(&box, true);
  EXPECT_FALSE(glm::any(glm::isnan(label.localPosition())));
  // The label sits {1, 1, 0} from the box. The x and y offsets are divided by a scale of 1, and
  // the flattened axis is expected to give 0.
  ExpectNear(label.localPosition(), {1, 1, 0});
  // The world position survives only because the label shares the box's z of 3; under a zero z
  // scale every child ends up at that depth.
  ExpectNear(label.position(), {2, 3, 3});
}
TEST_F(TransformTest, TheHierarchyVersionMovesWithTheTreeAndItsNamesButNotWithPoses) {
  GameObject& root = GameObject::Create("Root");
  GameObject& arm = GameObject::Create("Arm", &root.transform());
  GameObject& other = GameObject::Create("Other");
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool moves;
  };
  // The cases run in order on the same objects. The reorder needs Other to have been put under
  // Root after Arm, and the last case needs the destroy just before it, since destroying and
  // freeing each move the version.
  const std::vector<Case> cases = {
      {"a local write",
       [&] {
         arm.transform().SetLocalPosition({1, 2, 3});
       },
       false},
      {"a world write", [&] { arm.transform().SetRotation(Euler(0, 30, 0)); }, false},
      {"activation", [&] { arm.SetActive(false); }, false},
      {"a child created", [&] { GameObject::Create("Hand", &arm.transform()); }, true},
      {"a rename", [&] { arm.name = "Left Arm"; }, true},
      {"a name appended to", [&] { arm.name += " 2"; }, true},
      {"a reparenting", [&] { other.transform().SetParent(&root.transform()); }, true},
      {"a sibling reorder", [&] { other.transform().SetAsFirstSibling(); }, true},
      {"a destroy", [&] { Destroy(other); }, true},
      {"the end of the frame that frees it", [&] { Step(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const std::uint64_t before = Transform::hierarchyVersion();
    c.apply();
    // Only whether the version differs is checked, not by how much, so one change may advance it
    // several times.
    EXPECT_EQ(Transform::hierarchyVersion() != before, c.moves);
  }
  // Both name edits took effect in turn: the assignment gave "Left Arm" and the append added " 2".
  EXPECT_EQ(arm.name, "Left Arm 2");
}

// World matrices are cached while nothing up the chain changes; every kind of write or move, to
// the transform itself, an ancestor or an unrelated one, must leave each matrix exactly what
// composing the chain afresh gives.
TEST_F(TransformTest, CachedWorldValuesMatchTheChainAfterEveryKindOfChange) {
  Transform& root = GameObject::Create("Root").transform();
  Transform& mid = GameObject::Create("Mid", &root).transform();
  Transform& leaf = GameObject::Create("Leaf", &mid).transform();
  Transform& other = GameObject::Create("Other").transform();
  const std::vector<Transform*> all = {&root, &mid, &leaf, &other};
  // The reference answer, built only from the local values and parent(), with the parent's matrix
  // on the left. It is a std::function because a lambda cannot call itself by name through auto.
  std::function<Matrix4x4(const Transform&)> composed = [&](const Transform& t) {
    const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(Matrix4x4(1.0f), t.localScale());
    return t.parent() ? composed(*t.parent()) * local : local;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // Each change starts from the tree the previous one left. The leaf moves from root and mid to
  // other and back, so a matrix that still follows the old chain, or misses the new one, shows up
  // in a later case.
  const Case cases[] = {
      {"the leaf moves",
       [&] {
         leaf.SetLocalPosition({0, 0, 2});
       }},
      {"an unrelated one moves",
       [&] {
         other.SetPosition({5, 0, 0});
       }},
      {"the root turns", [&] { root.SetRotation(Euler(0, 90, 0)); }},
      {"the middle scales",
       [&] {
         mid.SetLocalScale({2, 1, 1});
       }},
      {"the leaf goes under the unrelated one", [&] { leaf.SetParent(&other); }},
      {"its new parent moves",
       [&] {
         other.SetLocalPosition({0, 3, 0});
       }},
      {"its old chain moves",
       [&] {
         root.SetPosition({-4, 0, 0});
       }},
      {"the middle becomes a root", [&] { mid.SetParent(nullptr, false); }},
      {"the leaf comes back", [&] { leaf.SetParent(&mid, false); }},
      {"the root turns again", [&] { root.SetRotation(Euler(30, 0, 0)); }},
      {"the middle goes back under it", [&] { mid.SetParent(&root); }},
  };
  // World position and rotation as a fresh walk up the chain gives them.
  std::function<Quaternion(const Transform&)> rotation = [&](const Transform& t) {
    // Rotations are multiplied separately instead of being read out of the composed matrix,
    // because that matrix also carries scale, such as the middle's {2, 1, 1}.
    return t.parent() ? rotation(*t.parent()) * t.localRotation() : t.localRotation();
  };
  // The w of 1 makes the parent's translation count. A root has nothing above it, so its local
  // position is already its world position.
  const auto position = [&](const Transform& t) {
    return t.parent() ? Vector3(composed(*t.parent()) * Vector4(t.localPosition(), 1.0f))
                      : t.localPosition();
  };
  // Without these reads the first change would only test a first computation, not whether a value
  // already held is dropped.
  for (Transform* t : all) {  // every one cached before the first change
    t->localToWorldMatrix();
    t->position();
    t->rotation();
  }
  // The fresh walk trusts parent(): it must name the object that owns this one in the tree.
  const auto ownedByParent = [&](const Transform& t) {
    if (!t.parent()) {
      const auto roots = t.gameObject().scene()->GetRootGameObjects();
      return std::find(roots.begin(), roots.end(), &t.gameObject()) != roots.end();
    }
    // Children are compared by address, so an equal-looking object under the parent does not
    // count.
    for (int i = 0; i < t.parent()->childCount(); ++i)
      if (&t.parent()->GetChild(i) == &t) return true;
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // All four are checked after every change, not just the one written, because a change must
    // reach descendants and leave unrelated transforms correct.
    for (Transform* t : all) {
      EXPECT_TRUE(ownedByParent(*t)) << t->gameObject().name;
      // The comparison is exact, with no tolerance. Reading twice covers both the first read after
      // the change and a repeat read with nothing changed in between.
      EXPECT_EQ(t->localToWorldMatrix(), composed(*t)) << t->gameObject().name;
      EXPECT_EQ(t->localToWorldMatrix(), composed(*t)) << t->gameObject().name << ", read again";
      EXPECT_EQ(t->position(), position(*t)) << t->gameObject().name;
      EXPECT_EQ(t->rotation(), rotation(*t)) << t->gameObject().name;
      EXPECT_EQ(t->position(), position(*t)) << t->gameObject().name << ", read again";
    }
  }
}

}  // namespace
}  // namespace engine
