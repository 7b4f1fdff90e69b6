// Quad collection and drawing for QuadBatch. The buffers are re-specified each flush (orphaned),
// which drivers handle without stalling on the previous frame's draws.
#include "platform/front/quad_batch.h"

#include <algorithm>
#include <cstddef>

namespace engine {

void PackColor(const Color& c, std::uint8_t out[4]) {
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array object records this binding, so it must be bound first. Flush relies on that
  // when it fills the index buffer without binding it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::SetTexture(GLuint texture, bool alphaTexture) {
  texture_ = texture;
  alphaTexture_ = alphaTexture;
}

void QuadBatch::SetScissor(const std::array<int, 4>& rect) {
  scissor_ = rect;
}

// Only the last run is compared: textures A, B, A make three runs, which keeps overlapping shapes
// in drawing order.
QuadBatch::Run& QuadBatch::CurrentRun() {
  if (runs_.empty() || runs_.back().texture != texture_ ||
      runs_.back().alphaTexture != alphaTexture_ || runs_.back().scissor != scissor_) {
    Run r;
    r.texture = texture_;
    r.alphaTexture = alphaTexture_;
    r.scissor = scissor_;
    // A run starts where the indices end now, so callers must fetch it before they push their own.
    r.firstIndex = indices_.size();
    runs_.push_back(r);
  }
  return runs_.back();
}

void QuadBatch::AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uv,
                        const Color& color) {
  Run& run = CurrentRun();
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  std::uint8_t packed[4];
  PackColor(color, packed);
  for (int i = 0; i < 4; ++i) {
    QuadVertex v;
    v.position = corners[static_cast<std::size_t>(i)];
    v.uv = uv[static_cast<std::size_t>(i)];
    std::copy_n(packed, 4, v.color);
    vertices_.push_back(v);
  }
  // Two triangles sharing the first and third corners: with base 4 the indices are 4, 5, 6 and 4,
  // 6, 7.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  run.indexCount += 6;
}

void QuadBatch::AddFan(const std::vector<Vector3>& points, const std::vector<Vector2>& uv,
                       const Color& color) {
  // Rejected before CurrentRun, so a bad fan leaves no empty run behind.
  if (points.size() < 3 || uv.size() != points.size()) return;
  Run& run = CurrentRun();
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  std::uint8_t packed[4];
  PackColor(color, packed);
  for (std::size_t i = 0; i < points.size(); ++i) {
    QuadVertex v;
    v.position = points[i];
    v.uv = uv[i];
    std::copy_n(packed, 4, v.color);
    vertices_.push_back(v);
  }
  // Each triangle joins the first point to one outer edge, so 5 points give 3 triangles and 9
  // indices.
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
    run.indexCount += 3;
  }
}

int QuadBatch::Flush(const UseProgram& use) {
  if (indices_.empty()) {
    runs_.clear();
    vertices_.clear();
    return 0;
  }
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  int draws = 0;
  bool scissorOn = false;
  // Matches neither 0 nor 1, so the first run drawn always calls use.
  int boundTextured = -1;  // neither program yet
  GLint alphaTextureUniform = -1;
  for (const Run& run : runs_) {
    if (run.indexCount == 0) continue;
    // A width of 0 still counts as a scissor and clips everything; only a negative width turns it
    // off.
    const bool wantScissor = run.scissor[2] >= 0;
    if (wantScissor) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(run.scissor[0], run.scissor[1], run.scissor[2], std::max(0, run.scissor[3]));
      scissorOn = true;
    } else if (scissorOn) {
      glDisable(GL_SCISSOR_TEST);
      scissorOn = false;
    }
    const bool textured = run.texture != 0;
    if (boundTextured != (textured ? 1 : 0)) {
      alphaTextureUniform = use(textured);
      boundTextured = textured ? 1 : 0;
    }
    if (textured) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, run.texture);
      glUniform1i(alphaTextureUniform, run.alphaTexture ? 1 : 0);
    }
    // The last argument is a byte offset into the index buffer: a run starting at index 12 begins
    // at byte 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.firstIndex * sizeof(std::uint32_t)));
    ++draws;
  }
  // Left on, the last run's rectangle would clip whatever is drawn next.
  if (scissorOn) glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  // The chosen texture and scissor are not reset and carry over to the next batch.
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  return draws;
}

}  // namespace engine
