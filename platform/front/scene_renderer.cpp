// The world pass. GL state is set per draw only where it changes (program, blending, culling),
// which keeps a level of a few hundred meshes cheap even on a software rasteriser.
#include "platform/front/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/front/font.h"
#include "platform/front/gl.h"
#include "platform/front/gpu_cache.h"
#include "platform/front/quad_batch.h"
#include "platform/front/render_programs.h"
#include "platform/media/draw_list.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/render_settings.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/text_mesh.h"
#include "platform/media/texture_2d.h"
#include "platform/scene/camera.h"

namespace engine {
namespace {

// A mode of -1 matches none of the branches in ApplyFog, so its factor stays 1 and the colour
// comes out unfogged. The shader reads the parameters by position as density, start, end.
void SetFog(const FogUniforms& u, const RenderEnvironment& env) {
  glUniform1i(u.mode, env.fog ? static_cast<int>(env.fogMode) : -1);
  glUniform4fv(u.color, 1, glm::value_ptr(env.fogColor));
  glUniform3f(u.params, env.fogDensity, env.fogStartDistance, env.fogEndDistance);
}

Vector4 Normalized(const Vector4& plane) {
  const float length = glm::length(Vector3(plane));
  return length > 0.0f ? plane / length : plane;
}

bool IsShader(const Material& m, const char* name) {
  return m.shader == name;
}

std::shared_ptr<Texture2D> MakeParticleDisc() {
  constexpr int kSize = 64;
  auto t = std::make_shared<Texture2D>(kSize, kSize, TextureFormat::RGBA32, true);
  t->name = "Particle";
  t->wrapMode = TextureWrapMode::Clamp;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid in the middle, soft towards the rim.
      const float a = Mathf::Clamp01((1.0f - r) / 0.5f);
      // Smoothstep of the ramp: alpha is 1 up to r = 0.5, falls to 0.5 at r = 0.75 and is 0 from r
      // = 1 outwards, corners included. The colour stays white so that a particle's own colour
      // acts as the tint.
      t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  t->Apply();
  return t;
}

}  // namespace

SceneRenderer::SceneRenderer(RenderPrograms& programs, GpuCache& cache, Font& font,
                             QuadBatch& quads)
    : programs_(programs),
      cache_(cache),
      font_(font),
      quads_(quads),
      particleDisc_(MakeParticleDisc()) {}

SceneRenderer::View SceneRenderer::MakeView(const Camera& camera, int width, int height) const {
  View v;
  v.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  v.position = camera.transform().position();
  v.forward = camera.transform().forward();
  // Rows of the matrix combine into the six clip planes (left, right, bottom, top, near, far).
  const Matrix4x4 t = glm::transpose(v.viewProjection);
  // A point is in view when x, y and z each lie within -w..w in clip space, so every plane is zero
  // or more on its inner side; Visible relies on that sign. GLM stores columns, hence the
  // transpose that makes t[i] a row.
  v.planes = {Normalized(t[3] + t[0]), Normalized(t[3] - t[0]), Normalized(t[3] + t[1]),
              Normalized(t[3] - t[1]), Normalized(t[3] + t[2]), Normalized(t[3] - t[2])};
  v.orthographic = camera.orthographic;
  const float h = static_cast<float>(std::max(1, height));
  (void)width;
  // Height 1080 with a 60 degree field of view gives 1080 / (2 * tan 30), about 935 pixels; an
  // orthographic size of 5 gives 108 at every distance. The limits on size and angle keep the
  // divisor above zero.
  v.pixelsPerUnitAtOne = camera.orthographic
                             ? h / (2.0f * std::max(0.001f, camera.orthographicSize))
                             : h / (2.0f * std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) *
                                                    0.5f * Mathf::Deg2Rad));
  return v;
}

