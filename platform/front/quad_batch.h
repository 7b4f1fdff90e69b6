// A streaming buffer of textured, coloured quads for sprites, text, particles and the UI.
// Quads are collected on the CPU with the texture they use; Flush uploads them once and draws
// runs of consecutive quads that share a texture, so a canvas of many images costs a few draws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/front/gl.h"

namespace engine {

struct QuadVertex {
  Vector3 position{0, 0, 0};
  Vector2 uv{0, 0};
  std::uint8_t color[4] = {255, 255, 255, 255};
};
static_assert(sizeof(QuadVertex) == 24);

class QuadBatch {
public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts a run drawn with this texture (0: none, plain colour; alphaTexture: coverage in red,
  // as glyph atlases) and scissor rectangle in framebuffer pixels (x, y, w, h; w < 0 for none).
  void SetTexture(GLuint texture, bool alphaTexture);
  void SetScissor(const std::array<int, 4>& rect);
  // Corners in order bottom-left, bottom-right, top-right, top-left (any winding is drawn).
  void AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uv,
               const Color& color);
  // Any polygon fan with its own vertices (first vertex shared), for filled shapes.
  void AddFan(const std::vector<Vector3>& points, const std::vector<Vector2>& uv,
              const Color& color);
  bool empty() const { return indices_.empty(); }
  std::size_t quadCount() const { return indices_.size() / 6; }

  // Binds the quad program for runs with a texture or without one; returns the location of
  // its uAlphaTexture uniform.
  using UseProgram = std::function<GLint(bool textured)>;
  // Draws everything collected and clears the batch. Returns the number of draw calls made.
  int Flush(const UseProgram& use);

private:
  struct Run {
    GLuint texture = 0;
    bool alphaTexture = false;
    std::array<int, 4> scissor{0, 0, -1, -1};
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
  };
  Run& CurrentRun();

  std::vector<QuadVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Run> runs_;
  GLuint texture_ = 0;
  bool alphaTexture_ = false;
  std::array<int, 4> scissor_{0, 0, -1, -1};
  GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};

// Colour as four bytes for QuadVertex.
void PackColor(const Color& c, std::uint8_t out[4]);

}  // namespace engine
