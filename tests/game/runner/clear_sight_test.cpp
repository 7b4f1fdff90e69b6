// See-through view: whatever the camera's ray crosses fades to 30 % and comes back to its own
// shader and colour within half a second of leaving the ray.
#include "game/runner/clear_sight.h"

#include <memory>

#include "game/runner/auto_transparent.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/scene/collider.h"
#include "support/test_world.h"

namespace {

using ClearSightTest = engine::testing::TestWorld;

// Builds something the ray can hit and the fade can change: a box collider plus a renderer. The
// material is created anew per blocker, so fading one cannot alter another's colour.
engine::GameObject& Blocker(const char* name, float z, const engine::Color& color) {
  engine::GameObject& go = engine::GameObject::Create(name);
  go.transform().SetPosition({0, 0, z});
  go.AddComponent<engine::BoxCollider>();
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetColor(color);
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return go;
}

TEST_F(ClearSightTest, BlockersStayFadedWhileHitAndRecoverHalfASecondAfter) {
  engine::GameObject& eye = engine::GameObject::Create("Camera");
  ClearSight& sight = eye.AddComponent<ClearSight>();
  sight.transparentShader = "Transparent";
  engine::GameObject& near = Blocker("Pillar", 2.0f, {1, 0, 0, 1});
  engine::GameObject& far = Blocker("Wall", 4.0f, {0, 1, 0, 1});
  engine::GameObject& beyond = Blocker("Tree", 7.0f, {0, 0, 1, 1});  // past DistanceToPlayer
  // Stands between the pillar and the wall with a collider but no renderer. It must neither
  // receive a fade component nor keep the wall behind it from fading.
  engine::GameObject& bare = engine::GameObject::Create("Invisible");
  bare.transform().SetPosition({0, 0, 3});
  bare.AddComponent<engine::BoxCollider>();

  RunFor(2.0);
  for (engine::GameObject* go : {&near, &far}) {
    SCOPED_TRACE(go->name);
    AutoTransparent* fade = go->GetComponent<AutoTransparent>();
    ASSERT_NE(fade, nullptr);
    const auto material = go->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(material->shader, "Transparent");
    EXPECT_NEAR(material->color().a, 0.3f, 1e-4f);
  }
  EXPECT_EQ(beyond.GetComponent<AutoTransparent>(), nullptr);
  EXPECT_EQ(bare.GetComponent<AutoTransparent>(), nullptr);  // nothing to fade

  eye.transform().SetRotation(engine::Euler(0, 90, 0));  // look away
  // The two runs straddle the half second: 0.4 s is still fading, 0.55 s is done. A straight climb
  // from 0.3 to 1 would stand at 0.86 after 0.4 s, hence the 0.8 bound.
  RunFor(0.4);
  // This handle is kept across the next run, so the restored shader and colour are read from the
  // same material object.
  const auto material = near.GetComponent<engine::MeshRenderer>()->material();
  EXPECT_EQ(material->shader, "Transparent");
  EXPECT_GT(material->color().a, 0.8f);
  RunFor(0.15);
  EXPECT_EQ(material->shader, "Lit");
  EXPECT_EQ(material->color(), engine::Color(1, 0, 0, 1));
  // The component is switched off rather than removed, which lets the next hit wake it again.
  EXPECT_FALSE(near.GetComponent<AutoTransparent>()->enabled());

  // Hit again: it fades once more, and still remembers its own look.
  eye.transform().SetRotation(engine::Euler(0, 0, 0));
  RunFor(0.5);
  EXPECT_TRUE(near.GetComponent<AutoTransparent>()->enabled());
  // Had the second fade recorded the shader afresh while the transparent one was on, the pillar
  // could not find its way back to "Lit".
  EXPECT_EQ(near.GetComponent<AutoTransparent>()->m_OldShader, "Lit");
  // A repeated hit reuses the existing component; a second one would compete for the same
  // material.
  EXPECT_EQ(near.GetComponents<AutoTransparent>().size(), 1u);
}

}  // namespace
