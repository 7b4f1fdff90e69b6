// Ready-made meshes for composing characters and props in code. Each fits a unit box centred on
// the origin (extents 0.5 at most), has normals, uv and bounds, and faces outward (see mesh.h).
// Every call builds a new mesh; share one through shared_ptr when many filters use it.
#pragma once

#include <memory>

#include "platform/media/fwd.h"

namespace engine {

namespace PrimitiveMesh {

std::shared_ptr<Mesh> Cube();  // 1 x 1 x 1, a separate quad per face (hard edges)
// Radius 0.5; longitude segments around Y, latitude bands from pole to pole.
std::shared_ptr<Mesh> Sphere(int longitudeSegments = 24, int latitudeSegments = 16);
std::shared_ptr<Mesh> Cylinder(int segments = 24);  // radius 0.5, height 1 along Y, capped
// Height 1 along Y including the two half-spheres; radius is clamped to 0.5.
std::shared_ptr<Mesh> Capsule(float radius = 0.25f, int segments = 24, int capRings = 8);
std::shared_ptr<Mesh> Cone(int segments = 24);      // base radius 0.5 at y = -0.5, tip at y = 0.5
std::shared_ptr<Mesh> Plane(int subdivisions = 1);  // 1 x 1 in XZ, facing +Y
std::shared_ptr<Mesh> Quad();  // 1 x 1 in XY, facing -Z (towards a camera looking along +Z)
// Ring in the XZ plane around Y; the defaults fill the unit box (outer radius 0.5).
std::shared_ptr<Mesh> Torus(float ringRadius = 0.35f, float tubeRadius = 0.15f, int segments = 32,
                            int tubeSegments = 12);

}  // namespace PrimitiveMesh
}  // namespace engine
