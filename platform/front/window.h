// The game's window: a GLFW window with an OpenGL ES 3.0 context (the same API
// and shader dialect as WebGL 2), portrait 720 x 1280 unless told otherwise, resizable, shrunk to
// fit a smaller monitor. Attaching it to an engine installs the renderer, the mouse and keyboard,
// the sound output, the back-buffer frame source for screen captures, the desktop URL opener, the
// font measure for UI layout and the screen size (kept equal to the framebuffer). RunWindowLoop
// then plays the engine in real time. A game can also make its engine and play its first frames
// while the window opens (WindowStart).
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/fwd.h"

struct GLFWwindow;
struct GLFWcursor;

namespace engine {

class Font;
class FrontRenderer;
class GlfwInput;
class GlxContext;
class DesktopUrlOpener;
class OpenAlDevice;

struct WindowOptions {
  int width = 720;
  int height = 1280;
  std::string title;  // empty: the window title of the current engine's game
  bool visible = true;
  bool fitToMonitor = true;  // shrink a visible window, keeping its shape, to fit the monitor
  bool vsync = true;
  bool audio = true;        // open the sound device (the game runs silent without one anyway)
  std::string audioDevice;  // empty: the system's default device
};

class Window;

// Called after each frame has been ticked and drawn, before it is shown (the back buffer still
// holds it); returning false ends the loop.
using FrameCallback = std::function<bool(int frameIndex)>;

// What start-up work gets from the window it runs beside (see Window::Open).
class WindowStart {
public:
  // Joins the (current) engine to the parts of the window that need no GL: input, sound, the URL
  // opener, the label measure in the window's font, the screen size (the framebuffer size the
  // window opens at; it waits for the display to tell) and the frame pacing. Once, before the
  // engine's first frame.
  void Join(Engine& engine);
  // Ticks frames of `step` seconds, perFrame after each, until no scene load waits (at most a
  // few), so that the first frame shown has its scenes built; they are drawn and shown by
  // RunWindowLoop. Their textures are painted here too, ahead of their upload.
  void TickUntilLoaded(Engine& engine, const FrameCallback& perFrame, double step);

private:
  friend class Window;
  WindowStart(Window& window, std::future<std::pair<int, int>>& size)
      : window_(window), size_(size) {}
  Window& window_;
  std::future<std::pair<int, int>>& size_;
};

// Start-up work run while the window opens: on another thread on the desktop, on the page's only
// thread in a browser. It makes the engine (it is the current one once the work returns) and
// may play its first frames; it must not touch GL or GLFW, and the window touches nothing of
// the engine until it is done. False: nothing to attach, the window is not opened.
using StartWork = std::function<bool(WindowStart& start)>;

class Window {
public:
  // Opens the window and attaches it to the current engine. Null, with a log line saying why,
  // when there is no display or no GL ES 3.0 context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  // The same, with the engine made by `work` while the display and GL context open (the slow
  // part of a start). Null also when the work returns false. Give a title in the options: the
  // engine does not exist yet when the window is made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, const StartWork& work);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Joins a (new) current engine; Open already attached the one current then.
  void Attach(Engine& engine);
  // Frames the start-up work ticked that have not been shown yet (RunWindowLoop shows them).
  int startFrames() const { return startFrames_; }
  // Draws the engine as its last tick left it and shows it, without ticking: the first frame
  // after start-up work that ticked. False when a start frame's perFrame asked to stop.
  bool ShowStartFrame();

  bool shouldClose() const;
  void RequestClose();
  // Delivers pending window events (input, resizes) and updates the screen size.
  void PollEvents();
  // Whether the window is minimised; sound is held meanwhile.
  bool iconified() const { return iconified_; }
  // Applies the engine's cursor visibility and picture to the window.
  void ApplyCursor();
  // Applies the engine's vertical sync setting (Application::vSyncCount) when it changed.
  void ApplyFramePacing();
  // Shows the frame drawn by the engine's Render step.
  void Present();
  // Called right after each frame is shown (frame timing); empty by default.
  std::function<void()> onPresented;

  int framebufferWidth() const;
  int framebufferHeight() const;

  FrontRenderer& renderer() { return *renderer_; }
  GlfwInput& input() { return *input_; }
  GLFWwindow* handle() const { return window_; }

private:
  friend class WindowStart;
  Window() = default;
  void AttachWithoutGl(Engine& engine);
  void AttachGl(Engine& engine);
  void JoinAudio();
  void UpdateMetrics();
  void MakeCurrent();
  void SetSwapInterval(int interval);
  static void InstallCallbacks(GLFWwindow* w);

  GLFWwindow* window_ = nullptr;
  std::shared_ptr<GlxContext> glx_;  // the desktop's own context; none: GLFW's
  std::shared_ptr<FrontRenderer> renderer_;
  std::shared_ptr<GlfwInput> input_;
  std::shared_ptr<DesktopUrlOpener> urlOpener_;
  std::shared_ptr<OpenAlDevice> audio_;
  std::future<std::shared_ptr<OpenAlDevice>> audioOpening_;
  std::shared_ptr<int> contextAlive_;  // frame sources read the back buffer only while it lives
  Engine* attached_ = nullptr;         // the engine whose hooks point here
  int framebufferWidth_ = 0, framebufferHeight_ = 0;
  bool cursorVisible_ = true;
  std::string cursorPicture_;
  GLFWcursor* cursor_ = nullptr;
  bool iconified_ = false;
  bool metricsChanged_ = false;  // the display reported a new size
  bool heldAudio_ = false;       // the window paused the sound while minimised
  int swapInterval_ = 1;         // display refreshes per shown frame, as last applied
  int pacedFrameRate_ = -1;      // the target frame rate last applied
  std::shared_ptr<Font> font_;   // read by the start-up work, drawn with by the renderer
  int startFrames_ = 0;
  bool startStopped_ = false;  // a start frame's perFrame asked to stop
};

// Plays the engine in the window: each frame polls events, ticks the engine with the real time
// elapsed, calls perFrame and presents, until the window closes, Application::Quit is asked or
// perFrame says stop. Returns the number of frames run. In a browser the page owns the loop: the
// call does not return, and the caller's stack does not outlive it, so perFrame must own what it
// uses (capture by value) and engine and window must not live on that stack.
// A fixedStep above zero advances the game by that many seconds each frame, whatever time passed:
// a watched autopilot then plays the same at any frame rate.
int RunWindowLoop(Engine& engine, Window& window, const FrameCallback& perFrame = {},
                  double fixedStep = 0.0);
// The same in a window opened with default options; -1 when no window could be opened.
int RunWindowLoop(Engine& engine, const FrameCallback& perFrame = {});

// Writes the frame in the back buffer (call after the engine's Render step, before Present) as
// a PNG file through ScreenCapture; a relative path is taken from the working directory, as a
// command line gives it. False, logged, when it cannot be written.
bool WriteScreenshot(const std::filesystem::path& path);

// Ticks `frames` frames of 1/60 s in the window, then writes the last one as a PNG (through
// Texture2D::EncodeToPNG). perFrame runs after each tick, before the frame is shown. Opens a
// window with default options when none is given. False, logged, on any failure.
bool RenderFramesToPng(Engine& engine, int frames, const std::filesystem::path& path,
                       const FrameCallback& perFrame = {}, Window* window = nullptr);

}  // namespace engine
