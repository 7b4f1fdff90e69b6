// The window's renderer: everything the current engine's scene holds, drawn into the bound
// framebuffer at the engine's Render step (frame step 9), so captures made at the end of the
// frame read what was drawn. It needs a current GL ES 3.0 context for its whole life; the window
// owns it, and RenderHook (a System) calls it from the engine's frame while both exist.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "platform/front/scene_renderer.h"
#include "platform/ui/fwd.h"

namespace engine {

class Font;

// The font the window draws labels in, read from its file (no GL needed).
std::shared_ptr<Font> LoadWindowFont();

class FrontRenderer {
public:
  // Draws labels in `font`; null: loads the window font itself.
  explicit FrontRenderer(std::shared_ptr<Font> font = nullptr);
  ~FrontRenderer();
  FrontRenderer(const FrontRenderer&) = delete;
  FrontRenderer& operator=(const FrontRenderer&) = delete;

  // False when the programs failed to build (logged); Render then only clears.
  bool valid() const;

  // Draws one frame of the current engine into a width x height framebuffer. Never throws:
  // a failure is logged and the frame is left as far as it got.
  void Render(int width, int height);

  // A UI label's unwrapped size in the window's font (the layout's measure).
  Vector2 MeasureText(const Text& text);

  // Sends the scene's meshes and textures to the GPU over the next frames (see gpu_warmup.h).
  void WarmUp(const Scene& scene);
  // Sends everything queued by WarmUp now.
  void FinishWarmUp();

  const FrameStats& lastFrame() const { return stats_; }
  int cachedMeshes() const;
  std::uint64_t meshUploads() const;

private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  FrameStats stats_;
  std::uint64_t frames_ = 0;
  bool warmupWaits_ = false;  // a scene loaded this frame
};

// Joins a renderer to the engine's frame; holds it weakly so the window may close first.
class RenderHook final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Render;
  // Also has the renderer warm up each scene the engine loads from now on.
  void Attach(std::weak_ptr<FrontRenderer> renderer);
  void Render() override;

private:
  std::weak_ptr<FrontRenderer> renderer_;
  std::uint64_t loadedToken_ = 0;
};

}  // namespace engine
