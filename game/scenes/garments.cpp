// Every cut is drawn from a few moves: shells that follow the body's outline a little outside it
// (lathes around the torso, the head or a limb), flared lathes for skirts and brims, extruded
// outlines for flat pieces (brims, lapels, bags) and swept tubes for straps and handles.
#include "game/scenes/garments.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/scenes/figure.h"
#include "game/scenes/mesh_shapes.h"
#include "platform/core/resources.h"
#include "platform/media/mesh.h"
#include "platform/media/primitive_mesh.h"

namespace Garments {
namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using Figure::Limb;
using MeshPtr = std::shared_ptr<Mesh>;
using Shapes::Piece;
using Shapes::Place;

struct Prims {
  MeshPtr sphere = engine::PrimitiveMesh::Sphere(16, 10);
  // For the many small round bits (locks of curls, the face's features, joints): a few pixels
  // across on screen, they need no more.
  MeshPtr lock = engine::PrimitiveMesh::Sphere(10, 7);
  MeshPtr cylinder = engine::PrimitiveMesh::Cylinder(14);
  MeshPtr cone = engine::PrimitiveMesh::Cone(14);
  MeshPtr cube = engine::PrimitiveMesh::Cube();
};
std::shared_ptr<const Prims> P() {
  return engine::Resources::Shared<const Prims>("garment primitives",
                                                [] { return std::make_shared<Prims>(); });
}

std::size_t At(Limb limb) {
  return static_cast<std::size_t>(limb);
}

MeshPtr Join(const std::string& name, std::vector<Piece> pieces) {
  return Shapes::Combine(name, pieces);
}
Piece Whole(MeshPtr mesh) {
  return {std::move(mesh), engine::Matrix4x4(1.0f)};
}

// A shell around the torso from y0 up to y1, extra outside the skin; grow(y) adds more (flares,
// puffs). Open at both ends, so it is drawn from inside as well.
MeshPtr TorsoShell(const std::string& name, float y0, float y1, float extra,
                   float (*grow)(float) = nullptr, int steps = 10) {
  std::vector<Vector2> profile;
  for (int i = 0; i <= steps; ++i) {
    const float y = y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps);
    profile.push_back({Figure::TorsoRadius(y) + extra + (grow ? grow(y) : 0.0f), y});
  }
  return Shapes::Lathe(
      name, profile,
      {.segments = 16, .ellipse = {1.0f, Figure::kTorsoDepth + 0.06f}, .twoSided = true});
}

// A flared lathe from a hem up to the waist: skirts and the lower half of dresses.
MeshPtr Flare(const std::string& name, std::vector<Vector2> profile, int ripples = 0,
              float rippleDepth = 0.0f) {
  return Shapes::Lathe(name, profile,
                       {.segments = ripples > 0 ? 32 : 16,
                        .ellipse = {1.0f, 0.82f},
                        .twoSided = true,
                        .ripples = ripples,
                        .rippleDepth = rippleDepth});
}

// A sleeve or trouser leg in hinge space, from down0 to down1 below the hinge, extra outside the
// skin, widening by flare towards its end.
MeshPtr LimbShell(const std::string& name, bool arm, float down0, float down1, float extra,
                  float flare = 0.0f, float puff = 0.0f, int steps = 8) {
  std::vector<Vector2> profile;
  for (int i = steps; i >= 0; --i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float down = down0 + (down1 - down0) * t;
    const float skin =
        arm ? Figure::ArmRadius(std::max(0.0f, down)) : Figure::LegRadius(std::max(0.0f, down));
    const float bulge = puff * std::sin(t * engine::Mathf::PI);
    profile.push_back({skin + extra + flare * t + bulge, -down});
  }
  return Shapes::Lathe(name, profile, {.segments = 10, .twoSided = true});
}

