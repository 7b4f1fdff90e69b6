// The game's procedural art: every model is composed in code from primitive meshes, so the game
// needs no image or model files. Meshes are built once per shape and shared.
#pragma once

#include <memory>
#include <string>

#include "game/content/content.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/media/fwd.h"
#include "platform/scene/fwd.h"

namespace engine {
enum class SpriteShape;
}  // namespace engine

namespace Art {

inline constexpr engine::Color kSkin{0.96f, 0.80f, 0.69f, 1.0f};
inline constexpr engine::Color kBase{0.80f, 0.78f, 0.88f, 1.0f};  // the plain base layer
inline constexpr engine::Color kInk{0.16f, 0.13f, 0.22f, 1.0f};
// A hanger's object scale: its mesh is made at half size (see BuildHanger).
inline constexpr float kHangerScale = 2.6f;

// Materials of one colour, made once per shader, queue and colour and shared by every renderer
// given them. Nothing changes them: a renderer that tints itself does it on its own copy
// (Renderer::material()).
std::shared_ptr<engine::Material> SharedMaterial(const char* shader, const engine::Color& color,
                                                 int renderQueue);
std::shared_ptr<engine::Material> Lit(const engine::Color& color);
std::shared_ptr<engine::Material> Unlit(const engine::Color& color);

// One object drawing mesh with a material of the colour, under parent.
engine::GameObject& Solid(const std::string& name, engine::Transform* parent,
                          std::shared_ptr<engine::Mesh> mesh, const engine::Color& color,
                          const engine::Vector3& localPosition = {0, 0, 0},
                          const engine::Vector3& localScale = {1, 1, 1});

// The body of a figure (head with a face and short hair, torso, and the four limbs as objects
// named by Figure::LimbName at their hinges), about 1.8 units tall, feet at y = 0.
void BuildBody(engine::Transform& parent);
// The item laid out as it hangs: centred on x, top at y = 0, about a unit across.
std::shared_ptr<engine::Mesh> DisplayMesh(const WardrobeItem& item);
// An object named exactly as the item, fitting the body of BuildBody, with the parts over the
// limbs as children named like the limbs; inactive when active is false.
engine::GameObject& BuildItem(engine::Transform& parent, const WardrobeItem& item, bool active);

// A gate arch 3 units tall and width wide: two posts, a bar and a tinted pane between them.
void BuildGateFrame(engine::Transform& parent, const engine::Color& color, float width);
// A hanger stand: a pole of the given height on a round foot, with an arm for the hook.
void BuildStand(engine::Transform& parent, float height);
// A clothes hanger with the item hanging from it, hook at the object's origin, its outline
// material last (width "_Thicnkess" = 0) drawing round the garment.
engine::GameObject& BuildHanger(engine::Transform& parent, const WardrobeItem& item);

// A strip of road following the track, halfWidth either side of the centre line, in world space.
std::shared_ptr<engine::Mesh> RoadMesh(const engine::SplineComputer& track, float halfWidth);
// A painted icon, made once per shape and colour and shared (painting costs more than a frame).
std::shared_ptr<engine::Sprite> Icon(engine::SpriteShape shape, const engine::Color& color);

// A one-shot burst of particles that waits to be played: count particles at once (and rate per
// second for the rest of duration), living lifetime seconds, flying out at speed.
struct BurstLook {
  float duration = 0.5f;
  float lifetime = 0.8f;
  float speed = 4.0f;
  float size = 0.15f;
  engine::Color from{1, 1, 1, 1};
  engine::Color to{1, 1, 1, 1};  // start colours are drawn between from and to
  int count = 30;
  float rate = 0.0f;
  float gravity = 0.0f;
};
engine::ParticleSystem& AddBurst(engine::GameObject& object, const BurstLook& look);

// A chequered finish strip, width across x.
void BuildFinishStrip(engine::Transform& parent, float width);

}  // namespace Art
