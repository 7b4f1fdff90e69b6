// Mesh builders for the procedural art: surfaces of revolution (lathes), extruded outlines and
// tubes swept along a path, plus the soft disc of a blob shadow. Every builder returns a new
// mesh with smooth normals that faces outward; share it through shared_ptr.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/math.h"
#include "platform/media/fwd.h"

namespace Shapes {

struct LatheLook {
  int segments = 20;
  engine::Vector2 ellipse{1, 1};  // radius scale along x and z (a flattened torso)
  bool twoSided = false;          // draw the inside too (open shells: skirts, brims)
  // The part of the turn swept, in degrees from +x towards +z (hair that leaves the face open).
  float arcFrom = 0.0f, arcTo = 360.0f;
  // Pleats: the radius waves ripples times around, deepest (by rippleDepth) at the bottom.
  int ripples = 0;
  float rippleDepth = 0.0f;
};

// A profile of (radius, y) points, walked bottom to top for an outward surface, turned around
// the Y axis.
std::shared_ptr<engine::Mesh> Lathe(const std::string& name,
                                    std::span<const engine::Vector2> profile,
                                    const LatheLook& look = {});

// Places a mesh: translation, then rotation (Euler degrees), then scale.
engine::Matrix4x4 Place(const engine::Vector3& position, const engine::Vector3& scale = {1, 1, 1},
                        const engine::Vector3& euler = {0, 0, 0});
struct Piece {
  std::shared_ptr<const engine::Mesh> mesh;
  engine::Matrix4x4 placement{1.0f};
};
// One mesh of the placed pieces.
std::shared_ptr<engine::Mesh> Combine(const std::string& name, std::span<const Piece> pieces);

// A flat outline in the XY plane (any winding, may be concave, not self-crossing) made into a
// slab depth thick, centred on z = 0.
std::shared_ptr<engine::Mesh> Extrude(const std::string& name,
                                      std::span<const engine::Vector2> outline, float depth);

// A closed tube of the given radius through the path points (straps, handles, hanger wire).
std::shared_ptr<engine::Mesh> Sweep(const std::string& name, std::span<const engine::Vector3> path,
                                    float radius, int sides = 8);

// A flat disc in the XZ plane, radius 0.5, dark at the centre fading to clear at the rim, for a
// soft shadow under a figure (drawn with a transparent material).
std::shared_ptr<engine::Mesh> ShadowDisc(int segments = 24);

}  // namespace Shapes
