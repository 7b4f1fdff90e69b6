#include "game/scenes/art.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/primitive_mesh.h"
#include "platform/media/sprite.h"
#include "platform/scene/spline_computer.h"

namespace Art {
namespace {

using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector3;
namespace Prim = engine::PrimitiveMesh;

Matrix4x4 Place(const Vector3& position, const Vector3& scale, const Vector3& euler = {0, 0, 0}) {
  return glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(engine::Euler(euler)) *
         glm::scale(Matrix4x4(1.0f), scale);
}

struct Piece {
  std::shared_ptr<Mesh> mesh;
  Matrix4x4 placement;
};

std::shared_ptr<Mesh> Combine(const std::string& name, const std::vector<Piece>& pieces) {
  std::vector<engine::CombineInstance> parts;
  for (const Piece& p : pieces) parts.push_back({p.mesh, p.placement, -1});
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  mesh->CombineMeshes(parts);
  return mesh;
}

// Primitive meshes shared by every model.
struct Primitives {
  std::shared_ptr<Mesh> cube = Prim::Cube();
  std::shared_ptr<Mesh> sphere = Prim::Sphere(16, 12);
  std::shared_ptr<Mesh> cylinder = Prim::Cylinder(16);
  std::shared_ptr<Mesh> cone = Prim::Cone(16);
  std::shared_ptr<Mesh> capsule = Prim::Capsule(0.25f, 16, 6);
  std::shared_ptr<Mesh> torus = Prim::Torus(0.4f, 0.06f, 24, 8);
};
const Primitives& P() {
  static const Primitives primitives;
  return primitives;
}

std::shared_ptr<Mesh> BuildItemMesh(ItemShape shape) {
  const Primitives& p = P();
  switch (shape) {
    case ItemShape::Hair:
      return Combine("hair", {{p.sphere, Place({0, 1.66f, -0.02f}, {0.40f, 0.26f, 0.40f})},
                              {p.sphere, Place({0, 1.50f, -0.12f}, {0.36f, 0.34f, 0.22f})}});
    case ItemShape::Cap:
      return Combine("cap", {{p.cylinder, Place({0, 1.76f, 0}, {0.40f, 0.12f, 0.40f})},
                             {p.sphere, Place({0, 1.80f, 0}, {0.38f, 0.16f, 0.38f})},
                             {p.cube, Place({0, 1.71f, 0.24f}, {0.30f, 0.03f, 0.18f})}});
    case ItemShape::Top:
      return Combine("top", {{p.cube, Place({0, 1.17f, 0}, {0.50f, 0.42f, 0.30f})},
                             {p.cylinder, Place({0.31f, 1.28f, 0}, {0.14f, 0.2f, 0.14f})},
                             {p.cylinder, Place({-0.31f, 1.28f, 0}, {0.14f, 0.2f, 0.14f})}});
    case ItemShape::Coat:
      return Combine("coat", {{p.cube, Place({0, 1.05f, 0}, {0.58f, 0.70f, 0.36f})},
                              {p.cylinder, Place({0.33f, 1.12f, 0}, {0.15f, 0.55f, 0.15f})},
                              {p.cylinder, Place({-0.33f, 1.12f, 0}, {0.15f, 0.55f, 0.15f})}});
    case ItemShape::Dress:
      return Combine("dress", {{p.cube, Place({0, 1.17f, 0}, {0.48f, 0.40f, 0.29f})},
                               {p.cone, Place({0, 0.72f, 0}, {0.80f, 0.62f, 0.60f})}});
    case ItemShape::Skirt:
      return Combine("skirt", {{p.cone, Place({0, 0.80f, 0}, {0.66f, 0.38f, 0.50f})}});
    case ItemShape::Pants:
      return Combine("pants", {{p.cylinder, Place({0.12f, 0.50f, 0}, {0.19f, 0.72f, 0.19f})},
                               {p.cylinder, Place({-0.12f, 0.50f, 0}, {0.19f, 0.72f, 0.19f})},
                               {p.cube, Place({0, 0.86f, 0}, {0.44f, 0.12f, 0.27f})}});
    case ItemShape::Shoes:
      return Combine("shoes", {{p.cube, Place({0.12f, 0.05f, 0.05f}, {0.16f, 0.10f, 0.30f})},
                               {p.cube, Place({-0.12f, 0.05f, 0.05f}, {0.16f, 0.10f, 0.30f})}});
    case ItemShape::Bag:
      return Combine("bag",
                     {{p.cube, Place({0.40f, 0.90f, 0.02f}, {0.24f, 0.26f, 0.09f})},
                      {p.torus, Place({0.40f, 1.08f, 0.02f}, {0.18f, 0.18f, 0.18f}, {90, 0, 0})}});
  }
  return p.cube;
}

}  // namespace

std::shared_ptr<engine::Material> Lit(const engine::Color& color) {
  auto m = std::make_shared<engine::Material>(engine::ShaderNames::Lit);
  m->SetColor(color);
  return m;
}

std::shared_ptr<engine::Material> Unlit(const engine::Color& color) {
  auto m = std::make_shared<engine::Material>(engine::ShaderNames::Unlit);
  m->SetColor(color);
  return m;
}

engine::GameObject& Solid(const std::string& name, engine::Transform* parent,
                          std::shared_ptr<engine::Mesh> mesh, const engine::Color& color,
                          const Vector3& localPosition, const Vector3& localScale) {
  engine::GameObject& go = engine::GameObject::Create(name, parent);
  go.transform().SetLocalPosition(localPosition);
  go.transform().SetLocalScale(localScale);
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Lit(color));
  return go;
}

