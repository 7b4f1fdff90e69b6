/*
 * Builds the visible objects of the scenes, from the figure and its garments to gates, hangers,
 * road and finish strip. The builders create children under a given parent and give each a mesh
 * and a material; single-colour parts go through Solid, which gets its material from Lit and so
 * from SharedMaterial. Shared meshes, materials and sprites are looked up by a key, and equal keys
 * yield the same instance. A key therefore has to cover whatever the builder varies, and a shared
 * instance must not be changed in place, as the change would show on every object using it.
 */
#include "game/scenes/art.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "game/scenes/figure.h"
#include "game/scenes/garments.h"
#include "game/scenes/mesh_shapes.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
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

using Shapes::Place;
using Piece = Shapes::Piece;

// Primitive meshes shared by every model.
struct Primitives {
  std::shared_ptr<Mesh> cube = Prim::Cube();
  std::shared_ptr<Mesh> sphere = Prim::Sphere(16, 12);
  std::shared_ptr<Mesh> cylinder = Prim::Cylinder(16);
  std::shared_ptr<Mesh> cone = Prim::Cone(16);
  std::shared_ptr<Mesh> capsule = Prim::Capsule(0.25f, 16, 6);
  std::shared_ptr<Mesh> torus = Prim::Torus(0.4f, 0.06f, 24, 8);
  std::shared_ptr<Mesh> quad = Prim::Quad();
};
// Callers keep the returned pointer in a local for as long as they use a reference into it.
std::shared_ptr<const Primitives> P() {
  return engine::Resources::Shared<const Primitives>("art primitives",
                                                     [] { return std::make_shared<Primitives>(); });
}

// A combined mesh made once per key and shared by every scene built after.
std::shared_ptr<Mesh> SharedCombine(const std::string& key, const std::string& name,
                                    const std::function<std::vector<Piece>()>& pieces) {
  // The piece list is made inside the factory, so a key that is already known costs no geometry
  // work.
  return engine::Resources::Shared<Mesh>("art/" + key,
                                         [&] { return Shapes::Combine(name, pieces()); });
}

// Keyed by the exact bits of the size: two sizes share a mesh only when they are the same.
std::string Key(const char* what, float size) {
  std::string key = std::string(what) + "/";
  // Appended with an explicit length because the bytes of a float may be zero: 1.0f has two zero
  // bytes, and a copy that stopped at a terminator would give different sizes the same key.
  key.append(reinterpret_cast<const char*>(&size), sizeof size);
  return key;
}

}  // namespace

std::shared_ptr<engine::Material> SharedMaterial(const char* shader, const engine::Color& color,
                                                 int renderQueue) {
  // Keyed by the shader, the queue and the exact bits of the colour, built without allocating.
  char key[64];
  // Cuts a long shader name so that the slash, the queue and the colour still fit. With a 4-byte
  // queue and a 16-byte colour that leaves 64 - 1 - 4 - 16 = 43 characters, within which the
  // shader names have to differ.
  const std::size_t name =
      std::min(std::strlen(shader), sizeof key - 1 - sizeof renderQueue - sizeof color);
  std::memcpy(key, shader, name);
  key[name] = '/';
  std::memcpy(key + name + 1, &renderQueue, sizeof renderQueue);
  std::memcpy(key + name + 1 + sizeof renderQueue, &color, sizeof color);
  // The length is passed explicitly, since the key holds raw bytes that may be zero and has no
  // terminator.
  const std::string_view view(key, name + 1 + sizeof renderQueue + sizeof color);
  return engine::Resources::Shared<engine::Material>(view, [&] {
    auto m = std::make_shared<engine::Material>(shader);
    m->SetColor(color);
    m->renderQueue = renderQueue;
    return m;
  });
}

std::shared_ptr<engine::Material> Lit(const engine::Color& color) {
  return SharedMaterial(engine::ShaderNames::Lit, color, engine::RenderQueue::Geometry);
}

std::shared_ptr<engine::Material> Unlit(const engine::Color& color) {
  return SharedMaterial(engine::ShaderNames::Unlit, color, engine::RenderQueue::Geometry);
}

