// The world pass. GL state is set per draw only where it changes (program, blending, culling),
// which keeps a level of a few hundred meshes cheap even on a software rasteriser.
#include "platform/front/scene_renderer.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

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
#include "platform/media/render_settings.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/text_mesh.h"
#include "platform/scene/camera.h"

namespace engine {
namespace {

GLenum Factor(BlendMode m) {
  switch (m) {
    case BlendMode::Zero:
      return GL_ZERO;
    case BlendMode::One:
      return GL_ONE;
    case BlendMode::DstColor:
      return GL_DST_COLOR;
    case BlendMode::SrcColor:
      return GL_SRC_COLOR;
    case BlendMode::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
    case BlendMode::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendMode::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case BlendMode::DstAlpha:
      return GL_DST_ALPHA;
    case BlendMode::OneMinusDstAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case BlendMode::SrcAlphaSaturate:
      return GL_SRC_ALPHA_SATURATE;
    case BlendMode::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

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

}  // namespace

SceneRenderer::SceneRenderer(RenderPrograms& programs, GpuCache& cache, Font& font,
                             QuadBatch& quads)
    : programs_(programs), cache_(cache), font_(font), quads_(quads) {}

SceneRenderer::View SceneRenderer::MakeView(const Camera& camera, int width, int height) const {
  View v;
  v.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  v.position = camera.transform().position();
  // Rows of the matrix combine into the six clip planes (left, right, bottom, top, near, far).
  const Matrix4x4 t = glm::transpose(v.viewProjection);
  v.planes = {Normalized(t[3] + t[0]), Normalized(t[3] - t[0]), Normalized(t[3] + t[1]),
              Normalized(t[3] - t[1]), Normalized(t[3] + t[2]), Normalized(t[3] - t[2])};
  v.orthographic = camera.orthographic;
  const float h = static_cast<float>(std::max(1, height));
  (void)width;
  v.pixelsPerUnitAtOne = camera.orthographic
                             ? h / (2.0f * std::max(0.001f, camera.orthographicSize))
                             : h / (2.0f * std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) *
                                                    0.5f * Mathf::Deg2Rad));
  return v;
}

bool SceneRenderer::Visible(const View& view, const DrawItem& item) {
  const Bounds b = item.renderer->bounds();
  for (const Vector4& p : view.planes) {
    const float d = glm::dot(Vector3(p), b.center) + p.w;
    const float r = glm::dot(glm::abs(Vector3(p)), b.extents);
    if (d + r < 0.0f) return false;
  }
  return true;
}

void SceneRenderer::ApplyBlend(const BlendState& state) {
  if (state.blend) {
    glEnable(GL_BLEND);
    // The alpha channel keeps 1 whatever the colour factors are, so read-backs stay opaque.
    glBlendFuncSeparate(Factor(state.source), Factor(state.destination), GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
}

void SceneRenderer::UseSurfaceProgram(const View& view, const RenderEnvironment& env) {
  const SurfaceProgram& p = programs_.surface;
  if (currentProgram_ == p.program.id()) return;
  currentProgram_ = p.program.id();
  glUseProgram(currentProgram_);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.position));
  const Vector3 sun = engine::Normalized(env.sunDirection);
  glUniform3fv(p.sunDirection, 1, glm::value_ptr(sun));
  const Vector3 sunColor = Vector3(env.sunColor) * env.sunIntensity;
  glUniform3fv(p.sunColor, 1, glm::value_ptr(sunColor));
  const Vector3 ambient = Vector3(env.ambientLight) * env.ambientIntensity;
  glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
  glUniform1i(p.mainTex, 0);
  SetFog(p.fog, env);
}

void SceneRenderer::UseQuadProgram(const View& view, const RenderEnvironment& env) {
  const QuadProgram& p = programs_.quad;
  if (currentProgram_ == p.program.id()) return;
  currentProgram_ = p.program.id();
  glUseProgram(currentProgram_);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.position));
  glUniform1i(p.texture, 0);
  SetFog(p.fog, env);
}