void BuildBody(engine::Transform& parent) {
  static const std::shared_ptr<Mesh> skin = [] {
    const Primitives& p = P();
    return Combine("body skin", {{p.sphere, Place({0, 1.52f, 0}, {0.32f, 0.36f, 0.32f})},
                                 {p.cylinder, Place({0, 1.36f, 0}, {0.10f, 0.10f, 0.10f})},
                                 {p.capsule, Place({0.31f, 1.05f, 0}, {0.20f, 0.62f, 0.20f})},
                                 {p.capsule, Place({-0.31f, 1.05f, 0}, {0.20f, 0.62f, 0.20f})},
                                 {p.capsule, Place({0.12f, 0.45f, 0}, {0.30f, 0.86f, 0.30f})},
                                 {p.capsule, Place({-0.12f, 0.45f, 0}, {0.30f, 0.86f, 0.30f})}});
  }();
  static const std::shared_ptr<Mesh> base = [] {
    const Primitives& p = P();
    return Combine("body base", {{p.cube, Place({0, 1.10f, 0}, {0.44f, 0.56f, 0.25f})},
                                 {p.sphere, Place({0.08f, 1.54f, 0.15f}, {0.05f, 0.06f, 0.04f})},
                                 {p.sphere, Place({-0.08f, 1.54f, 0.15f}, {0.05f, 0.06f, 0.04f})}});
  }();
  Solid("Body", &parent, skin, kSkin);
  Solid("Underwear", &parent, base, kBase);
}

std::shared_ptr<engine::Mesh> ItemMesh(ItemShape shape) {
  static std::map<ItemShape, std::shared_ptr<Mesh>> cache;
  auto& slot = cache[shape];
  if (!slot) slot = BuildItemMesh(shape);
  return slot;
}

engine::GameObject& BuildItem(engine::Transform& parent, const WardrobeItem& item, bool active) {
  engine::GameObject& go = Solid(item.name, &parent, ItemMesh(item.shape), item.color);
  go.SetActive(active);
  return go;
}

void BuildGateFrame(engine::Transform& parent, const engine::Color& color) {
  static const std::shared_ptr<Mesh> frame = [] {
    const Primitives& p = P();
    return Combine("gate frame", {{p.cube, Place({0.95f, 1.4f, 0}, {0.16f, 2.8f, 0.16f})},
                                  {p.cube, Place({-0.95f, 1.4f, 0}, {0.16f, 2.8f, 0.16f})},
                                  {p.cube, Place({0, 2.8f, 0}, {2.06f, 0.18f, 0.18f})}});
  }();
  Solid("Frame", &parent, frame, color);
}