// Rejects an item once its world box lies wholly outside one plane. A box near a corner of the
// view can be out of sight without failing any single plane; it is then drawn for nothing, but
// nothing visible is dropped.
bool SceneRenderer::Visible(const View& view, const DrawItem& item) {
  const Bounds b = item.renderer->bounds();
  for (const Vector4& p : view.planes) {
    const float d = glm::dot(Vector3(p), b.center) + p.w;
    // How far the box reaches along the plane's normal. With the centre 3 units outside, a reach
    // of 2 leaves -1 and the item is culled, while a reach of 4 keeps it.
    const float r = glm::dot(glm::abs(Vector3(p)), b.extents);
    if (d + r < 0.0f) return false;
  }
  return true;
}

const SurfaceProgram& SceneRenderer::UseSurfaceProgram(const View& view,
                                                       const RenderEnvironment& env,
                                                       shaders::SurfaceFeatures features) {
  features.fog = env.fog;
  const SurfaceProgram& p = programs_.Surface(features);
  // Uniform values stay with their program object, so a program that is still current already has
  // this frame's values. That holds because Render resets currentProgram_ at the start of the
  // frame.
  if (currentProgram_ == p.program.id()) return p;
  currentProgram_ = p.program.id();
  glUseProgram(currentProgram_);
  meshes_.Invalidate();
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.position));
  // The shader uses this vector in a dot product without normalising it, so it needs unit length.
  // It points the way the light travels; the shader negates it.
  const Vector3 sun = engine::Normalized(env.sunDirection);
  glUniform3fv(p.sunDirection, 1, glm::value_ptr(sun));
  const Vector3 sunColor = Vector3(env.sunColor) * env.sunIntensity;
  glUniform3fv(p.sunColor, 1, glm::value_ptr(sunColor));
  const Vector3 ambient = Vector3(env.ambientLight) * env.ambientIntensity;
  glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
  glUniform1i(p.mainTex, 0);
  SetFog(p.fog, env);
  return p;
}

// Shares currentProgram_ with UseSurfaceProgram, so going from quads to meshes and back sets the
// uniforms again. alphaTexture is not set here, as it depends on the texture being drawn;
// FlushQuads passes it to the batch.
const QuadProgram& SceneRenderer::UseQuadProgram(const View& view, const RenderEnvironment& env,
                                                 bool textured) {
  const QuadProgram& p = programs_.Quad({.textured = textured, .fog = env.fog});
  if (currentProgram_ == p.program.id()) return p;
  currentProgram_ = p.program.id();
  glUseProgram(currentProgram_);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.position));
  glUniform1i(p.texture, 0);
  SetFog(p.fog, env);
  return p;
}

void SceneRenderer::Clear(const Camera& camera) {
  const auto sky = RenderSettings::skybox();
  Color clear = camera.clearColor;
  // A skybox with any other shader acts as a flat colour and replaces the camera's, which is why
  // DrawSky has nothing to do for it.
  if (sky && !IsShader(*sky, ShaderNames::SkyGradient)) clear = sky->color();
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  // glClear obeys the write masks, and the previous frame left alpha writes off. Without opening
  // them first, the old alpha would survive the clear.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearStencil(0);
  // Stencil is cleared with depth although nothing uses it: a depth-only clear of a packed
  // depth-stencil buffer has to keep the stencil bits, which is much slower in software.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Alpha stays at the 1 just cleared for the rest of the frame: screenshots are never see-through.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void SceneRenderer::DrawSky(const View& view) {
  const auto sky = RenderSettings::skybox();
  if (!sky || !IsShader(*sky, ShaderNames::SkyGradient)) return;
  const SkyProgram& p = programs_.sky;
  currentProgram_ = p.program.id();
  glUseProgram(currentProgram_);
  const Matrix4x4 inverse = glm::inverse(view.viewProjection);
  glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform4fv(p.top, 1, glm::value_ptr(sky->GetColor("_TopColor")));
  glUniform4fv(p.horizon, 1, glm::value_ptr(sky->GetColor("_HorizonColor")));
  glUniform4fv(p.bottom, 1, glm::value_ptr(sky->GetColor("_BottomColor")));
  // Drawn on the far plane after the opaque world, so only the pixels left uncovered are shaded.
  glEnable(GL_DEPTH_TEST);
  // The sky lies at depth 1, the value the depth buffer was cleared to, so GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(programs_.emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The program and the vertex array were changed here without the mesh pass, so it must not rely
  // on what it bound before.
  meshes_.Invalidate();
}

