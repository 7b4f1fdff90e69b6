// Window creation, the engine attachment, the real-time loop and screenshot helpers.
#include "platform/front/window.h"

#include "platform/front/gl.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <span>
#include <thread>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/front/font.h"
#include "platform/front/front_renderer.h"
#include "platform/front/glfw_input.h"
#include "platform/front/glx_context.h"
#include "platform/front/gpu_warmup.h"
#include "platform/front/openal_output.h"
#include "platform/front/ui_renderer.h"
#include "platform/front/url_opener.h"
#include "platform/front/window_host.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/media/audio_system.h"
#include "platform/media/screen_capture.h"
#include "platform/media/sprite.h"
#include "platform/media/texture_2d.h"
#include "platform/ui/text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

bool g_glfwReady = false;

void OnGlfwError(int code, const char* description) {
  Log("Window: GLFW error " + std::to_string(code) + ": " + (description ? description : ""));
}

// GLFW stays initialised once a window opened: tearing it down unloads the GL driver, and a
// program that opens windows again (tests, a restart) would load it afresh each time, which the
// drivers do not clean up after. The process's end releases it.
bool InitGlfw() {
  if (g_glfwReady) return true;
  glfwSetErrorCallback(OnGlfwError);
  g_glfwReady = glfwInit() == GLFW_TRUE;
  return g_glfwReady;
}

// The ways GLFW makes the GL ES 3.0 context, best first. On X11 the display's own (GLX) context
// shows each frame of a software renderer through shared memory, where an EGL one sends the
// whole picture down the display socket (about 3 ms a frame at 720 x 1280); EGL stays the
// fallback for displays that offer no ES context through GLX. The desktop tries a GLX context
// of its own before these (GlxContext). A page has only the browser's.
#ifdef __EMSCRIPTEN__
constexpr int kContextApis[] = {GLFW_EGL_CONTEXT_API};
#else
constexpr int kContextApis[] = {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API};
#endif

// Calls perFrame after a frame's tick; a failure is logged and the loop goes on.
bool RunPerFrame(const FrameCallback& perFrame, int index) {
  if (!perFrame) return true;
  try {
    return perFrame(index);
  } catch (const std::exception& e) {
    Log(std::string("Window: the per-frame callback failed: ") + e.what());
    return true;
  }
}

#ifndef __EMSCRIPTEN__
// The game reads no typed text, so the display's input method needs no compose table; without
// this libX11 parses the locale's (thousands of lines) while GLFW starts, 10-15 ms of every
// start. A table the user chose is kept, and children (the browser a link opens) get the user's
// environment back: it is set before any thread of ours runs and removed once the window is up.
class NoComposeTable {
public:
  NoComposeTable()
      : set_(!g_glfwReady && !std::getenv(kName) && setenv(kName, "/dev/null", 0) == 0) {}
  ~NoComposeTable() {
    if (set_) unsetenv(kName);
  }
  NoComposeTable(const NoComposeTable&) = delete;
  NoComposeTable& operator=(const NoComposeTable&) = delete;

private:
  static constexpr const char* kName = "XCOMPOSEFILE";
  bool set_;
};

// Lets the GLX context be made (GlxContext::Prepare) once GLFW is done with the display; at the
// latest when it goes, so that the preparing thread is never left waiting.
class DisplayQuiet {
public:
  std::shared_future<void> future() { return quiet_.get_future().share(); }
  void Open() {
    if (open_) return;
    open_ = true;
    quiet_.set_value();
  }
  ~DisplayQuiet() { Open(); }

private:
  std::promise<void> quiet_;
  bool open_ = false;
};

// A window with no context of GLFW's; GlxContext draws into it.
GLFWwindow* CreateWindowWithoutContext(int width, int height, const std::string& title,
                                       bool visible) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
  return glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
}
#else
struct NoComposeTable {};
#endif

Window* WindowOf(GLFWwindow* w) {
  return static_cast<Window*>(glfwGetWindowUserPointer(w));
}