// A shell over the head, extra outside it, from y0 to the crown, over the arc of the turn given
// (the face looks towards +z, 90 degrees). Below the head's middle it hangs straight.
MeshPtr HeadShell(const std::string& name, float y0, float extra, float arcFrom = 0.0f,
                  float arcTo = 360.0f, float flare = 0.0f) {
  const Vector3 c = Figure::kHeadCentre, r = Figure::kHeadRadii;
  std::vector<Vector2> profile;
  const int steps = 10;
  for (int i = 0; i <= steps; ++i) {
    const float y = y0 + (c.y + r.y + extra - y0) * static_cast<float>(i) / steps;
    const float u = std::clamp((y - c.y) / (r.y + extra), 0.0f, 1.0f);
    const float hang = std::clamp((c.y - y) / 0.2f, 0.0f, 1.0f);
    profile.push_back({(r.x + extra) * std::sqrt(1.0f - u * u) + flare * hang, y});
  }
  profile.back().x = 0.0f;
  return Shapes::Lathe(name, profile,
                       {.segments = 16, .twoSided = true, .arcFrom = arcFrom, .arcTo = arcTo});
}

MeshPtr Strap(const std::string& name, std::vector<Vector3> path, float radius = 0.012f) {
  return Shapes::Sweep(name, path, radius, 6);
}

// The two shoulder straps of sleeveless cuts.
MeshPtr Straps(const std::string& name, float frontY) {
  std::vector<Piece> pieces;
  for (float side : {-1.0f, 1.0f})
    pieces.push_back(Whole(Strap(name, {{side * 0.10f, frontY, 0.10f},
                                        {side * 0.115f, 1.345f, 0.045f},
                                        {side * 0.115f, 1.345f, -0.045f},
                                        {side * 0.10f, frontY, -0.10f}})));
  return Join(name, pieces);
}

std::vector<Vector2> Circle(float rx, float ry, int n = 16, float from = 0.0f, float to = 360.0f) {
  std::vector<Vector2> points;
  for (int i = 0; i < n; ++i) {
    const float a = engine::Mathf::Deg2Rad * (from + (to - from) * static_cast<float>(i) / n);
    points.push_back({rx * std::cos(a), ry * std::sin(a)});
  }
  return points;
}

std::vector<Vector2> RoundedRect(float w, float h, float r) {
  std::vector<Vector2> points;
  const float cx[] = {w / 2 - r, -w / 2 + r, -w / 2 + r, w / 2 - r};
  const float cy[] = {h / 2 - r, h / 2 - r, -h / 2 + r, -h / 2 + r};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= 4; ++i) {
      const float a = engine::Mathf::Deg2Rad * (90.0f * k + 22.5f * i);
      points.push_back({cx[k] + r * std::cos(a), cy[k] + r * std::sin(a)});
    }
  return points;
}

// ----- the cuts -----

Parts Hair(int cut) {
  const auto held = P();
  const Prims& p = *held;
  Parts parts;
  const MeshPtr dome = HeadShell("hair dome", 1.60f, 0.022f);
  switch (cut) {
    case 1:  // long, falling down the back
      parts.core = Join("hair long",
                        {Whole(dome), Whole(HeadShell("hair sides", 1.30f, 0.03f, 135, 405, 0.02f)),
                         Whole(HeadShell("hair back", 1.02f, 0.035f, 200, 340, 0.03f))});
      break;
    case 2: {  // curls: a cloud of round locks
      std::vector<Piece> pieces{Whole(dome)};
      // A wide halo of locks down to the shoulders, leaving the face open.
      for (int ring = 0; ring < 4; ++ring)
        for (int i = 0; i < 10; ++i) {
          const float a = engine::Mathf::Deg2Rad * (125.0f + 32.0f * i + 16.0f * ring);
          const float y = 1.36f + 0.13f * ring;
          const float rad = 0.25f - 0.025f * ring;
          pieces.push_back({p.lock, Place({rad * std::cos(a), y, rad * std::sin(a)},
                                          Vector3(0.19f - 0.015f * ring))});
        }
      for (const Vector3 at : {Vector3{0, 1.80f, 0}, Vector3{0.12f, 1.76f, -0.04f},
                               Vector3{-0.12f, 1.76f, -0.04f}, Vector3{0, 1.74f, 0.10f}})
        pieces.push_back({p.lock, Place(at, Vector3(0.2f))});
      parts.core = Join("hair curls", pieces);
      break;
    }
    case 3:  // bun on the crown
      parts.core = Join("hair bun", {Whole(HeadShell("hair tight", 1.58f, 0.012f)),
                                     Whole(HeadShell("hair nape", 1.48f, 0.014f, 200, 340)),
                                     {p.sphere, Place({0, 1.80f, -0.05f}, Vector3(0.17f))}});
      break;
    default:  // bob: a straight curtain to the chin and a fringe
      parts.core =
          Join("hair bob", {Whole(dome),
                            Whole(HeadShell("hair curtain", 1.45f, 0.03f, 140, 400)),
                            {p.sphere, Place({0, 1.685f, 0.115f}, {0.30f, 0.08f, 0.10f})}});
  }
  return parts;
}