// Only gathers the quad, already moved to world space. It reaches the screen at the next flush,
// under the blend state Render set when the batch began.
void SceneRenderer::AddSprite(const DrawItem& item) {
  const SpriteRenderer& sr = *item.sprite;
  SpriteRenderer::Quad quad;
  if (!sr.BuildQuad(quad)) return;
  std::array<Vector3, 4> corners;
  for (std::size_t i = 0; i < 4; ++i)
    corners[i] = Vector3(item.localToWorld * Vector4(quad.corners[i], 1.0f));
  quads_.SetTexture(cache_.Texture(sr.sprite->texture()), false);
  quads_.AddQuad(corners, quad.uv, sr.color * item.material->color());
}

void SceneRenderer::AddText(const DrawItem& item, const View& view) {
  const TextMesh& tm = *item.text;
  if (!font_.valid()) return;
  const float em = tm.lineHeight() / font_.lineHeight();
  // Rasterise at about the size the text covers on screen, so it is neither blurred nor wasted.
  const Vector3 origin = Vector3(item.localToWorld[3]);
  const float worldScale = glm::length(Vector3(item.localToWorld[1]));
  // Without perspective the size on screen does not depend on distance, so 1 leaves the scale as
  // it is. The lower limit of 0.1 keeps the raster size from growing without bound as the camera
  // reaches the text.
  const float distance =
      view.orthographic ? 1.0f : std::max(0.1f, glm::distance(origin, view.position));
  TextStyle style;
  style.size = em;
  style.rasterPixels = em * worldScale * view.pixelsPerUnitAtOne / distance;
  style.lineSpacing = tm.lineSpacing;
  style.align = tm.alignment == TextMesh::Alignment::Left     ? TextAlign::Left
                : tm.alignment == TextMesh::Alignment::Center ? TextAlign::Center
                                                              : TextAlign::Right;
  const TextLayout layout = font_.Layout(tm.text, style, tm.color * item.material->color());
  if (layout.glyphs.empty()) return;
  // The anchor counts row by row from the upper left, three to a row. The layout hangs down from y
  // = 0, so value 4, the middle, moves the block left by half its width and up by half its height.
  const int a = static_cast<int>(tm.anchor);
  const float dx = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -layout.width / 2 : -layout.width;
  const float dy = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? layout.height / 2 : layout.height;
  // Text reads from the front (its -Z side); seen from behind it is turned about its origin
  // instead of showing mirror writing.
  const Vector3 facing = Vector3(item.localToWorld[2]);
  // Under perspective the line of sight depends on where the text stands, so of two texts with the
  // same rotation one can be seen from behind. In an orthographic view the lines are parallel.
  const Vector3 look = view.orthographic ? view.forward : origin - view.position;
  const float side = glm::dot(facing, look) < 0.0f ? -1.0f : 1.0f;
  quads_.SetTexture(font_.atlasTexture(), true);
  for (const GlyphQuad& g : layout.glyphs) {
    const float x0 = g.min.x + dx, x1 = g.max.x + dx, y0 = g.min.y + dy, y1 = g.max.y + dy;
    const float z = tm.offsetZ;
    const std::array<Vector3, 4> local = {
        Vector3(side * (x0 + g.slantBottom), y0, z), Vector3(side * (x1 + g.slantBottom), y0, z),
        Vector3(side * (x1 + g.slantTop), y1, z), Vector3(side * (x0 + g.slantTop), y1, z)};
    std::array<Vector3, 4> corners;
    for (std::size_t i = 0; i < 4; ++i)
      corners[i] = Vector3(item.localToWorld * Vector4(local[i], 1.0f));
    quads_.AddQuad(corners,
                   {Vector2(g.uvMin.x, g.uvMin.y), Vector2(g.uvMax.x, g.uvMin.y),
                    Vector2(g.uvMax.x, g.uvMax.y), Vector2(g.uvMin.x, g.uvMax.y)},
                   g.color);
  }
}

