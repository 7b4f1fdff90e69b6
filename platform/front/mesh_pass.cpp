// Grouping, instance data and the draw calls of the mesh pass.
#include "platform/front/mesh_pass.h"

#include <cstring>
#include <functional>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/game_object.h"
#include "platform/front/render_programs.h"
#include "platform/media/draw_list.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/shader.h"

namespace engine {
namespace {

// Attribute locations of the per-instance data (the mesh's own use 0..3).
constexpr GLuint kModel = 4, kNormal = 8, kColor = 11;

// There is no default case, so a compiler that checks switches can point out a mode added later. A
// value outside the enum ends up as GL_ONE.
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

// The factors are compared even when blending is off, so two opaque states can count as different.
// That costs an extra state change or group, not a wrong picture.
bool SameBlend(const BlendState& a, const BlendState& b) {
  return a.blend == b.blend && a.source == b.source && a.destination == b.destination &&
         a.zWrite == b.zWrite;
}

// Folds one value into a running hash. The result depends on the order of the calls, so the same
// numbers in different fields tend to give different hashes.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

// Only narrows the search: the index count and blend state are left out, and AddOpaque compares
// candidates in full. Floats are hashed by their bits, so 0.0 and -0.0 compare equal but hash
// apart, which merely makes two groups.
std::uint64_t HashOf(const GpuMesh* gpu, GLsizei first, const SurfaceState& s) {
  std::uint64_t h = std::hash<const void*>{}(gpu);
  h = Mix(h, static_cast<std::uint64_t>(first));
  h = Mix(h, (s.lit ? 1u : 0u) | (s.outline ? 2u : 0u) | (s.mirrored ? 4u : 0u));
  h = Mix(h, s.texture);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &s.outlineWidth, sizeof bits);
  h = Mix(h, bits);
  for (int i = 0; i < 4; ++i) {
    std::memcpy(&bits, &s.textureST[i], sizeof bits);
    h = Mix(h, bits);
  }
  return h;
}

}  // namespace