// Reads the window's back buffer for ScreenCapture, while the context lives.
class BackBufferSource final : public FrameSource {
public:
  BackBufferSource(GLFWwindow* window, std::weak_ptr<int> alive)
      : window_(window), alive_(std::move(alive)) {}
  int width() const override { return Size().first; }
  int height() const override { return Size().second; }
  bool ReadPixels(int x, int y, int w, int h, std::span<std::uint8_t> rgba) override {
    if (alive_.expired() || w <= 0 || h <= 0 ||
        rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
      return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return gl::CheckError("reading the back buffer");
  }

private:
  // The window's own record of its drawing buffer: GLFW's does not follow a browser page.
  std::pair<int, int> Size() const {
    if (alive_.expired()) return {0, 0};
    const Window* w = WindowOf(window_);
    return {w->framebufferWidth(), w->framebufferHeight()};
  }
  GLFWwindow* window_;
  std::weak_ptr<int> alive_;
};

// A GLFW cursor made from a picture registered under a resource path (a Texture2D or a Sprite),
// its hot spot at the top-left corner. Null when there is no such picture.
GLFWcursor* CursorFromPicture(const std::string& name) {
#ifdef __EMSCRIPTEN__
  (void)name;
  return nullptr;
#else
  const Texture2D* texture = Resources::Load<Texture2D>(name);
  RectInt rect;
  if (texture) {
    rect = {0, 0, texture->width(), texture->height()};
  } else if (const Sprite* sprite = Resources::Load<Sprite>(name); sprite && sprite->texture()) {
    texture = sprite->texture().get();
    rect = sprite->rect();
  }
  if (!texture || rect.width <= 0 || rect.height <= 0) return nullptr;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(rect.width) * rect.height * 4);
  for (int row = 0; row < rect.height; ++row) {
    for (int col = 0; col < rect.width; ++col) {
      // Cursor images run top row first; textures bottom row first.
      const Color32 c = texture->GetPixel32(rect.x + col, rect.y + rect.height - 1 - row);
      unsigned char* p = &pixels[(static_cast<std::size_t>(row) * rect.width + col) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  GLFWimage image{rect.width, rect.height, pixels.data()};
  return glfwCreateCursor(&image, 0, 0);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  return Open(options, {});
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, const StartWork& work) {
#ifdef __EMSCRIPTEN__
  // A page has no threads to spare: what would run beside the window runs when it is joined.
  constexpr auto kBeside = std::launch::deferred;
#else
  constexpr auto kBeside = std::launch::async;
#endif
  // Before the threads below start: they read the environment.
  std::optional<NoComposeTable> noComposeTable;
  noComposeTable.emplace();
#ifndef __EMSCRIPTEN__
  // Declared in this order so that the gate opens before the future waits for its thread.
  std::future<std::unique_ptr<GlxContext>> glxMade;
  DisplayQuiet displayQuiet;
  glxMade = GlxContext::Prepare(displayQuiet.future());
#endif
  std::unique_ptr<Window> w(new Window());
  w->input_ = std::make_shared<GlfwInput>();
  w->urlOpener_ = std::make_shared<DesktopUrlOpener>();
  w->swapInterval_ = options.vsync ? 1 : 0;
  // The sound device takes a while to open (its libraries load, it looks for a server); it
  // opens while the display and the GL driver are set up, and is joined when the engine joins.
  if (options.audio)
    w->audioOpening_ = std::async(kBeside, &OpenAlDevice::OpenQuietly, options.audioDevice);

  // The start-up work runs while the display and the GL context open, which is most of a start.
  // Hand-over: until it is joined below, this thread makes only GLFW and GL calls and the work
  // thread alone uses the engine, its scenes and resources (and this window's font, input and
  // sound device); after the join everything is this thread's again.
  std::promise<std::pair<int, int>> size;
  std::future<std::pair<int, int>> sizeKnown = size.get_future();
  bool sizeGiven = false;
  const auto giveSize = [&size, &sizeGiven](int width, int height) {
    if (sizeGiven) return;
    sizeGiven = true;
    size.set_value({width, height});
  };
  std::future<bool> started;
  if (work) {
    started = std::async(kBeside, [window = w.get(), &work, &sizeKnown] {
      window->font_ = LoadWindowFont();
      WindowStart start(*window, sizeKnown);
      return work(start);
    });
  }
  // Joins the work; false when it made no engine to attach to.
  bool made = true;
  const auto joinStart = [&started, &made] {
    if (started.valid()) made = started.get();
    return made;
  };

  const bool displayOpen = InitGlfw();
  int width = std::max(1, options.width), height = std::max(1, options.height);
  // A hidden window (screenshots) keeps the size asked for: nobody has to see it whole.
  if (displayOpen && options.fitToMonitor && options.visible) host::FitToDisplay(width, height);
#ifndef __EMSCRIPTEN__
  // A desktop window's framebuffer opens at the size asked; a page's follows its canvas, known
  // once the window is made (the work runs after that there anyway).
  giveSize(width, height);
#endif
  if (!displayOpen) {
    giveSize(width, height);
    joinStart();
    w->JoinAudio();
    Log("Window: no display could be opened; the window cannot be shown");
    return nullptr;
  }

  // Work that has failed already (content that does not load) needs no window.
  if (started.valid() && started.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
      !joinStart()) {
    w->JoinAudio();
    return nullptr;
  }

  // The engine may still be in the making on the work's thread: its title is not read then.
  const std::string title = !options.title.empty() ? options.title
                            : !work && Engine::Exists()
                                ? Engine::Current().config().identity.windowTitle
                                : std::string();
  GLFWwindow* handle = nullptr;
#ifndef __EMSCRIPTEN__
  handle = CreateWindowWithoutContext(width, height, title, options.visible);
  displayQuiet.Open();
  std::shared_ptr<GlxContext> glx = glxMade.get();
  if (handle && glx && glx->MakeCurrent(handle)) {
    w->glx_ = std::move(glx);
  } else if (handle) {
    glfwDestroyWindow(handle);
    handle = nullptr;
  }
#endif
  for (const int api : kContextApis) {
    if (handle) break;
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Only the last way's failure is worth a log line; the first may simply not be offered.
    const bool last = api == kContextApis[std::size(kContextApis) - 1];
    if (!last) glfwSetErrorCallback(nullptr);
    handle = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!last) glfwSetErrorCallback(OnGlfwError);
    if (handle) break;
  }
  if (handle) {
    const host::WindowMetrics m = host::ReadMetrics(handle);
    giveSize(std::max(1, m.framebufferWidth), std::max(1, m.framebufferHeight));
  } else {
    giveSize(width, height);
  }
  joinStart();
  w->JoinAudio();
  // The threads are joined: the environment is the user's again.
  noComposeTable.reset();
  if (!handle) {
    Log("Window: no OpenGL ES 3.0 context could be created; the window cannot be shown");
    return nullptr;
  }
  w->window_ = handle;
  if (!made) return nullptr;
  w->MakeCurrent();
  w->SetSwapInterval(w->swapInterval_);

  w->contextAlive_ = std::make_shared<int>(0);
  w->renderer_ = std::make_shared<FrontRenderer>(w->font_);
  glfwSetWindowUserPointer(handle, w.get());
  InstallCallbacks(handle);
  w->UpdateMetrics();
  if (w->attached_) {
    // The work joined the engine already and may have played frames: only the GL side is left,
    // and the scenes it loaded go up as a later load's would.
    w->AttachGl(*w->attached_);
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
      w->renderer_->WarmUp(SceneManager::GetSceneAt(i));
  } else if (Engine::Exists()) {
    w->Attach(Engine::Current());
  }
  return w;
}

void Window::JoinAudio() {
  if (!audioOpening_.valid()) return;
  audio_ = audioOpening_.get();
  if (audio_ && !audio_->valid()) OpenAlDevice::ReportMissing();
}

Window::~Window() {
  if (!window_) return;
  // The engine may run on headless: its hooks go back to their stand-ins.
  if (attached_ && Engine::Exists() && &Engine::Current() == attached_) {
    ScreenCapture::SetFrameSource(nullptr);
    Text::SetMeasureFunction({});
    attached_->urlHandler = nullptr;
    attached_->Get<RenderHook>().Attach({});
  }
  MakeCurrent();
  // GL objects go while the context they belong to is still current.
  renderer_.reset();
  contextAlive_.reset();
  glx_.reset();
  if (cursor_) glfwDestroyCursor(cursor_);
  glfwDestroyWindow(window_);
}

void Window::InstallCallbacks(GLFWwindow* w) {
  host::ListenToPointer(w, *WindowOf(w)->input_);
  glfwSetKeyCallback(w, [](GLFWwindow* win, int key, int, int action, int) {
    WindowOf(win)->input_->OnKey(key, action);
  });
  glfwSetWindowFocusCallback(w, [](GLFWwindow* win, int focused) {
    WindowOf(win)->input_->OnFocus(focused == GLFW_TRUE);
  });
  glfwSetFramebufferSizeCallback(
      w, [](GLFWwindow* win, int, int) { WindowOf(win)->metricsChanged_ = true; });
  glfwSetWindowSizeCallback(
      w, [](GLFWwindow* win, int, int) { WindowOf(win)->metricsChanged_ = true; });
  glfwSetWindowIconifyCallback(w, [](GLFWwindow* win, int iconified) {
    Window& self = *WindowOf(win);
    if (self.iconified_ == (iconified == GLFW_TRUE)) return;
    self.iconified_ = iconified == GLFW_TRUE;
    // Only the window's own hold is lifted on restore; a pause the game set stays.
    if (Engine::Exists()) {
      AudioSystem& audio = Engine::Current().Get<AudioSystem>();
      if (self.iconified_ && !audio.pause) {
        audio.pause = true;
        self.heldAudio_ = true;
      } else if (!self.iconified_ && self.heldAudio_) {
        audio.pause = false;
        self.heldAudio_ = false;
      }
    }
  });
}

void Window::Attach(Engine& engine) {
  AttachWithoutGl(engine);
  // The engine starts from what the window was opened with.
  Application::SetVSyncCount(swapInterval_);
  AttachGl(engine);
}

void Window::AttachWithoutGl(Engine& engine) {
  assert(&engine == &Engine::Current() && "attach the window to the current engine");
  attached_ = &engine;
  engine.Get<InputSystem>().SetBackend(std::make_unique<GlfwInputBackend>(input_));
  JoinAudio();
  if (audio_) engine.Get<AudioSystem>().SetOutput(std::make_unique<OpenAlOutput>(audio_));
  // Shared pictures are the only local files the game may show.
  urlOpener_->localFolder = engine.dataFolder() / "shares";
  std::weak_ptr<DesktopUrlOpener> opener = urlOpener_;
  engine.urlHandler = [opener](const std::string& url) {
    if (auto o = opener.lock()) o->Open(url);
  };
  heldAudio_ = false;
}

void Window::AttachGl(Engine& engine) {
  engine.Get<RenderHook>().Attach(renderer_);
  ScreenCapture::SetFrameSource(std::make_shared<BackBufferSource>(window_, contextAlive_));
  // Layout measures labels in the font the window draws them with.
  std::weak_ptr<FrontRenderer> renderer = renderer_;
  Text::SetMeasureFunction([renderer](const Text& text) {
    if (auto r = renderer.lock()) return r->MeasureText(text);
    return Vector2(0.0f);
  });
  cursorVisible_ = true;
  cursorPicture_.clear();
  UpdateMetrics();
}

void WindowStart::Join(Engine& engine) {
  const auto [width, height] = size_.get();
  window_.input_->SetWindowMetrics(width, height, width, height);
  window_.AttachWithoutGl(engine);
  Screen::SetSize(width, height);
  Application::SetVSyncCount(window_.swapInterval_);
  // Labels are measured in the font the window will draw them with, before its renderer exists.
  std::weak_ptr<Font> font = window_.font_;
  Text::SetMeasureFunction([font](const Text& text) {
    if (auto f = font.lock()) return MeasureLabel(*f, text);
    return Vector2(0.0f);
  });
}

void WindowStart::TickUntilLoaded(Engine& engine, const FrameCallback& perFrame, double step) {
  // A game that keeps asking for loads still gets its window after a few frames.
  constexpr int kMostFrames = 4;
  Window& w = window_;
  do {
    engine.Tick(step);
    if (!RunPerFrame(perFrame, w.startFrames_++)) {
      w.startStopped_ = true;
      break;
    }
  } while (engine.loadPending() && w.startFrames_ < kMostFrames && !engine.quitRequested());
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    GpuWarmup::PaintAhead(SceneManager::GetSceneAt(i));
}

bool Window::ShowStartFrame() {
  // As the engine's Render step would have drawn it.
  renderer_->Render(Screen::width(), Screen::height());
  // What the scenes can show but this frame did not draw goes up too, before it is shown.
  renderer_->FinishWarmUp();
  Present();
  startFrames_ = 0;
  return !startStopped_;
}

void Window::ApplyFramePacing() {
  const int interval = Application::vSyncCount();
  const int target = Application::targetFrameRate();
  if (interval == swapInterval_ && target == pacedFrameRate_) return;
  swapInterval_ = interval;
  pacedFrameRate_ = target;
#ifdef __EMSCRIPTEN__
  host::PaceFrames(interval, target);
#else
  // The loop waits out a target frame rate itself.
  SetSwapInterval(interval);
#endif
}

void Window::MakeCurrent() {
#ifndef __EMSCRIPTEN__
  if (glx_) {
    glx_->MakeCurrent(window_);
    return;
  }
#endif
  glfwMakeContextCurrent(window_);
}

void Window::SetSwapInterval(int interval) {
#ifndef __EMSCRIPTEN__
  if (glx_) {
    glx_->SetSwapInterval(interval);
    return;
  }
#endif
  glfwSwapInterval(interval);
}

void Window::UpdateMetrics() {
  const host::WindowMetrics m = host::ReadMetrics(window_);
  const int fw = m.framebufferWidth, fh = m.framebufferHeight;
  input_->SetWindowMetrics(m.windowWidth, m.windowHeight, fw, fh);
  if (fw <= 0 || fh <= 0) return;  // minimised: the game keeps its last screen size
  framebufferWidth_ = fw;
  framebufferHeight_ = fh;
  if (Engine::Exists() && (Screen::width() != fw || Screen::height() != fh))
    Screen::SetSize(fw, fh);
}

bool Window::shouldClose() const {
  return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

void Window::RequestClose() {
  glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void Window::PollEvents() {
  glfwPollEvents();
  // Sizes are asked of the display only after it reported a change: each question is a round
  // trip to the display server, which may still be busy taking the last frame.
  if (host::DisplayChangedOutsideGlfw() || metricsChanged_) {
    metricsChanged_ = false;
    UpdateMetrics();
  }
}

void Window::ApplyCursor() {
  if (!Engine::Exists()) return;
  const InputSystem& input = Engine::Current().Get<InputSystem>();
  if (input.cursorVisible != cursorVisible_) {
    cursorVisible_ = input.cursorVisible;
    glfwSetInputMode(window_, GLFW_CURSOR,
                     cursorVisible_ ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
  }
  if (input.cursorPicture != cursorPicture_) {
    cursorPicture_ = input.cursorPicture;
    GLFWcursor* next = cursorPicture_.empty() ? nullptr : CursorFromPicture(cursorPicture_);
    if (!cursorPicture_.empty() && !next)
      Log("Window: no picture '" + cursorPicture_ + "' for the pointer; the arrow stays");
    glfwSetCursor(window_, next);
    if (cursor_) glfwDestroyCursor(cursor_);
    cursor_ = next;
  }
}

void Window::Present() {
#ifndef __EMSCRIPTEN__
  if (glx_)
    glx_->Swap();
  else
#endif
    glfwSwapBuffers(window_);
  if (onPresented) onPresented();
}

int Window::framebufferWidth() const {
  return framebufferWidth_;
}
int Window::framebufferHeight() const {
  return framebufferHeight_;
}

// ---- loops ----------------------------------------------------------------------------------

namespace {

// One frame of the loop; false when the loop should end.
bool Frame(Engine& engine, Window& window, const FrameCallback& perFrame, int index,
           double seconds) {
  window.PollEvents();
  engine.Tick(seconds);
  window.ApplyCursor();
  window.ApplyFramePacing();
  const bool goOn = RunPerFrame(perFrame, index);
  window.Present();
  host::FramePresented(index);
  return goOn && !window.shouldClose() && !engine.quitRequested();
}

#ifdef __EMSCRIPTEN__
struct BrowserLoop {
  Engine* engine = nullptr;
  Window* window = nullptr;
  FrameCallback perFrame;
  double fixedStep = 0.0;
  int frames = 0;
  double last = 0;
};
void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  const double now = glfwGetTime();
  const double dt = loop->fixedStep > 0 ? loop->fixedStep
                    : loop->frames == 0 ? 1.0 / 60.0
                                        : now - loop->last;
  loop->last = now;
  if (!Frame(*loop->engine, *loop->window, loop->perFrame, loop->frames++, dt))
    emscripten_cancel_main_loop();
}
#endif

}  // namespace

int RunWindowLoop(Engine& engine, Window& window, const FrameCallback& perFrame, double fixedStep) {
  // Frames the start-up work played are shown first, as one frame; the loop goes on after them.
  const int started = window.startFrames();
  double last = glfwGetTime();
  if (started > 0) {
    window.ApplyCursor();
    window.ApplyFramePacing();
    const bool goOn = window.ShowStartFrame();
    host::FramePresented(0);
    if (!goOn) return started;
  }
#ifdef __EMSCRIPTEN__
  // The browser owns the loop; this call does not return while the page runs.
  static BrowserLoop loop;
  loop = {&engine, &window, perFrame, fixedStep, started, last};
  emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 1);
  return loop.frames;
#else
  int frames = started;
  while (!window.shouldClose() && !engine.quitRequested()) {
    const double now = glfwGetTime();
    // The first frame has no previous one to measure from; give it one ordinary frame.
    const double dt = fixedStep > 0 ? fixedStep : frames == 0 ? 1.0 / 60.0 : now - last;
    last = now;
    if (!Frame(engine, window, perFrame, frames++, dt)) break;
    // Without vertical sync a target frame rate is kept by waiting out the rest of the frame.
    const int target = Application::targetFrameRate();
    if (Application::vSyncCount() == 0 && target > 0) {
      const double wait = last + 1.0 / target - glfwGetTime();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
  }
  return frames;
#endif
}

int RunWindowLoop(Engine& engine, const FrameCallback& perFrame) {
  auto window = Window::Open();
  if (!window) return -1;
  return RunWindowLoop(engine, *window, perFrame);
}

bool WriteScreenshot(const std::filesystem::path& path) {
  if (!Engine::Exists()) return false;
  std::error_code ec;
  const std::filesystem::path target =
      path.is_absolute() ? path : std::filesystem::absolute(path, ec);
  return ScreenCapture::CaptureScreenshot(ec ? path : target);
}

bool RenderFramesToPng(Engine& engine, int frames, const std::filesystem::path& path,
                       const FrameCallback& perFrame, Window* window) {
  std::unique_ptr<Window> owned;
  if (!window) {
    owned = Window::Open();
    if (!owned) return false;
    window = owned.get();
  }
  frames = std::max(1, frames);
  for (int i = 0; i < frames; ++i) {
    window->PollEvents();
    engine.Tick(1.0 / 60.0);
    window->ApplyCursor();
    if (perFrame) {
      try {
        if (!perFrame(i)) frames = i + 1;  // stop here and keep this frame
      } catch (const std::exception& e) {
        Log(std::string("Window: the per-frame callback failed: ") + e.what());
      }
    }
    if (i == frames - 1) break;  // the last frame is read before it is shown
    window->Present();
  }
  const bool written = WriteScreenshot(path);
  window->Present();
  if (!written) Log("Screenshot: could not write " + path.string());
  return written;
}

}  // namespace engine
