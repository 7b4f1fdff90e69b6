// Materials: properties by name and by id, keywords, the blend state the window reads, and the
// per-renderer copies that keep one renderer's fade or outline off every other user of an asset.
#include "platform/media/material.h"

#include <gtest/gtest.h>

#include "platform/media/mesh_renderer.h"
#include "platform/media/primitive_mesh.h"
#include "support/test_world.h"

namespace engine {
namespace {

TEST(MaterialTest, PropertiesByNameAndIdAreTheSame) {
  Material m;
  const int thickness = Shader::PropertyToID("_Thicnkess");
  EXPECT_EQ(Shader::PropertyToID("_Thicnkess"), thickness);
  EXPECT_NE(Shader::PropertyToID("_Other"), thickness);
  EXPECT_EQ(Shader::PropertyName(thickness), "_Thicnkess");
  EXPECT_EQ(Shader::PropertyName(0), "");

  EXPECT_FALSE(m.HasProperty(thickness));
  EXPECT_EQ(m.GetFloat(thickness), 0.0f);  // missing reads as zero
  m.SetFloat(thickness, 0.0148f);
  EXPECT_TRUE(m.HasProperty("_Thicnkess"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Thicnkess"), 0.0148f);

  m.SetInt("_SrcBlend", 5);  // ints share the number slot
  EXPECT_FLOAT_EQ(m.GetFloat("_SrcBlend"), 5.0f);
  m.SetFloat("_Mode", 2.0f);
  EXPECT_EQ(m.GetInt("_Mode"), 2);

  // "_Color" always exists and is the everyday colour.
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_EQ(m.color(), Colors::white);
  m.SetColor({1, 0, 0, 0.5f});
  EXPECT_EQ(m.GetColor("_Color"), (Color{1, 0, 0, 0.5f}));
  const int tint = Shader::PropertyToID("_Tint");
  m.SetColor(tint, Colors::blue);
  EXPECT_EQ(m.GetVector(tint), Colors::blue);
  EXPECT_EQ(m.GetColor("_Missing"), (Color{0, 0, 0, 0}));
  EXPECT_EQ(m.GetFloat("_Color"), 0.0f);  // kinds do not mix

  m.SetMainTextureOffset({0.25f, 0.5f});
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0.5f}));
  EXPECT_EQ(m.mainTextureScale(), (Vector2{1, 1}));
}

TEST(MaterialTest, KeywordsAndTheAlphaFadeRecipe) {
  Material m(ShaderNames::Lit);
  EXPECT_FALSE(m.blendState().blend);
  EXPECT_TRUE(m.blendState().zWrite);

  // The switch of a lit material to alpha-fade rendering, as the game makes it.
  m.SetFloat("_Mode", 2);
  m.SetInt("_SrcBlend", 5);
  m.SetInt("_DstBlend", 10);
  m.SetInt("_ZWrite", 0);
  m.DisableKeyword("_ALPHATEST_ON");
  m.EnableKeyword("_ALPHABLEND_ON");
  m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  m.renderQueue = 3000;

  const BlendState s = m.blendState();
  EXPECT_TRUE(s.blend);
  EXPECT_EQ(s.source, BlendMode::SrcAlpha);
  EXPECT_EQ(s.destination, BlendMode::OneMinusSrcAlpha);
  EXPECT_FALSE(s.zWrite);
  EXPECT_TRUE(m.sortedBackToFront());
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_EQ(m.shaderKeywords(), std::vector<std::string>{"_ALPHABLEND_ON"});

  EXPECT_TRUE(Material(ShaderNames::Sprite).blendState().blend);
  Material odd;
  odd.SetInt("_SrcBlend", 42);  // not a blend factor: the default stays
  EXPECT_EQ(odd.blendState().source, BlendMode::One);
}

class RendererMaterialTest : public testing::TestWorld {
protected:
  MeshRenderer& MakeRenderer(const char* name, std::shared_ptr<Material> m) {
    GameObject& go = GameObject::Create(name);
    go.AddComponent<MeshFilter>().SetSharedMesh(shared);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(std::move(m));
    return r;
  }
  std::shared_ptr<Mesh> shared = PrimitiveMesh::Cube();
};

TEST_F(RendererMaterialTest, MaterialCopiesOnceAndSharedMaterialDoesNot) {
  auto asset = std::make_shared<Material>(ShaderNames::Lit, "Wall");
  asset->SetColor(Colors::green);
  MeshRenderer& a = MakeRenderer("A", asset);
  MeshRenderer& b = MakeRenderer("B", asset);

  // The shared asset is one object for every user.
  b.sharedMaterial()->SetFloat("_Glossiness", 0.3f);
  EXPECT_FLOAT_EQ(a.sharedMaterial()->GetFloat("_Glossiness"), 0.3f);

  const auto own = a.material();
  ASSERT_NE(own, asset);
  EXPECT_EQ(own->name, "Wall (Instance)");
  EXPECT_EQ(own->color(), Colors::green);  // the copy starts with the asset's values
  own->SetColor({0, 1, 0, 0.3f});          // a fade on A alone
  EXPECT_EQ(a.material(), own);            // later reads give the same copy
  EXPECT_EQ(a.sharedMaterial(), own);      // and it is what A draws with
  EXPECT_EQ(asset->color(), Colors::green);
  EXPECT_EQ(b.sharedMaterial(), asset);
  EXPECT_EQ(b.sharedMaterial()->color(), Colors::green);

  // Handing over another material makes the next read copy that one.
  auto other = std::make_shared<Material>(ShaderNames::Unlit, "Glass");
  a.SetMaterial(other);
  EXPECT_EQ(a.sharedMaterial(), other);
  EXPECT_NE(a.material(), other);
  EXPECT_EQ(a.material()->shader, ShaderNames::Unlit);
}

TEST_F(RendererMaterialTest, GivingMaterialsBackKeepsTheCopies) {
  auto body = std::make_shared<Material>(ShaderNames::Lit, "Hanger");
  auto outline = std::make_shared<Material>(ShaderNames::Outline, "Outline");
  outline->SetFloat("_Thicnkess", 0.0f);
  MeshRenderer& hanger = MakeRenderer("Hanger", body);
  MeshRenderer& other = MakeRenderer("Other", body);
  hanger.SetSharedMaterials({body, outline});
  other.SetSharedMaterials({body, outline});
  const int id = Shader::PropertyToID("_Thicnkess");

  for (int frame = 0; frame < 3; ++frame) {
    auto mats = hanger.materials();
    mats.back()->SetFloat(id, 0.0148f);
    hanger.SetMaterials(mats);
    const auto again = hanger.materials();
    EXPECT_EQ(again, mats);  // no new copies on each hover
  }
  EXPECT_FLOAT_EQ(hanger.sharedMaterials().back()->GetFloat(id), 0.0148f);
  EXPECT_EQ(outline->GetFloat(id), 0.0f);
  EXPECT_EQ(other.sharedMaterials().back(), outline);
}

TEST_F(RendererMaterialTest, RendererWithoutMaterialGetsADefault) {
  MeshRenderer& r = MakeRenderer("Bare", nullptr);
  r.SetSharedMaterials({});
  const auto m = r.material();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader, ShaderNames::Lit);
  EXPECT_EQ(r.sharedMaterials().size(), 1u);
  EXPECT_TRUE(log().ContainsSubstring("'Bare' has no material"));
}

TEST_F(RendererMaterialTest, MeshFilterCopiesItsMeshOnFirstRead) {
  GameObject& go = GameObject::Create("Prop");
  auto& f = go.AddComponent<MeshFilter>();
  f.SetSharedMesh(shared);
  const auto own = f.mesh();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->vertexCount(), shared->vertexCount());
  own->Clear();
  EXPECT_EQ(f.mesh(), own);
  EXPECT_FALSE(shared->empty());

  GameObject& empty = GameObject::Create("Empty");
  EXPECT_TRUE(empty.AddComponent<MeshFilter>().mesh()->empty());
}

}  // namespace
}  // namespace engine