void SceneRenderer::DrawParticles(const View& view, const RenderEnvironment& env,
                                  FrameStats& stats) {
  auto* simulation = Engine::Current().Find<ParticleSimulation>();
  if (!simulation || simulation->count() == 0) return;
  struct Spot {
    Vector3 position;
    float size;
    Color color;
    float distance;
  };
  // Spots of all systems go into one list, because sorting each system alone would blend wrongly
  // where two of them overlap.
  std::vector<Spot> spots;
  simulation->ForEach([&](const ParticleSystem& system) {
    if (system.particleCount() == 0) return;
    const bool local = system.main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? system.transform().localToWorldMatrix() : Matrix4x4(1.0f);
    for (const Particle& p : system.particles()) {
      const Vector3 world = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
      if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
      spots.push_back({world, p.size, p.color, glm::distance(world, view.position)});
    }
  });
  if (spots.empty()) return;
  // Far to near, so the blend reads right where spots overlap.
  std::sort(spots.begin(), spots.end(),
            [](const Spot& a, const Spot& b) { return a.distance > b.distance; });
  // Spots face the camera: its right and up directions in the world.
  const Matrix4x4 inverse = glm::inverse(view.viewProjection);
  auto unproject = [&inverse](float x, float y) {
    const Vector4 p = inverse * Vector4(x, y, 0.0f, 1.0f);
    return Vector3(p) / p.w;
  };
  // The three points share one clip depth, so their differences run parallel to the screen in both
  // kinds of projection.
  const Vector3 centre = unproject(0, 0);
  const Vector3 right = engine::Normalized(unproject(1, 0) - centre);
  const Vector3 up = engine::Normalized(unproject(0, 1) - centre);

  UseQuadProgram(view, env, true);
  BlendState blend;
  blend.blend = true;
  blend.source = BlendMode::SrcAlpha;
  blend.destination = BlendMode::OneMinusSrcAlpha;
  blend.zWrite = false;
  ApplyBlendState(blend);
  glDisable(GL_CULL_FACE);
  quads_.SetTexture(cache_.Texture(particleDisc_), false);
  static const std::array<Vector2, 4> kUV = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1),
                                             Vector2(0, 1)};
  for (const Spot& s : spots) {
    const Vector3 r = right * (s.size * 0.5f), u = up * (s.size * 0.5f);
    quads_.AddQuad({s.position - r - u, s.position + r - u, s.position + r + u, s.position - r + u},
                   kUV, s.color);
  }
  // FlushQuads returns at once unless this is set. Render has flushed just before, so the batch
  // holds only particles.
  quadsPending_ = true;
  FlushQuads(view, env, stats);
}

void SceneRenderer::FlushQuads(const View& view, const RenderEnvironment& env, FrameStats& stats) {
  if (!quadsPending_) return;
  quadsPending_ = false;
  stats.quads += static_cast<int>(quads_.quadCount());
  stats.drawCalls +=
      quads_.Flush([&](bool textured) { return UseQuadProgram(view, env, textured).alphaTexture; });
}