engine::GameObject& BuildHanger(engine::Transform& parent, const WardrobeItem& item) {
  static const std::shared_ptr<Mesh> hanger = [] {
    const Primitives& p = P();
    return Combine("hanger", {{p.cube, Place({0.22f, 0, 0}, {0.5f, 0.04f, 0.04f}, {0, 0, 25})},
                              {p.cube, Place({-0.22f, 0, 0}, {0.5f, 0.04f, 0.04f}, {0, 0, -25})},
                              {p.cube, Place({0, -0.11f, 0}, {0.9f, 0.04f, 0.04f})},
                              {p.torus, Place({0, 0.2f, 0}, {0.12f, 0.12f, 0.12f}, {90, 0, 0})}});
  }();
  engine::GameObject& go = engine::GameObject::Create("Hanger", &parent);
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(hanger);
  auto outline = std::make_shared<engine::Material>(engine::ShaderNames::Outline);
  outline->SetFloat("_Thicnkess", 0.0f);
  outline->SetColor("_OutlineColor", engine::Color{1, 0.85f, 0.2f, 1});
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
      {Lit(engine::Color{0.55f, 0.4f, 0.25f, 1}), outline});
  // The item hangs below the bar, scaled to the hanger.
  Solid(item.name + " (on hanger)", &go.transform(), ItemMesh(item.shape), item.color,
        {0, -1.25f, 0}, {0.9f, 0.9f, 0.9f});
  return go;
}

std::shared_ptr<engine::Mesh> RoadMesh(const engine::SplineComputer& track, float halfWidth) {
  const float length = track.CalculateLength();
  const int steps = std::max(2, static_cast<int>(length));
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector2> uv;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i <= steps; ++i) {
    const double percent = static_cast<double>(i) / steps;
    const engine::SplineSample s = track.Evaluate(percent);
    const Vector3 right = s.right() * (halfWidth + 0.6f);
    vertices.push_back(s.position - right + Vector3(0, 0.01f, 0));
    vertices.push_back(s.position + right + Vector3(0, 0.01f, 0));
    normals.push_back({0, 1, 0});
    normals.push_back({0, 1, 0});
    uv.push_back({0, static_cast<float>(percent) * length});
    uv.push_back({1, static_cast<float>(percent) * length});
    if (i > 0) {
      const auto b = static_cast<std::uint32_t>(2 * i);
      indices.insert(indices.end(), {b - 2, b, b - 1, b - 1, b, b + 1});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "road";
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUVs(std::move(uv));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Sprite> Icon(engine::SpriteShape shape, const engine::Color& color) {
  static std::map<std::pair<int, unsigned>, std::shared_ptr<engine::Sprite>> cache;
  const unsigned rgba =
      (static_cast<unsigned>(color.r * 255) << 24) | (static_cast<unsigned>(color.g * 255) << 16) |
      (static_cast<unsigned>(color.b * 255) << 8) | static_cast<unsigned>(color.a * 255);
  auto& slot = cache[{static_cast<int>(shape), rgba}];
  if (!slot) slot = engine::Sprite::CreateShape(shape, color);
  return slot;
}

engine::ParticleSystem& AddBurst(engine::GameObject& object, const BurstLook& look) {
  auto& ps = object.AddComponent<engine::ParticleSystem>();
  ps.main.duration = look.duration;
  ps.main.loop = false;
  ps.main.playOnAwake = false;
  ps.main.startLifetime = look.lifetime;
  ps.main.startSpeed = look.speed;
  ps.main.startSize = look.size;
  ps.main.gravityModifier = look.gravity;
  ps.main.startColor = engine::MinMax<engine::Color>(look.from, look.to);
  ps.emission.rateOverTime = look.rate;
  ps.emission.bursts = {{0.0f, look.count}};
  return ps;
}

void BuildFinishStrip(engine::Transform& parent, float width) {
  const Primitives& p = P();
  std::vector<Piece> black, white;
  const int columns = static_cast<int>(width / 0.5f);
  for (int row = 0; row < 2; ++row)
    for (int c = 0; c < columns; ++c) {
      const Vector3 at{-width / 2 + 0.25f + c * 0.5f, 0.02f, row * 0.5f};
      ((row + c) % 2 ? black : white).push_back({p.cube, Place(at, {0.5f, 0.02f, 0.5f})});
    }
  Solid("Chequer Dark", &parent, Combine("finish dark", black), engine::Colors::black);
  Solid("Chequer Light", &parent, Combine("finish light", white), engine::Colors::white);
}

}  // namespace Art
