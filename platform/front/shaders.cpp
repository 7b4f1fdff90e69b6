// The shader texts. Fog follows RenderSettings::FogFactor (modes 0 linear, 1 exponential,
// 2 exponential squared, -1 off) so the picture agrees with what game code computes.
#include "platform/front/shaders.h"

#include <initializer_list>
#include <utility>

namespace engine::shaders {

// NoFog is ApplyFog with fog off, rounded alike: its blend at full strength. The factor is a
// uniform left at 0, so the compiler keeps the blend.
#define HL_FOG_FUNCTION                                                      \
  "uniform int uFogMode;\n"                                                  \
  "uniform vec4 uFogColor;\n"                                                \
  "uniform vec3 uFogParams;\n" /* density, start, end */                     \
  "uniform float uFogOff;\n"                                                 \
  "vec3 ApplyFog(vec3 color, float distance) {\n"                            \
  "  float f = 1.0;\n"                                                       \
  "  if (uFogMode == 0) {\n"                                                 \
  "    float span = uFogParams.z - uFogParams.y;\n"                          \
  "    f = span > 0.0 ? clamp((uFogParams.z - distance) / span, 0.0, 1.0)\n" \
  "                   : (distance < uFogParams.z ? 1.0 : 0.0);\n"            \
  "  } else if (uFogMode == 1) {\n"                                          \
  "    f = clamp(exp(-uFogParams.x * distance), 0.0, 1.0);\n"                \
  "  } else if (uFogMode == 2) {\n"                                          \
  "    float d = uFogParams.x * distance;\n"                                 \
  "    f = clamp(exp(-d * d), 0.0, 1.0);\n"                                  \
  "  }\n"                                                                    \
  "  return mix(uFogColor.rgb, color, f);\n"                                 \
  "}\n"                                                                      \
  "vec3 NoFog(vec3 color) { return mix(uFogColor.rgb, color, 1.0 - uFogOff); }\n"

// Locations 0 to 3 advance per vertex and 4 to 11 per instance; the matrices travel as separate
// columns, and the numbers must agree with the vertex array setup. The outline pushes a vertex
// along its normal before the model matrix, so it scales with the object, and 0 leaves the shape
// alone. Normals have their own matrix because uneven scaling would tilt them. uTextureST holds
// scale in xy and offset in zw: a u of 0.25 with scale 2 and offset 0.5 becomes 1.0.
const char* const kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
// Per instance: the object's matrix, its normal matrix and its material colour.
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec4 uTextureST;
uniform float uOutline;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition + aNormal * uOutline, 1.0);
  vWorldPosition = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUV = aUV * uTextureST.xy + uTextureST.zw;
  vColor = aColor * iColor;
  gl_Position = uViewProjection * world;
}
)";

// Preprocessor switches rather than uniform ones: a software rasteriser runs both sides of a
// branch for every pixel, so a texture fetch or fog left off by a uniform still costs its full
// price.
const char* const kSurfaceFragmentBody = HL_FOG_FUNCTION R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
#if HL_TEXTURED
  vec4 color = vColor * texture(uMainTex, vUV);
#else
  vec4 color = vColor;
#endif
#if HL_LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -uSunDirection), 0.0);
  color.rgb *= uAmbient + uSunColor * diffuse;
#endif
#if HL_FOG
  color.rgb = ApplyFog(color.rgb, distance(vWorldPosition, uCameraPosition));
#else
  color.rgb = NoFog(color.rgb);
#endif
  fragColor = color;
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give the points (-1, -1), (3, -1) and (-1, 3), a triangle
// whose visible part is the whole screen. Unprojecting each point on the near and the far plane
// and subtracting gives the view direction, which works for perspective and orthographic cameras
// alike. With z and w both 1 the depth is 1, which passes only under a GL_LEQUAL test against a
// cleared buffer.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  // One triangle covering the screen, on the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalised per pixel because interpolation does not keep its length. At y = 0
// the result is the horizon colour and at y = 1 the top colour; at y = 0.1 the power gives about
// 0.25, so a quarter of the way is already covered close to the horizon.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
out vec4 fragColor;
void main() {
  float y = normalize(vDirection).y;
  // Soft near the horizon, reaching the top and bottom colours towards the poles. One pow for
  // both halves: each side of a branch is paid for on every pixel.
  vec4 pole = y >= 0.0 ? uTopColor : uBottomColor;
  vec4 c = mix(uHorizonColor, pole, pow(abs(y), 0.6));
  fragColor = vec4(c.rgb, 1.0);
}
)";

// Positions arrive finished, in world units for the scene and in screen pixels for the UI, and
// only uViewProjection differs. Having no object matrix is what lets quads of many objects share
// one draw.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec2 vUV;
out vec4 vColor;
void main() {
  vWorldPosition = aPosition;
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Has no #version line of its own, since WithSwitches puts it in front. For glyphs the texture
// only scales alpha: a coverage of 0.5 with a colour alpha of 0.8 gives 0.4. The discard keeps
// nearly invisible pixels from writing depth, which would otherwise cut holes into things drawn
// behind them later.
const char* const kQuadFragmentBody = HL_FOG_FUNCTION R"(
in vec3 vWorldPosition;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaTexture;  // glyph atlases keep coverage in the red channel
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
#if HL_TEXTURED
  vec4 t = texture(uTexture, vUV);
  vec4 color = uAlphaTexture ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
#else
  vec4 color = vColor;
#endif
  if (color.a <= 0.002) discard;
#if HL_FOG
  color.rgb = ApplyFog(color.rgb, distance(vWorldPosition, uCameraPosition));
#else
  color.rgb = NoFog(color.rgb);
#endif
  fragColor = color;
}
)";

#undef HL_FOG_FUNCTION

namespace {

// The order is fixed: #version has to be the very first line, and the precision and the switches
// must stand before the body that uses them.
std::string WithSwitches(const char* body, std::initializer_list<std::pair<const char*, bool>> on) {
  std::string out = "#version 300 es\nprecision highp float;\n";
  // Switches that are off are written as 0 instead of being left out, because GLSL ES treats an
  // undefined name in #if as an error.
  for (const auto& [name, value] : on)
    out += std::string("#define ") + name + (value ? " 1\n" : " 0\n");
  return out + body;
}

}  // namespace

// The names must match the #if lines of the body. Textured and fogged but unlit yields 1, 0, 1,
// the variant whose index() is 1 + 4 = 5.
std::string SurfaceFragment(const SurfaceFeatures& f) {
  return WithSwitches(kSurfaceFragmentBody,
                      {{"HL_TEXTURED", f.textured}, {"HL_LIT", f.lit}, {"HL_FOG", f.fog}});
}

// Quads have no lighting switch, so two flags give four texts; textured with fog is index 3.
std::string QuadFragment(const QuadFeatures& f) {
  return WithSwitches(kQuadFragmentBody, {{"HL_TEXTURED", f.textured}, {"HL_FOG", f.fog}});
}

}  // namespace engine::shaders