Parts Hat(int cut) {
  const auto held = P();
  const Prims& p = *held;
  Parts parts;
  switch (cut) {
    case 1:  // beanie: a deep dome, a folded band and a pompom
      parts.core =
          Join("beanie", {Whole(HeadShell("beanie dome", 1.60f, 0.035f)),
                          Whole(Shapes::Lathe(
                              "beanie band", std::vector<Vector2>{{0.205f, 1.57f}, {0.208f, 1.64f}},
                              {.segments = 16, .twoSided = true})),
                          {p.sphere, Place({0, 1.80f, 0}, Vector3(0.12f))}});
      break;
    case 2: {  // sun hat: a low crown and a wide soft brim
      const std::vector<Vector2> crown{
          {0.15f, 1.66f}, {0.145f, 1.76f}, {0.10f, 1.80f}, {0.0f, 1.81f}};
      const std::vector<Vector2> brim{{0.42f, 1.61f}, {0.30f, 1.655f}, {0.15f, 1.67f}};
      parts.core =
          Join("sun hat",
               {Whole(Shapes::Lathe("crown", crown, {.segments = 16})),
                Whole(Shapes::Lathe("brim", brim, {.segments = 32, .twoSided = true})),
                Whole(Shapes::Lathe("band", std::vector<Vector2>{{0.152f, 1.665f}, {0.150f, 1.70f}},
                                    {.segments = 16}))});
      break;
    }
    case 3: {  // bucket hat: a tapering crown with a sloping brim
      const std::vector<Vector2> crown{
          {0.195f, 1.63f}, {0.17f, 1.76f}, {0.12f, 1.80f}, {0.0f, 1.81f}};
      const std::vector<Vector2> brim{{0.28f, 1.56f}, {0.195f, 1.635f}};
      parts.core = Join("bucket hat",
                        {Whole(Shapes::Lathe("crown", crown, {.segments = 16})),
                         Whole(Shapes::Lathe("brim", brim, {.segments = 16, .twoSided = true}))});
      break;
    }
    default: {  // baseball cap: a dome and a peak over the eyes
      const MeshPtr peak = Shapes::Extrude("peak", Circle(0.13f, 0.16f, 12, 0, 180), 0.018f);
      parts.core = Join("baseball cap", {Whole(HeadShell("cap dome", 1.63f, 0.03f)),
                                         {peak, Place({0, 1.665f, 0.12f}, {1, 1, 1}, {80, 0, 0})},
                                         {p.sphere, Place({0, 1.785f, 0}, Vector3(0.035f))}});
    }
  }
  return parts;
}

float PeplumGrow(float y) {
  return y < 1.02f ? (1.02f - y) * 1.9f : 0.0f;
}
float PufferGrow(float y) {
  return 0.04f + 0.028f * std::abs(std::sin(y * 40.0f));
}
float TrenchGrow(float y) {
  return y < 0.86f ? (0.86f - y) * 0.22f : 0.0f;
}

void Sleeves(Parts& parts, const MeshPtr& sleeve) {
  parts.limbs[At(Limb::ArmL)] = sleeve;
  parts.limbs[At(Limb::ArmR)] = sleeve;
}

Parts Top(int cut) {
  Parts parts;
  switch (cut) {
    case 1:  // blouse: a peplum hem and puffed short sleeves
      parts.core = TorsoShell("blouse", 0.94f, 1.37f, 0.016f, PeplumGrow, 12);
      Sleeves(parts, LimbShell("puff sleeve", true, -0.05f, 0.22f, 0.02f, 0.0f, 0.07f));
      break;
    case 2:  // long sleeves and a roll neck
      parts.core = Join(
          "long sleeve top",
          {Whole(TorsoShell("long sleeve", 0.97f, 1.37f, 0.016f)),
           Whole(Shapes::Lathe("roll neck", std::vector<Vector2>{{0.07f, 1.35f}, {0.068f, 1.45f}},
                               {.segments = 16, .twoSided = true}))});
      Sleeves(parts, LimbShell("long sleeve", true, -0.05f, 0.49f, 0.014f));
      break;
    case 3:  // crop top: ends above the waist, on straps
      parts.core = Join("crop top", {Whole(TorsoShell("crop", 1.12f, 1.30f, 0.014f)),
                                     Whole(Straps("crop straps", 1.29f))});
      break;
    default:  // tee: short sleeves that flare a little
      parts.core = TorsoShell("tee", 0.99f, 1.37f, 0.016f);
      Sleeves(parts, LimbShell("tee sleeve", true, -0.05f, 0.17f, 0.022f, 0.02f));
  }
  return parts;
}

