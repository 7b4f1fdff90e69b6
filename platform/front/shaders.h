// GLSL ES 3.00 sources of the front end's programs. The browser build compiles the same text
// under WebGL 2, so nothing here may use desktop-only GLSL.
#pragma once

namespace engine::shaders {

// Meshes: lit or unlit, optional texture, vertex colours, fog, and outline extrusion.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// The sky: a full-screen triangle behind everything, a vertical gradient over view directions.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Textured, coloured quads: sprites, 3D text, particles and the UI.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace engine::shaders
