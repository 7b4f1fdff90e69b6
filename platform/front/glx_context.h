// The window's GL ES 3.0 context on an X display, made here rather than by GLFW: GLFW reads
// every attribute of every framebuffer config the server offers (hundreds, twice), and it can
// only start loading the GL driver once its own set-up is done. Here the driver loads on a
// thread of its own, over a display connection of its own, while GLFW opens the window.
#pragma once

#ifndef __EMSCRIPTEN__
#include <future>
#include <memory>

struct GLFWwindow;

namespace engine {

class GlxContext {
public:
  // Starts making a context on another thread: the display connection and the driver at once,
  // the context itself once `quiet` is ready, which the caller makes ready when no other thread
  // makes X calls any more (X error handlers are process-wide, and GLFW sets its own). The
  // result is null, silently, when the display offers no GL ES 3.0 context through GLX for
  // windows of its default visual (the kind GLFW makes without a context of its own); the
  // caller then falls back to GLFW's ways.
  static std::future<std::unique_ptr<GlxContext>> Prepare(std::shared_future<void> quiet);
  ~GlxContext();
  GlxContext(const GlxContext&) = delete;
  GlxContext& operator=(const GlxContext&) = delete;

  // Draws into `window` (made by GLFW without a context, so of the default visual) from this
  // thread on. False when the display refuses.
  bool MakeCurrent(GLFWwindow* window);
  // Shows the back buffer of the window made current.
  void Swap();
  // Display refreshes per shown frame, where the display lets us choose (0: no vertical sync).
  void SetSwapInterval(int interval);

private:
  struct Parts;
  explicit GlxContext(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace engine
#endif