Parts Coat(int cut) {
  const auto held = P();
  const Prims& p = *held;
  Parts parts;
  const MeshPtr collar = Shapes::Lathe(
      "collar", std::vector<Vector2>{{0.105f, 1.33f}, {0.125f, 1.40f}, {0.14f, 1.44f}},
      {.segments = 14, .twoSided = true, .arcFrom = 110, .arcTo = 430});
  switch (cut) {
    case 1: {  // biker jacket: cropped at the waist, wide lapels standing out at the sides
      const std::vector<Vector2> lapel{{0, 0}, {0.16f, 0.06f}, {0.20f, 0.16f}, {0.03f, 0.24f}};
      const MeshPtr l = Shapes::Extrude("lapel", lapel, 0.014f);
      parts.core =
          Join("biker jacket", {Whole(TorsoShell("biker", 1.0f, 1.37f, 0.024f)),
                                {l, Place({0.01f, 1.08f, 0.14f}, {1, 1, 1}, {-15, 0, 0})},
                                {l, Place({-0.01f, 1.08f, 0.14f}, {-1, 1, 1}, {-15, 0, 0})},
                                Whole(collar)});
      Sleeves(parts, LimbShell("biker sleeve", true, -0.05f, 0.49f, 0.022f));
      break;
    }
    case 2:  // trench: to the knees, flared, belted
      parts.core =
          Join("trench", {Whole(TorsoShell("trench body", 0.42f, 1.37f, 0.034f, TrenchGrow, 14)),
                          {p.cylinder, Place({0, 1.03f, 0}, {0.37f, 0.035f, 0.28f})},
                          Whole(collar)});
      Sleeves(parts, LimbShell("trench sleeve", true, -0.05f, 0.48f, 0.026f, 0.012f));
      break;
    case 3:  // puffer: quilted rolls and fat sleeves
      parts.core = Join(
          "puffer",
          {Whole(TorsoShell("puffer body", 0.66f, 1.38f, 0.03f, PufferGrow, 28)),
           Whole(Shapes::Lathe("puffer collar",
                               std::vector<Vector2>{{0.11f, 1.34f}, {0.12f, 1.40f}, {0.10f, 1.45f}},
                               {.segments = 10, .twoSided = true}))});
      Sleeves(parts, LimbShell("puffer sleeve", true, -0.05f, 0.46f, 0.06f, 0.0f, 0.03f));
      break;
    default: {  // denim jacket: boxy, to the hips, with a big spread collar
      const MeshPtr wideCollar = Shapes::Lathe(
          "wide collar", std::vector<Vector2>{{0.105f, 1.32f}, {0.16f, 1.38f}, {0.22f, 1.40f}},
          {.segments = 14, .twoSided = true, .arcFrom = 105, .arcTo = 435});
      parts.core = Join("denim jacket",
                        {Whole(TorsoShell("jacket", 0.84f, 1.37f, 0.05f)), Whole(wideCollar)});
      Sleeves(parts, LimbShell("jacket sleeve", true, -0.05f, 0.40f, 0.03f, 0.02f));
    }
  }
  return parts;
}