// Sets blending and depth writes together. With a source alpha of 0.25 over 1, the alpha factors
// give 0.25 + 1 * 0.75 = 1. A depth mask left off also keeps glClear from clearing depth, so it
// must be on again before the next clear.
void ApplyBlendState(const BlendState& state) {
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

// Decides whether two draws may share one instanced call. Floats are compared exactly, so nearly
// equal widths or texture offsets stay separate.
bool SurfaceState::operator==(const SurfaceState& o) const {
  return lit == o.lit && outline == o.outline && outlineWidth == o.outlineWidth &&
         mirrored == o.mirrored && texture == o.texture && textureST == o.textureST &&
         SameBlend(blend, o.blend);
}

MeshPass::MeshPass() {
  glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() {
  glDeleteBuffers(1, &instanceBuffer_);
}

// Starts a new collection and makes indices from the previous one invalid. Forgetting the applied
// state makes the first Draw set its blend state and uniforms whatever ran in between.
void MeshPass::Begin() {
  draws_.clear();
  instances_.clear();
  groups_.clear();
  groupsByHash_.clear();
  anyApplied_ = false;
}

// Turns an item into a batch and one instance, or returns false when there is nothing to draw. The
// item's renderer must be a MeshRenderer and its material must not be null. The batch keeps a
// pointer into the cache, so the cache must not sweep that mesh away before the draw.
bool MeshPass::Resolve(const DrawItem& item, GpuCache& cache, Batch& draw,
                       MeshInstance& instance) const {
  const auto* renderer = static_cast<const MeshRenderer*>(item.renderer);
  const MeshFilter* filter = renderer->filter();
  if (!filter) return false;
  const GpuMesh* gpu = cache.Mesh(filter->sharedMesh());
  // The mesh may have fewer sub-meshes than the item expects, so the index is checked before it is
  // used. A null or empty mesh also ends here.
  if (!gpu || item.subMesh < 0 || item.subMesh >= static_cast<int>(gpu->subMeshes.size()))
    return false;
  draw.gpu = gpu;
  draw.range = gpu->subMeshes[static_cast<std::size_t>(item.subMesh)];
  if (draw.range.count == 0) return false;

  const Material& m = *item.material;
  SurfaceState& s = draw.state;
  s.outline = m.shader == ShaderNames::Outline;
  Color color = m.color();
  if (s.outline) {
    static const int widthId = Shader::PropertyToID("_Thicnkess");
    static const int colorId = Shader::PropertyToID("_OutlineColor");
    s.outlineWidth = m.GetFloat(widthId);
    // An outline of no width draws nothing; skipping it also avoids z-fighting with the body.
    if (!(s.outlineWidth > 0.0f)) return false;
    color = m.HasProperty(colorId) ? m.GetColor(colorId) : Colors::black;
  }
  // Outlines take neither light nor texture; apart from the two unlit shaders, all other shader
  // names count as lit.
  s.lit = !s.outline && m.shader != ShaderNames::Unlit && m.shader != ShaderNames::UnlitTransparent;
  s.texture = s.outline ? 0 : cache.Texture(m.mainTexture());
  // The white texture would not change the colour, so it is stored as 0. FeaturesOf then reports
  // the batch as untextured, and Draw binds nothing for it.
  if (s.texture == cache.whiteTexture()) s.texture = 0;
  const Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
  s.textureST = {scale.x, scale.y, offset.x, offset.y};
  s.blend = m.blendState();
  // A negative determinant means the matrix mirrors: a scale of (-1, 1, 1) gives -1 and reverses
  // the winding, while (-1, -1, 1) gives 1 and is only a rotation.
  s.mirrored = glm::determinant(glm::mat3(item.localToWorld)) < 0.0f;

  // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
  // multiplies their x by 0.5. Their length is not restored here.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.localToWorld)));
  std::memcpy(instance.model, glm::value_ptr(item.localToWorld), sizeof instance.model);
  std::memcpy(instance.normal, glm::value_ptr(normal), sizeof instance.normal);
  std::memcpy(instance.color, glm::value_ptr(color), sizeof instance.color);
  return true;
}

// Collects opaque items that share mesh range and state into one group. Single means that nothing
// was stored and the caller still has to pass the item to AddSingle, at the place where its order
// is right.
MeshPass::Added MeshPass::AddOpaque(const DrawItem& item, GpuCache& cache) {
  Batch draw;
  MeshInstance instance;
  if (!Resolve(item, cache, draw, instance)) return Added::Nothing;
  // Blended surfaces, and those that write no depth, depend on the order they are drawn in, which
  // grouping would change.
  if (draw.state.blend.blend || !draw.state.blend.zWrite) return Added::Single;
  const std::uint64_t hash = HashOf(draw.gpu, draw.range.first, draw.state);
  std::vector<int>& candidates = groupsByHash_[hash];
  for (int g : candidates) {
    Group& group = groups_[static_cast<std::size_t>(g)];
    if (group.draw.gpu == draw.gpu && group.draw.range.first == draw.range.first &&
        group.draw.range.count == draw.range.count && group.draw.state == draw.state) {
      group.instances.push_back(instance);
      return Added::Grouped;
    }
  }
  candidates.push_back(static_cast<int>(groups_.size()));
  groups_.push_back({draw, {instance}});
  return Added::Grouped;
}

// Lays each group's instances out in one contiguous run, as an instanced draw needs. Groups of 3
// and 2 on an empty pass become first 0, count 3 and first 3, count 2. The new batches run from
// the returned index to the end of the list, and later items start new groups.
int MeshPass::CloseGroups() {
  const int first = static_cast<int>(draws_.size());
  for (Group& g : groups_) {
    g.draw.first = static_cast<int>(instances_.size());
    g.draw.count = static_cast<int>(g.instances.size());
    instances_.insert(instances_.end(), g.instances.begin(), g.instances.end());
    draws_.push_back(g.draw);
  }
  groups_.clear();
  groupsByHash_.clear();
  return first;
}

// Adds a batch of one instance and returns its index for Draw, or -1 when the item draws nothing.
int MeshPass::AddSingle(const DrawItem& item, GpuCache& cache) {
  Batch draw;
  MeshInstance instance;
  if (!Resolve(item, cache, draw, instance)) return -1;
  draw.first = static_cast<int>(instances_.size());
  draw.count = 1;
  instances_.push_back(instance);
  draws_.push_back(draw);
  return static_cast<int>(draws_.size()) - 1;
}

// Sends all instances at once, so it belongs after the last AddSingle or CloseGroups and before
// the first Draw, whose offsets refer to this buffer.
void MeshPass::Upload() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
               instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
}

// Tells the caller which kind of program the batch needs. Fog is not part of a batch's state and
// is reported as off.
shaders::SurfaceFeatures MeshPass::FeaturesOf(int index) const {
  const SurfaceState& s = draws_[static_cast<std::size_t>(index)].state;
  return {.textured = s.texture != 0, .lit = s.lit, .fog = false};
}

// Issues one instanced call and returns the number of instances drawn. The program must already be
// in use, since the uniforms go to the current one. Blend state and texture are skipped when they
// match the previous Draw, which relies on nothing else changing them in between.
int MeshPass::Draw(int index, const SurfaceProgram& p) {
  const Batch& d = draws_[static_cast<std::size_t>(index)];
  const SurfaceState& s = d.state;
  if (!anyApplied_ || !SameBlend(s.blend, applied_.blend)) ApplyBlendState(s.blend);
  // Front faces are clockwise on screen (see mesh.h); a mirroring matrix turns them around.
  glEnable(GL_CULL_FACE);
  glFrontFace(s.mirrored ? GL_CCW : GL_CW);
  // Outlines cull the front faces and keep the far side of the mesh, so that the near side does
  // not cover the body.
  glCullFace(s.outline ? GL_FRONT : GL_BACK);
  if (!anyApplied_ || s.outlineWidth != applied_.outlineWidth)
    glUniform1f(p.outline, s.outline ? s.outlineWidth : 0.0f);
  if (!anyApplied_ || s.textureST != applied_.textureST)
    glUniform4fv(p.textureST, 1, glm::value_ptr(s.textureST));
  if (s.texture && (!anyApplied_ || s.texture != applied_.texture)) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
  }
  applied_ = s;
  anyApplied_ = true;

  glBindVertexArray(d.gpu->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // The batch's start goes into the attribute offsets, because ES 3.0 has no draw call that takes
  // a first instance. This is why the pointers are set again for each draw.
  const std::size_t base = static_cast<std::size_t>(d.first) * sizeof(MeshInstance);
  // A matrix attribute takes one location per column: the model matrix uses 4 to 7, its columns 16
  // bytes apart. A divisor of 1 advances the data once per instance instead of once per vertex.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(kModel + i);
    glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) +
                                                        i * 4 * sizeof(float)));
    glVertexAttribDivisor(kModel + i, 1);
  }
  // The normal matrix has three columns of three floats, 12 bytes apart, at locations 8 to 10.
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(kNormal + i);
    glVertexAttribPointer(kNormal + i, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, normal) +
                                                        i * 3 * sizeof(float)));
    glVertexAttribDivisor(kNormal + i, 1);
  }
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
  glVertexAttribDivisor(kColor, 1);
  // The offset is in bytes, so a sub-mesh starting at index 36 begins at 144.
  glDrawElementsInstanced(GL_TRIANGLES, d.range.count, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<std::size_t>(d.range.first) *
                                                        sizeof(std::uint32_t)),
                          d.count);
  glBindVertexArray(0);
  return d.count;
}

}  // namespace engine