// Position and scale are in the parent's space. Rotation is left alone; a caller that needs one
// sets it on the returned object, as BuildBody does for the limbs.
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
  const auto held = Garments::TheBody();
  const Garments::Body& body = *held;
  Solid("Body", &parent, body.skin, kSkin);
  Solid("Eyes", &parent, body.eyes, kInk);
  Solid("Eye Shine", &parent, body.shine, engine::Colors::white);
  Solid("Blush", &parent, body.blush, {0.97f, 0.58f, 0.62f, 1});
  Solid("Mouth", &parent, body.mouth, {0.80f, 0.30f, 0.38f, 1});
  Solid("Short Hair", &parent, body.hair, {0.36f, 0.24f, 0.16f, 1});
  Solid("Base Layer", &parent, body.baseLayer, kBase);
  // Each limb object stands at its pivot, so turning the object swings the limb about its joint.
  // The meshes are looked up by the enum's value, which ties the order of Body::limbs to that of
  // Figure::Limb.
  for (Figure::Limb limb : Figure::kLimbs) {
    engine::GameObject& part =
        Solid(Figure::LimbName(limb), &parent, body.limbs[static_cast<std::size_t>(limb)], kSkin,
              Figure::LimbPivot(limb));
    part.transform().SetLocalRotation(engine::Euler(Figure::RestAngles(limb)));
  }
}

std::shared_ptr<engine::Mesh> DisplayMesh(const WardrobeItem& item) {
  // Copies the mesh pointer out, so the mesh stays alive after the garment set returned here has
  // been let go.
  return Garments::For(item.shape, item.cut)->display;
}

engine::GameObject& BuildItem(engine::Transform& parent, const WardrobeItem& item, bool active) {
  const auto held = Garments::For(item.shape, item.cut);
  const Garments::Parts& parts = *held;
  // The object's name is the item's identity: PlayerView records it when the item is put on and
  // compares it with the names on the target figure, so both figures must use the same one.
  engine::GameObject& go = engine::GameObject::Create(item.name, &parent);
  const auto material = Lit(item.color);
  // A garment may have no core; its root object then only carries the limb pieces.
  if (parts.core) {
    go.AddComponent<engine::MeshFilter>().SetSharedMesh(parts.core);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  }
  // The pieces over the arms and legs hinge where the body's limbs do, so they swing with them.
  for (Figure::Limb limb : Figure::kLimbs) {
    const auto& mesh = parts.limbs[static_cast<std::size_t>(limb)];
    if (!mesh) continue;
    engine::GameObject& part = engine::GameObject::Create(Figure::LimbName(limb), &go.transform());
    part.transform().SetLocalPosition(Figure::LimbPivot(limb));
    part.transform().SetLocalRotation(engine::Euler(Figure::RestAngles(limb)));
    part.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  }
  // Switching the root covers the limb pieces too, as they are its children. That lets PlayerView
  // show or hide a whole garment with one call.
  go.SetActive(active);
  return go;
}

// The origin is on the ground in the middle of the opening. A width of 4 puts the posts at x = -2
// and 2, with the bar across their tops at y = 3. The bar is a cylinder turned by 90 degrees about
// z, which is why its length goes into the y scale.
void BuildGateFrame(engine::Transform& parent, const engine::Color& color, float width) {
  const auto held = P();
  const Primitives& p = *held;
  const float h = 3.0f, half = width * 0.5f;
  // Only the width is in the key, because the height is a constant and the colour lives in the
  // material. A height that varied would have to join the key, or gates of different heights would
  // share one mesh.
  Solid("Frame", &parent,
        SharedCombine(Key("gate frame", width), "gate frame",
                      [&] {
                        return std::vector<Piece>{
                            {p.cylinder, Place({half, h * 0.5f, 0}, {0.18f, h, 0.18f})},
                            {p.cylinder, Place({-half, h * 0.5f, 0}, {0.18f, h, 0.18f})},
                            {p.sphere, Place({half, h, 0}, engine::Vector3(0.3f))},
                            {p.sphere, Place({-half, h, 0}, engine::Vector3(0.3f))},
                            {p.cylinder, Place({0, h, 0}, {0.16f, width, 0.16f}, {0, 0, 90})}};
                      }),
        color);
  // A tinted band under the bar, so the gate reads in its colour; only a band, as a pane filling
  // the opening would be blended over most of the view each time the runner rides through.
  engine::GameObject& pane = engine::GameObject::Create("Pane", &parent);
  // The band's centre is at 3 - 0.45 = 2.55, and it ends 0.1 short of each post's axis.
  pane.transform().SetLocalPosition({0, h - 0.45f, 0});
  pane.transform().SetLocalScale({width - 0.2f, 0.8f, 1});
  pane.AddComponent<engine::MeshFilter>().SetSharedMesh(p.quad);
  // Takes the gate's colour but replaces its alpha by 0.45. The transparent queue draws the band
  // after the opaque objects it has to blend over.
  pane.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
      SharedMaterial(engine::ShaderNames::UnlitTransparent, {color.r, color.g, color.b, 0.45f},
                     engine::RenderQueue::Transparent));
}