Parts Dress(int cut) {
  Parts parts;
  switch (cut) {
    case 1:  // midi: an A-line to below the knee with little cap sleeves
      parts.core =
          Join("midi dress",
               {Whole(TorsoShell("midi bodice", 1.0f, 1.36f, 0.014f)),
                Whole(Flare("midi skirt", {{0.30f, 0.36f}, {0.22f, 0.72f}, {0.15f, 1.02f}}))});
      Sleeves(parts, LimbShell("cap sleeve", true, -0.05f, 0.10f, 0.02f, 0.02f));
      break;
    case 2:  // evening gown: fitted to the knee, then a fishtail to the floor
      parts.core = Join(
          "gown",
          {Whole(TorsoShell("gown bodice", 1.0f, 1.31f, 0.012f)),
           Whole(Flare(
               "gown skirt",
               {{0.34f, 0.03f}, {0.19f, 0.24f}, {0.16f, 0.50f}, {0.18f, 0.84f}, {0.145f, 1.02f}})),
           Whole(Straps("gown straps", 1.30f))});
      break;
    case 3:  // sun dress: a high waist, a slim skirt in two tiers, ruffled sleeves
      parts.core = Join(
          "sun dress",
          {Whole(TorsoShell("sun bodice", 1.12f, 1.33f, 0.014f)),
           Whole(Flare(
               "sun skirt",
               {{0.25f, 0.48f}, {0.23f, 0.62f}, {0.19f, 0.64f}, {0.19f, 0.88f}, {0.165f, 1.13f}}, 7,
               0.05f))});
      Sleeves(parts, LimbShell("ruffle sleeve", true, -0.05f, 0.13f, 0.02f, 0.07f));
      break;
    default:  // party: a short, full, ruffled skirt
      parts.core = Join(
          "party dress",
          {Whole(TorsoShell("party bodice", 1.02f, 1.33f, 0.014f)),
           Whole(Flare("party skirt", {{0.37f, 0.62f}, {0.27f, 0.80f}, {0.145f, 1.03f}}, 10, 0.1f)),
           Whole(Straps("party straps", 1.32f))});
  }
  return parts;
}

Parts Skirt(int cut) {
  const auto held = P();
  const Prims& p = *held;
  Parts parts;
  const Piece band{p.cylinder, Place({0, 0.925f, 0}, {0.34f, 0.04f, 0.28f})};
  switch (cut) {
    case 1:  // denim mini: short and nearly straight
      parts.core =
          Join("mini skirt",
               {Whole(Flare("mini", {{0.20f, 0.69f}, {0.175f, 0.82f}, {0.16f, 0.93f}})), band});
      break;
    case 2:  // A-line to the knee
      parts.core =
          Join("a-line skirt",
               {Whole(Flare("a-line", {{0.29f, 0.44f}, {0.22f, 0.70f}, {0.16f, 0.93f}})), band});
      break;
    case 3:  // maxi: to the ankles, softly gathered
      parts.core = Join(
          "maxi skirt",
          {Whole(Flare("maxi", {{0.31f, 0.06f}, {0.24f, 0.45f}, {0.16f, 0.93f}}, 8, 0.05f)), band});
      break;
    default:  // pleated, swinging out
      parts.core =
          Join("pleated skirt",
               {Whole(Flare("pleated", {{0.29f, 0.55f}, {0.21f, 0.76f}, {0.16f, 0.93f}}, 16, 0.1f)),
                band});
  }
  return parts;
}

Parts Trousers(int cut) {
  Parts parts;
  parts.core = TorsoShell("trouser seat", 0.76f, 0.97f, 0.018f);
  MeshPtr leg;
  switch (cut) {
    case 1:  // leggings: tight to the ankle
      parts.core = TorsoShell("leggings seat", 0.76f, 0.96f, 0.008f);
      leg = LimbShell("leggings leg", false, -0.05f, 0.80f, 0.008f);
      break;
    case 2:  // chinos: straight, cropped below the knee with a deep turn-up
      leg = Join(
          "chino leg",
          {Whole(LimbShell("chino leg", false, -0.05f, 0.52f, 0.024f, 0.01f)),
           Whole(Shapes::Lathe("turn-up", std::vector<Vector2>{{0.088f, -0.53f}, {0.088f, -0.45f}},
                               {.segments = 10, .twoSided = true}))});
      break;
    case 3:  // wide legs flaring to the floor
      parts.core = TorsoShell("wide seat", 0.74f, 0.97f, 0.02f);
      leg = LimbShell("wide leg", false, -0.05f, 0.83f, 0.022f, 0.15f);
      break;
    default:  // jeans: straight to the shoe
      leg = LimbShell("jeans leg", false, -0.05f, 0.81f, 0.018f, 0.02f);
  }
  parts.limbs[At(Limb::LegL)] = leg;
  parts.limbs[At(Limb::LegR)] = leg;
  return parts;
}