void SceneRenderer::Render(const Camera* camera, int width, int height, FrameStats& stats) {
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The UI pass binds programs without updating this field, and last frame's camera uniforms are
  // out of date. Starting from 0, which is no program's id, makes the first draw bind its program
  // and set everything.
  currentProgram_ = 0;
  if (!camera) {
    glClearColor(0, 0, 0, 1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    return;
  }
  const View view = MakeView(*camera, width, height);
  Clear(*camera);
  const RenderEnvironment& env = RenderSettings::Current();

  // Plan the frame: opaque meshes grouped, then what must keep its order. Instance data for
  // every mesh draw is known before the first draw, so it goes up in one piece.
  const std::vector<DrawItem> list = BuildDrawList(view.position);
  struct Step {
    int mesh = -1;                   // a draw of the mesh pass
    const DrawItem* quad = nullptr;  // or a sprite or a text
  };
  std::vector<Step> steps;
  std::vector<const DrawItem*> ordered;
  constexpr int kSky = -2;
  meshes_.Begin();
  for (const DrawItem& item : list) {
    if (!Visible(view, item)) {
      ++stats.culled;
      continue;
    }
    const bool opaqueQueue = item.renderQueue < RenderQueue::FirstSortedBackToFront;
    // Any result but Single means the item needs no step of its own. Single ones join the ordered
    // list, as do sprites and texts of the opaque queue.
    if (opaqueQueue && item.kind == DrawItem::Kind::Mesh &&
        meshes_.AddOpaque(item, cache_) != MeshPass::Added::Single)
      continue;
    ordered.push_back(&item);
  }
  // Runs before the first AddSingle, because the loop below schedules every draw up to
  // drawCount(); a single already among them would get a second step later.
  const int groups = meshes_.CloseGroups();
  for (int i = groups; i < meshes_.drawCount(); ++i) steps.push_back({i, nullptr});
  // The sky follows the groups, whose depth spares it the covered pixels, and precedes the
  // transparent things, which have to blend over it.
  steps.push_back({kSky, nullptr});
  for (const DrawItem* item : ordered) {
    if (item->kind != DrawItem::Kind::Mesh) {
      steps.push_back({-1, item});
    } else if (const int draw = meshes_.AddSingle(*item, cache_); draw >= 0) {
      steps.push_back({draw, nullptr});
    }
  }
  // Has to come after the last AddSingle and before the first Draw, so that the upload holds the
  // instance data of every step.
  meshes_.Upload();

  BlendState quadBlend;
  for (const Step& step : steps) {
    if (step.mesh == kSky) {
      FlushQuads(view, env, stats);
      DrawSky(view);
      continue;
    }
    if (step.mesh >= 0) {
      // Pending quads come earlier in the order, so they are drawn before this mesh changes the
      // program and the GL state.
      FlushQuads(view, env, stats);
      const SurfaceProgram& program = UseSurfaceProgram(view, env, meshes_.FeaturesOf(step.mesh));
      stats.meshesDrawn += meshes_.Draw(step.mesh, program);
      ++stats.drawCalls;
      continue;
    }
    const DrawItem& item = *step.quad;
    const BlendState blend = item.material->blendState();
    // A batch is drawn under one blend state, so a sprite or text that blends differently ends it.
    // quadBlend has a meaning only while quads are pending.
    if (quadsPending_ &&
        (blend.blend != quadBlend.blend || blend.source != quadBlend.source ||
         blend.destination != quadBlend.destination || blend.zWrite != quadBlend.zWrite))
      FlushQuads(view, env, stats);
    // The state is set once when a batch begins and holds until its flush, since the steps that
    // would change it flush first.
    if (!quadsPending_) {
      UseQuadProgram(view, env, true);
      ApplyBlendState(blend);
      glDisable(GL_CULL_FACE);
      quadBlend = blend;
      quadsPending_ = true;
    }
    if (item.kind == DrawItem::Kind::Sprite)
      AddSprite(item);
    else
      AddText(item, view);
  }
  FlushQuads(view, env, stats);
  DrawParticles(view, env, stats);
  // Particles and transparent draws leave depth writes off and blending on. The next pass starts
  // from the opposite.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