void SceneRenderer::DrawSky(const View& view, const Camera& camera) {
  const auto sky = RenderSettings::skybox();
  Color clear = camera.clearColor;
  const bool gradient = sky && IsShader(*sky, ShaderNames::SkyGradient);
  if (sky && !gradient) clear = sky->color();
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Alpha stays at the 1 just cleared for the rest of the frame: screenshots are never see-through.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  if (!gradient) return;
  const SkyProgram& p = programs_.sky;
  currentProgram_ = p.program.id();
  glUseProgram(currentProgram_);
  const Matrix4x4 inverse = glm::inverse(view.viewProjection);
  glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform4fv(p.top, 1, glm::value_ptr(sky->GetColor("_TopColor")));
  glUniform4fv(p.horizon, 1, glm::value_ptr(sky->GetColor("_HorizonColor")));
  glUniform4fv(p.bottom, 1, glm::value_ptr(sky->GetColor("_BottomColor")));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(programs_.emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawMesh(const DrawItem& item, const View& view, FrameStats& stats) {
  const auto* renderer = static_cast<const MeshRenderer*>(item.renderer);
  const MeshFilter* filter = renderer->filter();
  if (!filter) return;
  const GpuMesh* gpu = cache_.Mesh(filter->sharedMesh());
  if (!gpu || item.subMesh < 0 || item.subMesh >= static_cast<int>(gpu->subMeshes.size())) return;
  const GpuMesh::Range range = gpu->subMeshes[static_cast<std::size_t>(item.subMesh)];
  if (range.count == 0) return;

  const Material& m = *item.material;
  const SurfaceProgram& p = programs_.surface;
  UseSurfaceProgram(view, RenderSettings::current());

  const bool outline = IsShader(m, ShaderNames::Outline);
  float thickness = 0.0f;
  Color color = m.color();
  if (outline) {
    static const int thicknessId = Shader::PropertyToID("_Thicnkess");
    static const int outlineColorId = Shader::PropertyToID("_OutlineColor");
    thickness = m.GetFloat(thicknessId);
    // An outline of no width draws nothing; skipping it also avoids z-fighting with the body.
    if (thickness <= 0.0f) return;
    color = m.HasProperty(outlineColorId) ? m.GetColor(outlineColorId) : Colors::black;
  }
  const bool lit =
      !outline && !IsShader(m, ShaderNames::Unlit) && !IsShader(m, ShaderNames::UnlitTransparent);

  ApplyBlend(m.blendState());
  // Front faces are clockwise on screen (see mesh.h); a mirroring matrix turns them around.
  const bool mirrored = glm::determinant(glm::mat3(item.localToWorld)) < 0.0f;
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(outline ? GL_FRONT : GL_BACK);

  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.localToWorld)));
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.localToWorld));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(p.color, 1, glm::value_ptr(color));
  glUniform1f(p.outline, thickness);
  glUniform1i(p.lit, lit ? 1 : 0);
  const Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
  glUniform4f(p.textureST, scale.x, scale.y, offset.x, offset.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, outline ? cache_.whiteTexture() : cache_.Texture(m.mainTexture()));

  glBindVertexArray(gpu->vertexArray);
  glDrawElements(
      GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
      reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t)));
  ++stats.drawCalls;
  ++stats.meshesDrawn;
}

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
  const int a = static_cast<int>(tm.anchor);
  const float dx = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -layout.width / 2 : -layout.width;
  const float dy = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? layout.height / 2 : layout.height;
  quads_.SetTexture(font_.atlasTexture(), true);
  for (const GlyphQuad& g : layout.glyphs) {
    const float x0 = g.min.x + dx, x1 = g.max.x + dx, y0 = g.min.y + dy, y1 = g.max.y + dy;
    const float z = tm.offsetZ;
    const std::array<Vector3, 4> local = {
        Vector3(x0 + g.slantBottom, y0, z), Vector3(x1 + g.slantBottom, y0, z),
        Vector3(x1 + g.slantTop, y1, z), Vector3(x0 + g.slantTop, y1, z)};
    std::array<Vector3, 4> corners;
    for (std::size_t i = 0; i < 4; ++i)
      corners[i] = Vector3(item.localToWorld * Vector4(local[i], 1.0f));
    quads_.AddQuad(corners,
                   {Vector2(g.uvMin.x, g.uvMin.y), Vector2(g.uvMax.x, g.uvMin.y),
                    Vector2(g.uvMax.x, g.uvMax.y), Vector2(g.uvMin.x, g.uvMax.y)},
                   g.color);
  }
}

void SceneRenderer::FlushQuads(FrameStats& stats) {
  if (!quadsPending_) return;
  quadsPending_ = false;
  stats.quads += static_cast<int>(quads_.quadCount());
  stats.drawCalls += quads_.Flush(programs_.quad.alphaTexture);
}

void SceneRenderer::Render(const Camera* camera, int width, int height, FrameStats& stats) {
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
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
  DrawSky(view, *camera);
  const RenderEnvironment& env = RenderSettings::current();

  BlendState quadBlend;
  for (const DrawItem& item : BuildDrawList(view.position)) {
    if (!Visible(view, item)) {
      ++stats.culled;
      continue;
    }
    if (item.kind == DrawItem::Kind::Mesh) {
      FlushQuads(stats);
      DrawMesh(item, view, stats);
      continue;
    }
    const BlendState blend = item.material->blendState();
    if (quadsPending_ &&
        (blend.blend != quadBlend.blend || blend.source != quadBlend.source ||
         blend.destination != quadBlend.destination || blend.zWrite != quadBlend.zWrite))
      FlushQuads(stats);
    if (!quadsPending_) {
      UseQuadProgram(view, env);
      ApplyBlend(blend);
      glDisable(GL_CULL_FACE);
      quadBlend = blend;
      quadsPending_ = true;
    }
    if (item.kind == DrawItem::Kind::Sprite)
      AddSprite(item);
    else
      AddText(item, view);
  }
  FlushQuads(stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