Parts Shoes(int cut) {
  const auto held = P();
  const Prims& p = *held;
  const float sole = -Figure::kLegLength;
  MeshPtr shoe;
  switch (cut) {
    case 1:  // heels: a pointed toe, a raised heel on a stiletto
      shoe = Join("heel",
                  {{p.sphere, Place({0, sole + 0.07f, 0.035f}, {0.085f, 0.07f, 0.2f}, {-12, 0, 0})},
                   {p.cone, Place({0, sole + 0.045f, 0.14f}, {0.07f, 0.09f, 0.05f}, {90, 0, 0})},
                   {p.cylinder, Place({0, sole + 0.045f, -0.055f}, {0.022f, 0.09f, 0.022f})}});
      break;
    case 2:  // boots: a shaft to mid-calf
      shoe = Join("boot", {Whole(LimbShell("boot shaft", false, 0.45f, 0.80f, 0.022f, 0.005f)),
                           {p.sphere, Place({0, sole + 0.055f, 0.04f}, {0.115f, 0.10f, 0.24f})},
                           {p.cube, Place({0, sole + 0.015f, 0.035f}, {0.12f, 0.03f, 0.25f})}});
      break;
    case 3: {  // sandals: a flat sole and two straps
      // The sole lies flat under the foot.
      const MeshPtr flat = Shapes::Extrude("sandal sole", RoundedRect(0.10f, 0.25f, 0.045f), 0.02f);
      shoe = Join("sandal",
                  {{flat, Place({0, sole + 0.01f, 0.04f}, {1, 1, 1}, {90, 0, 0})},
                   {p.cylinder, Place({0, sole + 0.045f, 0.09f}, {0.105f, 0.022f, 0.045f})},
                   {p.cylinder, Place({0, sole + 0.075f, -0.005f}, {0.095f, 0.022f, 0.045f})}});
      break;
    }
    default:  // sneakers: a chunky sole and a rounded upper
      shoe =
          Join("sneaker", {{p.sphere, Place({0, sole + 0.065f, 0.04f}, {0.115f, 0.10f, 0.25f})},
                           {p.cube, Place({0, sole + 0.02f, 0.045f}, {0.125f, 0.04f, 0.26f})},
                           {p.cylinder, Place({0, sole + 0.10f, -0.01f}, {0.10f, 0.04f, 0.10f})}});
  }
  Parts parts;
  parts.limbs[At(Limb::LegL)] = shoe;
  parts.limbs[At(Limb::LegR)] = shoe;
  return parts;
}

Parts Bag(int cut) {
  Parts parts;
  switch (cut) {
    case 1: {  // clutch: a small envelope held in the right hand
      const MeshPtr body = Shapes::Extrude("clutch", RoundedRect(0.24f, 0.13f, 0.02f), 0.04f);
      const MeshPtr flap = Shapes::Extrude(
          "flap", std::vector<Vector2>{{-0.12f, 0}, {0.12f, 0}, {0, -0.07f}}, 0.01f);
      parts.limbs[At(Limb::ArmR)] =
          Join("clutch", {{body, Place({0.05f, -0.55f, 0.0f}, {1, 1, 1}, {0, 0, 8})},
                          {flap, Place({0.05f, -0.49f, 0.026f}, {1, 1, 1}, {0, 0, 8})}});
      break;
    }
    case 2: {  // backpack on the back, straps over the shoulders
      const MeshPtr body = Shapes::Extrude("backpack", RoundedRect(0.30f, 0.36f, 0.08f), 0.13f);
      const MeshPtr pocket = Shapes::Extrude("pocket", RoundedRect(0.20f, 0.13f, 0.04f), 0.05f);
      std::vector<Piece> pieces{{body, Place({0, 1.12f, -0.19f})},
                                {pocket, Place({0, 1.03f, -0.27f})}};
      for (float side : {-1.0f, 1.0f})
        pieces.push_back(Whole(Strap("backpack strap",
                                     {{side * 0.11f, 1.28f, -0.15f},
                                      {side * 0.12f, 1.36f, -0.02f},
                                      {side * 0.11f, 1.30f, 0.10f},
                                      {side * 0.12f, 1.02f, 0.105f}},
                                     0.016f)));
      parts.core = Join("backpack", pieces);
      break;
    }
    case 3: {  // round purse on a long strap across the body
      const MeshPtr body = Shapes::Extrude("purse", Circle(0.10f, 0.085f, 18), 0.05f);
      // Flat to the view from behind and in front, out by the left hip.
      parts.core = Join("purse", {{body, Place({-0.33f, 0.84f, 0.02f})},
                                  Whole(Strap("purse strap", {{-0.31f, 0.93f, 0.04f},
                                                              {-0.10f, 1.12f, 0.135f},
                                                              {0.12f, 1.32f, 0.08f},
                                                              {0.13f, 1.36f, -0.04f},
                                                              {0.0f, 1.2f, -0.12f},
                                                              {-0.31f, 0.93f, 0.0f}}))});
      break;
    }
    default: {  // tote: a big bag hanging from the right shoulder
      const MeshPtr body = Shapes::Extrude(
          "tote",
          std::vector<Vector2>{{-0.12f, -0.14f}, {0.12f, -0.14f}, {0.15f, 0.14f}, {-0.15f, 0.14f}},
          0.07f);
      // Flat to the view, out by the right hip, its handles over the shoulder.
      parts.core = Join("tote", {{body, Place({0.37f, 0.90f, -0.02f}, {1, 1, 1}, {0, 0, -4})},
                                 Whole(Strap("tote handle",
                                             {{0.26f, 1.03f, -0.02f},
                                              {0.23f, 1.28f, 0.02f},
                                              {0.20f, 1.37f, 0.0f},
                                              {0.30f, 1.30f, -0.03f},
                                              {0.48f, 1.03f, -0.02f}},
                                             0.014f))});
    }
  }
  return parts;
}