// The pole and its foot stand at z = 0.25, clear of the garment's place at z = 0. The peg at the
// top is turned about x, so its y scale of 0.3 becomes its reach along z, forward from the pole.
void BuildStand(engine::Transform& parent, float height) {
  const auto held = P();
  const Primitives& p = *held;
  Solid("Stand", &parent,
        SharedCombine(Key("stand", height), "stand",
                      [&] {
                        return std::vector<Piece>{
                            {p.cylinder, Place({0, height * 0.5f, 0.25f}, {0.07f, height, 0.07f})},
                            {p.cylinder, Place({0, 0.03f, 0.25f}, {0.7f, 0.06f, 0.7f})},
                            {p.cylinder,
                             Place({0, height, 0.12f}, {0.05f, 0.3f, 0.05f}, {90, 0, 0})}};
                      }),
        {0.85f, 0.84f, 0.9f, 1});
}

// The mesh is keyed by the item's name alone, so two items with the same name must also have the
// same shape and cut. The colour may differ, since it comes from the material.
engine::GameObject& BuildHanger(engine::Transform& parent, const WardrobeItem& item) {
  // Wire and garment are one mesh of two parts, so the outline material (last, drawing the last
  // part) rings the garment itself. The mesh is built at half size and the object scaled up:
  // the outline's width is in the object's units and would be a hairline otherwise.
  const auto mesh = engine::Resources::Shared<Mesh>("hanger/" + item.name, [&item] {
    // The combining step may run after this call has returned, so it owns its display mesh by
    // value instead of referring to the item.
    return Mesh::Deferred("hanger " + item.name, [display = DisplayMesh(item)](Mesh& combined) {
      const std::vector<engine::Vector3> wire{
          {-0.5f, -0.16f, 0}, {-0.2f, -0.03f, 0}, {-0.04f, 0.02f, 0}, {0.0f, 0.10f, 0},
          {0.06f, 0.16f, 0},  {0.03f, 0.22f, 0},  {-0.02f, 0.19f, 0}};
      // The first sweep is the left arm and the hook in one: it rises from (-0.5, -0.16) through
      // (-0.04, 0.02) into the curl. The right arm starts at that same inner point, and the bar
      // joins the two outer ends.
      std::vector<Piece> wirePieces{
          {Shapes::Sweep("hook", wire, 0.022f, 6), Place({0, 0, 0})},
          {Shapes::Sweep("arm",
                         std::vector<engine::Vector3>{
                             {-0.04f, 0.02f, 0}, {0.2f, -0.03f, 0}, {0.5f, -0.16f, 0}},
                         0.022f, 6),
           Place({0, 0, 0})},
          {Shapes::Sweep("bar", std::vector<engine::Vector3>{{-0.5f, -0.16f, 0}, {0.5f, -0.16f, 0}},
                         0.022f, 6),
           Place({0, 0, 0})}};
      const std::shared_ptr<Mesh> hangerWire = Shapes::Combine("hanger wire", wirePieces);
      std::vector<engine::CombineInstance> parts{
          {hangerWire, Place({0, 0, 0}, engine::Vector3(0.5f)), -1},
          {display, Place({0, -0.09f, 0}, engine::Vector3(0.5f)), -1}};
      // Left unmerged, the wire stays part 0 and the garment part 1, in the order of the list
      // above. Merging them would leave one part, and the garment could no longer have its own
      // colour or outline.
      combined.CombineMeshes(parts, /*mergeSubMeshes=*/false);
      combined.RecalculateBounds();
    });
  });
  engine::GameObject& go = engine::GameObject::Create("Hanger", &parent);
  go.transform().SetLocalScale(engine::Vector3(kHangerScale));
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
  // A hovered hanger widens the outline on its renderer's own copy (materials()), so every
  // hanger starts from the one shared at width 0.
  auto outline = engine::Resources::Shared<engine::Material>("hanger outline", [] {
    auto m = std::make_shared<engine::Material>(engine::ShaderNames::Outline);
    m->SetFloat("_Thicnkess", 0.0f);
    m->SetColor("_OutlineColor", engine::Color{1, 0.85f, 0.2f, 1});
    return m;
  });
  // The order matters: wire, garment, outline. GateSelectorView finds this renderer by the outline
  // width on its last material and changes that same last entry on hover, so nothing may be added
  // after it.
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
      {Lit(engine::Color{0.78f, 0.72f, 0.66f, 1}), Lit(item.color), outline});
  return go;
}

