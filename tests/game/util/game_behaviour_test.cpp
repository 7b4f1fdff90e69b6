// The scene helpers: tagged children, unique draws, flat look rotations, the fading material
// switch, the UI hit test and the two searches by name.
#include "game/util/game_behaviour.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/media/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class GameBehaviourTest : public engine::testing::TestWorld {
protected:
  static GameObject& Child(GameObject& parent, const std::string& name) {
    return GameObject::Create(name, &parent.transform());
  }
};

TEST_F(GameBehaviourTest, FindObjectsWithTagInChildLooksAtDirectChildrenInOrder) {
  GameObject& root = GameObject::Create("Root");
  GameObject& a = Child(root, "A");
  GameObject& b = Child(root, "B");
  GameObject& c = Child(root, "C");
  Child(b, "Grandchild").tag = "Coin";
  a.tag = "Coin";
  c.tag = "Coin";
  EXPECT_EQ(GameBehaviour::FindObjectsWithTagInChild(root, "Coin"),
            (std::vector<GameObject*>{&a, &c}));
  EXPECT_TRUE(GameBehaviour::FindObjectsWithTagInChild(root, "Gem").empty());
}

TEST_F(GameBehaviourTest, UniqueRandomNumbersNeverRepeatAndTheEvenFormDoubles) {
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i) GameBehaviour::UniqueRandomNumber(6, drawn);
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));

  std::vector<int> even;
  for (int i = 0; i < 4; ++i) GameBehaviour::UniqueRandomNumber(4, 99, even);
  EXPECT_EQ(std::set<int>(even.begin(), even.end()), (std::set<int>{0, 2, 4, 6}));
}

TEST_F(GameBehaviourTest, LookRotationsTurnAboutTheirAxisTowardTheTarget) {
  const auto turned = [](const engine::Quaternion& q, const Vector3& v) { return q * v; };
  const Vector3 right = turned(GameBehaviour::LookAt({1, 0, 1}, {5, 7, 1}), engine::Vec3::forward);
  EXPECT_NEAR(right.x, 1.0f, 1e-5f);  // faces +x, the height difference ignored
  EXPECT_NEAR(right.y, 0.0f, 1e-5f);
  const Vector3 behind = turned(GameBehaviour::LookAt(Vector3{0, 0, -2}), engine::Vec3::forward);
  EXPECT_NEAR(behind.z, -1.0f, 1e-5f);
  // LookAt2 turns in the screen plane: straight up is a quarter turn from the -x reference.
  const engine::Quaternion flat = GameBehaviour::LookAt2({0, 0, 0}, {0, 3, 0});
  EXPECT_NEAR(engine::EulerAngles(flat).z, 90.0f, 1e-3f);
}

TEST_F(GameBehaviourTest, SetAlphaRendererModeSwitchesAMaterialToAlphaBlending) {
  engine::Material m;
  m.EnableKeyword("_ALPHATEST_ON");
  m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
  GameBehaviour::SetAlphaRendererMode(m);
  EXPECT_EQ(m.GetFloat("_Mode"), 2.0f);
  EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
  EXPECT_EQ(m.GetInt("_DstBlend"), 10);
  EXPECT_EQ(m.GetInt("_ZWrite"), 0);
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_EQ(m.renderQueue, 3000);
}

TEST_F(GameBehaviourTest, IsPointerOverUIObjectHitsOnlyWhereAnElementIs) {
  engine::Canvas& canvas = engine::Canvas::Create("Canvas");
  engine::RectTransform& box = engine::RectTransform::Create("Box", &canvas.transform());
  box.SetAnchors({0, 0}, {0, 0});
  box.SetPivot({0, 0});
  box.SetSizeDelta({100, 100});
  box.SetAnchoredPosition({50, 50});
  box.gameObject().AddComponent<engine::Image>();
  EXPECT_TRUE(GameBehaviour::IsPointerOverUIObject(canvas, {60, 60}));
  EXPECT_FALSE(GameBehaviour::IsPointerOverUIObject(canvas, {300, 300}));
}

TEST_F(GameBehaviourTest, SearchesByNameWalkDepthFirst) {
  // Root: A (A1, Target#1), Target#2, B (Target#3)
  GameObject& root = GameObject::Create("Root");
  GameObject& a = Child(root, "A");
  Child(a, "A1");
  GameObject& t1 = Child(a, "Target");
  GameObject& t2 = Child(root, "Target");
  GameObject& b = Child(root, "B");
  Child(b, "Target");

  std::vector<Transform*> found;
  GameBehaviour::GetTransform(root.transform(), "Target",
                              [&](Transform& t) { found.push_back(&t); });
  // A's subtree is searched before the root's own Target, which then ends the root's walk.
  EXPECT_EQ(found, (std::vector<Transform*>{&t1.transform(), &t2.transform()}));

  EXPECT_EQ(GameBehaviour::GetChildTransform(root.transform(), "Target"), &t1.transform());
  EXPECT_TRUE(log().Contains("A1"));
  // A branch without the name does not end the search: later children are still looked at.
  GameObject& deep = Child(b, "Deep");
  EXPECT_EQ(GameBehaviour::GetChildTransform(root.transform(), "Deep"), &deep.transform());
  EXPECT_EQ(GameBehaviour::GetChildTransform(root.transform(), "Nowhere"), nullptr);
}

}  // namespace