// Small things (shoes, hats, bags) are shown bigger than they are worn so they read at once.
// The scale is the shape's, not the item's: a mini skirt stays shorter than a maxi.
float DisplayScale(ItemShape shape) {
  switch (shape) {
    case ItemShape::Hair:
      return 1.7f;
    case ItemShape::Cap:
      return 2.0f;
    case ItemShape::Top:
      return 1.6f;
    case ItemShape::Coat:
      return 1.25f;
    case ItemShape::Dress:
    case ItemShape::Pants:
      return 1.0f;
    case ItemShape::Skirt:
      return 1.15f;
    case ItemShape::Shoes:
      return 2.8f;
    case ItemShape::Bag:
      return 1.8f;
  }
  return 1.0f;
}

MeshPtr MakeDisplay(const Parts& parts, ItemShape shape) {
  std::vector<Piece> pieces;
  if (parts.core) pieces.push_back(Whole(parts.core));
  for (Limb limb : Figure::kLimbs)
    if (const MeshPtr& m = parts.limbs[At(limb)])
      pieces.push_back({m, Place(Figure::LimbPivot(limb), {1, 1, 1}, Figure::RestAngles(limb))});
  // Hats and shoes show best turned a little, where their peaks, brims and heels read.
  const bool turned = shape == ItemShape::Cap || shape == ItemShape::Shoes;
  if (turned)
    for (Piece& piece : pieces)
      piece.placement = Place({0, 0, 0}, {1, 1, 1}, {0, 35, 0}) * piece.placement;
  MeshPtr laid = Shapes::Combine("laid out", pieces);
  const engine::Bounds b = laid->bounds();
  const Vector3 size = b.size();
  const float scale = DisplayScale(shape);
  const Vector3 centre = b.center;
  Piece placed{laid,
               glm::scale(engine::Matrix4x4(1.0f), Vector3(scale)) *
                   glm::translate(engine::Matrix4x4(1.0f),
                                  Vector3(-centre.x, -(centre.y + size.y * 0.5f), -centre.z))};
  return Shapes::Combine("display", std::vector<Piece>{placed});
}

Parts Build(ItemShape shape, int cut) {
  switch (shape) {
    case ItemShape::Hair:
      return Hair(cut);
    case ItemShape::Cap:
      return Hat(cut);
    case ItemShape::Top:
      return Top(cut);
    case ItemShape::Coat:
      return Coat(cut);
    case ItemShape::Dress:
      return Dress(cut);
    case ItemShape::Skirt:
      return Skirt(cut);
    case ItemShape::Pants:
      return Trousers(cut);
    case ItemShape::Shoes:
      return Shoes(cut);
    case ItemShape::Bag:
      return Bag(cut);
  }
  return Top(0);
}