// Lays a flat ribbon along the track: a left and a right vertex at each step, joined to the pair
// before by two triangles. Unlike the shared meshes here, it is made anew on each call.
std::shared_ptr<engine::Mesh> RoadMesh(const engine::SplineComputer& track, float halfWidth) {
  const float length = track.CalculateLength();
  // About one step per unit of length, and at least 2 for a very short track. A length of 10.7
  // gives 10 steps, hence 11 pairs or 22 vertices.
  const int steps = std::max(2, static_cast<int>(length));
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector2> uv;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i <= steps; ++i) {
    const double percent = static_cast<double>(i) / steps;
    const engine::SplineSample s = track.Evaluate(percent);
    // The surface reaches 0.6 beyond the half-width on each side: 5 gives edges 5.6 from the
    // centre line.
    const Vector3 right = s.right() * (halfWidth + 0.6f);
    vertices.push_back(s.position - right + Vector3(0, 0.01f, 0));
    vertices.push_back(s.position + right + Vector3(0, 0.01f, 0));
    normals.push_back({0, 1, 0});
    normals.push_back({0, 1, 0});
    // The second coordinate counts units of track length instead of running from 0 to 1, so a
    // texture keeps its scale on tracks of any length.
    uv.push_back({0, static_cast<float>(percent) * length});
    uv.push_back({1, static_cast<float>(percent) * length});
    if (i > 0) {
      // b is the left vertex of the current pair and b - 2 that of the previous one. For i = 1 the
      // triangles are 0, 2, 1 and 1, 2, 3. Both wind the same way; swapping two indices would turn
      // that face over.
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
  // Packs the colour into 8 bits per channel for the key, so opaque red becomes 0xFF0000FF. The
  // channels must lie within 0 and 1, or they would spill into their neighbours. Colours that fall
  // on the same 8-bit steps share one sprite, made with the colour that was asked for first.
  const unsigned rgba =
      (static_cast<unsigned>(color.r * 255) << 24) | (static_cast<unsigned>(color.g * 255) << 16) |
      (static_cast<unsigned>(color.b * 255) << 8) | static_cast<unsigned>(color.a * 255);
  return engine::Resources::Shared<engine::Sprite>(
      "icon/" + std::to_string(static_cast<int>(shape)) + "/" + std::to_string(rgba),
      [&] { return engine::Sprite::CreateShape(shape, color); });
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
  const auto held = P();
  const Primitives& p = *held;
  // The squares of one colour: dark ones where row + column is odd.
  const auto squares = [&](int dark) {
    std::vector<Piece> pieces;
    // Squares are 0.5 wide and only whole ones are laid, from the left edge on. A width of 10
    // gives 20 columns with centres from -4.75 to 4.75; a width that is a multiple of 0.5 is
    // filled exactly.
    const int columns = static_cast<int>(width / 0.5f);
    for (int row = 0; row < 2; ++row)
      for (int c = 0; c < columns; ++c) {
        const Vector3 at{-width / 2 + 0.25f + c * 0.5f, 0.02f, row * 0.5f};
        if ((row + c) % 2 == dark) pieces.push_back({p.cube, Place(at, {0.5f, 0.02f, 0.5f})});
      }
    return pieces;
  };
  // Two meshes, because a Solid has one colour. The calls with 1 and 0 split the board between
  // them, so each square is in exactly one mesh, and the differing key names keep the two apart at
  // equal width.
  Solid("Chequer Dark", &parent,
        SharedCombine(Key("finish dark", width), "finish dark", [&] { return squares(1); }),
        engine::Colors::black);
  Solid("Chequer Light", &parent,
        SharedCombine(Key("finish light", width), "finish light", [&] { return squares(0); }),
        engine::Colors::white);
}

}  // namespace Art
