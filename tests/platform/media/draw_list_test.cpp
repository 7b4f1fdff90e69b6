// The frame's draw list: what is hidden is left out, extra materials draw the last sub-mesh
// again (the hanger outline), and transparent things come last, far to near.
#include "platform/media/draw_list.h"

#include <gtest/gtest.h>

#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/primitive_mesh.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/text_mesh.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Fills a test world with named objects, has BuildDrawList gather the drawable ones as seen from
// the origin, and compares the result by object name. Prop places the shared cube at a position
// with the given materials and returns its renderer, so a test can disable it or deactivate its
// object. The items point at the materials and components themselves, so they are compared by
// address.
class DrawListTest : public testing::TestWorld {
protected:
  MeshRenderer& Prop(const char* name, Vector3 at, std::vector<std::shared_ptr<Material>> mats) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<MeshFilter>().SetSharedMesh(cube);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterials(std::move(mats));
    return r;
  }
  std::shared_ptr<Mesh> cube = PrimitiveMesh::Cube();
  std::shared_ptr<Material> opaque = std::make_shared<Material>(ShaderNames::Lit, "Opaque");
};

TEST_F(DrawListTest, OrderAndVisibility) {
  auto glass = std::make_shared<Material>(ShaderNames::LitTransparent, "Glass");
  glass->renderQueue = RenderQueue::Transparent;
  auto outline = std::make_shared<Material>(ShaderNames::Outline, "Outline");

  Prop("FarGlass", {0, 0, 20}, {glass});
  Prop("NearGlass", {0, 0, 5}, {glass});
  // Two materials on a cube with one sub-mesh: the hanger yields two items, body first and outline
  // second.
  MeshRenderer& hanger = Prop("Hanger", {0, 0, 10}, {opaque, outline});
  Prop("NearWall", {0, 0, 3}, {opaque});
  // This prop and the next are nearer than the wall at 3, so either would head the list if it were
  // not left out.
  Prop("Hidden", {0, 0, 1}, {opaque}).enabled = false;
  Prop("Inactive", {0, 0, 1}, {opaque}).gameObject().SetActive(false);
  Prop("Bare", {0, 0, 50}, {});  // no material: drawn with the default
  // It has a material but no MeshFilter, so there is no geometry to draw.
  GameObject::Create("NoMesh").AddComponent<MeshRenderer>().SetSharedMaterial(opaque);
  auto& icon = GameObject::Create("Icon").AddComponent<SpriteRenderer>();
  icon.sprite = Sprite::CreateShape(SpriteShape::Heart, Colors::red, 16);
  icon.sortingOrder = 5;
  GameObject::Create("Blank").AddComponent<TextMesh>();  // no text, nothing to draw

  const std::vector<DrawItem> items = BuildDrawList({0, 0, 0});
  std::vector<std::string> order;
  for (const DrawItem& d : items) order.push_back(d.renderer->gameObject().name);
  // Opaque items run near to far at 3, 10, 10 and 50, although the hanger was created before the
  // wall; the glass follows at 20, then 5.
  EXPECT_EQ(order, (std::vector<std::string>{"NearWall", "Hanger", "Hanger", "Bare", "FarGlass",
                                             "NearGlass", "Icon"}));

  EXPECT_EQ(items[1].material, opaque.get());
  EXPECT_EQ(items[2].material, outline.get());
  EXPECT_EQ(items[2].subMesh, 0);  // the outline draws the only sub-mesh again
  EXPECT_EQ(items[2].localToWorld, hanger.transform().localToWorldMatrix());
  EXPECT_EQ(items[3].material->shader, ShaderNames::Lit);
  EXPECT_EQ(items[6].kind, DrawItem::Kind::Sprite);
  EXPECT_EQ(items[6].sprite, &icon);
  // Material index 3 on a mesh of 2 sub-meshes falls back to the last one, index 1.
  EXPECT_EQ(MeshRenderer::SubMeshForMaterial(3, 2), 1);
}

}  // namespace
}  // namespace engine