Body BuildBody() {
  const auto held = P();
  const Prims& p = *held;
  Body body;
  const Vector3 head = Figure::kHeadCentre, r = Figure::kHeadRadii;
  body.skin = Join("body skin",
                   {Whole(Shapes::Lathe("torso", Figure::TorsoProfile(),
                                        {.segments = 16, .ellipse = {1.0f, Figure::kTorsoDepth}})),
                    {p.cylinder, Place({0, 1.40f, 0}, {0.10f, 0.12f, 0.10f})},
                    {p.sphere, Place(head, r * 2.0f)},
                    {p.lock, Place(head + Vector3{0.165f, -0.01f, -0.01f}, {0.04f, 0.07f, 0.05f})},
                    {p.lock, Place(head + Vector3{-0.165f, -0.01f, -0.01f}, {0.04f, 0.07f, 0.05f})},
                    {p.lock, Place(head + Vector3{0, -0.015f, 0.165f}, {0.035f, 0.04f, 0.04f})}});
  const MeshPtr arm = Join("arm", {{p.cylinder, Place({0, -0.26f, 0}, {0.09f, 0.52f, 0.09f})},
                                   {p.lock, Place({0, 0, 0}, Vector3(0.105f))},
                                   {p.lock, Place({0, -0.54f, 0.01f}, {0.075f, 0.10f, 0.06f})}});
  std::vector<Vector2> legProfile;
  for (int i = 8; i >= 0; --i) {
    const float down = 0.80f * static_cast<float>(i) / 8.0f;
    legProfile.push_back({Figure::LegRadius(down), -down});
  }
  legProfile.push_back({0.0f, 0.05f});
  const MeshPtr leg = Join("leg", {Whole(Shapes::Lathe("leg", legProfile, {.segments = 14})),
                                   {p.lock, Place({0, -0.80f, 0.045f}, {0.085f, 0.075f, 0.2f})}});
  body.limbs = {arm, arm, leg, leg};
  // The face: big dark eyes with a glint, brows, a smile and rosy cheeks.
  const float front = head.z + r.z;
  std::vector<Piece> eyes, shine, blush;
  for (float side : {-1.0f, 1.0f}) {
    eyes.push_back(
        {p.lock, Place({side * 0.062f, 1.575f, front - 0.022f}, {0.052f, 0.068f, 0.04f})});
    eyes.push_back({p.cube, Place({side * 0.065f, 1.645f, front - 0.03f}, {0.065f, 0.012f, 0.02f},
                                  {0, 0, side * -8.0f})});
    shine.push_back(
        {p.lock, Place({side * 0.062f + 0.012f, 1.59f, front - 0.004f}, Vector3(0.018f))});
    blush.push_back({p.lock, Place({side * 0.105f, 1.525f, front - 0.04f}, {0.05f, 0.03f, 0.03f})});
  }
  body.eyes = Join("eyes", eyes);
  body.shine = Join("eye shine", shine);
  body.blush = Join("blush", blush);
  body.mouth = Shapes::Sweep("smile",
                             std::vector<Vector3>{{-0.035f, 1.505f, front - 0.018f},
                                                  {0.0f, 1.49f, front - 0.012f},
                                                  {0.035f, 1.505f, front - 0.018f}},
                             0.008f, 6);
  body.hair = Join("short hair", {Whole(HeadShell("crop dome", 1.61f, 0.012f)),
                                  Whole(HeadShell("crop back", 1.47f, 0.012f, 190, 350))});
  body.baseLayer = Join("base layer", {Whole(TorsoShell("vest", 1.02f, 1.33f, 0.006f)),
                                       Whole(TorsoShell("briefs", 0.77f, 0.92f, 0.006f))});
  return body;
}

}  // namespace

std::shared_ptr<const Parts> For(ItemShape shape, int cut) {
  const std::string key =
      "garment/" + std::to_string(static_cast<int>(shape)) + "/" + std::to_string(cut);
  return engine::Resources::Shared<const Parts>(key, [shape, cut] {
    auto parts = std::make_shared<Parts>(Build(shape, cut));
    // Laying the parts out reads their bounds: that waits too, until the display is first used.
    parts->display = engine::Mesh::Deferred("display", [pieces = *parts, shape](engine::Mesh& m) {
      m = std::move(*MakeDisplay(pieces, shape));
    });
    return parts;
  });
}

std::shared_ptr<const Body> TheBody() {
  return engine::Resources::Shared<const Body>("figure body",
                                               [] { return std::make_shared<Body>(BuildBody()); });
}

}  // namespace Garments
