// A GLX context for a GLFW window made without one: one display connection of ours for the
// process, the driver loaded on a thread while GLFW starts, one config chosen by the server's
// own matching instead of reading all of them.
#ifndef __EMSCRIPTEN__
#include "platform/front/glx_context.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>
#include <mutex>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

// GLFW's native accessors; its own header for them also wants headers of X extensions that
// the window does not use.
extern "C" {
Display* glfwGetX11Display(void);
::Window glfwGetX11Window(GLFWwindow* window);
}

namespace engine {
namespace {

std::atomic<int> g_xErrors{0};

int CountXError(Display*, XErrorEvent*) {
  g_xErrors.fetch_add(1);
  return 0;
}

// Turns the X errors of a few requests into a failure to report instead of the end of the
// process (Xlib's default). The handler is process-wide: hold a trap only while no other
// thread makes X calls (GLFW sets its own handler around its calls).
class XErrorTrap {
public:
  explicit XErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    g_xErrors = 0;
    previous_ = XSetErrorHandler(CountXError);
  }
  ~XErrorTrap() { XSetErrorHandler(previous_); }
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
  // Waits for the server's answer to what was sent under the trap.
  bool failed() {
    XSync(display_, False);
    return g_xErrors.load() != 0;
  }

private:
  Display* display_;
  XErrorHandler previous_ = nullptr;
};

bool HasExtension(const char* list, const char* name) {
  const std::size_t length = std::strlen(name);
  for (const char* at = list; at && (at = std::strstr(at, name)) != nullptr; at += length) {
    const bool starts = at == list || at[-1] == ' ';
    if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

// The display connection and config every window's context is made with. Kept for the
// process, as GLFW keeps its own: closing it unloads the driver, which does not clean up after
// itself when loaded again.
struct GlxScreen {
  Display* display = nullptr;
  GLXFBConfig config = nullptr;
  PFNGLXCREATECONTEXTATTRIBSARBPROC createContext = nullptr;
  PFNGLXSWAPINTERVALEXTPROC swapIntervalExt = nullptr;
  PFNGLXSWAPINTERVALMESAPROC swapIntervalMesa = nullptr;
};

// The config of a window of the default visual (GLFW makes those when it makes no context):
// 8-bit RGBA, 24-bit depth, 8-bit stencil, double-buffered, no multisampling.
GLXFBConfig ChooseConfig(Display* display, int screen) {
  // clang-format off
  const int wanted[] = {GLX_X_RENDERABLE, True,
                        GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                        GLX_RENDER_TYPE, GLX_RGBA_BIT,
                        GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
                        GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8,
                        GLX_DOUBLEBUFFER, True,
                        None};
  // clang-format on
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display, screen, wanted, &count);
  if (!configs) return nullptr;
  const VisualID visual = XVisualIDFromVisual(DefaultVisual(display, screen));
  GLXFBConfig chosen = nullptr;
  // Best first, as the server sorts them.
  for (int i = 0; i < count && !chosen; ++i) {
    int id = 0, samples = 0;
    glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id);
    glXGetFBConfigAttrib(display, configs[i], GLX_SAMPLES, &samples);
    if (static_cast<VisualID>(id) == visual && samples == 0) chosen = configs[i];
  }
  XFree(configs);
  return chosen;
}

GlxScreen OpenScreen() {
  GlxScreen s;
  s.display = XOpenDisplay(nullptr);
  if (!s.display) return s;
  const int screen = DefaultScreen(s.display);
  // The first GLX question loads the driver: most of the wait.
  const char* extensions = glXQueryExtensionsString(s.display, screen);
  // ES 3.0 needs the general ES profile; the ES 2 one allows only 2.0.
  if (!HasExtension(extensions, "GLX_ARB_create_context") ||
      !HasExtension(extensions, "GLX_EXT_create_context_es_profile"))
    return s;
  s.createContext = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
  if (HasExtension(extensions, "GLX_EXT_swap_control"))
    s.swapIntervalExt = reinterpret_cast<PFNGLXSWAPINTERVALEXTPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
  if (HasExtension(extensions, "GLX_MESA_swap_control"))
    s.swapIntervalMesa = reinterpret_cast<PFNGLXSWAPINTERVALMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
  s.config = ChooseConfig(s.display, screen);
  return s;
}

const GlxScreen& TheScreen() {
  static std::once_flag opened;
  static GlxScreen screen;
  std::call_once(opened, [] { screen = OpenScreen(); });
  return screen;
}

}  // namespace

struct GlxContext::Parts {
  const GlxScreen* screen = nullptr;
  GLXContext context = nullptr;
  ::Window window = 0;
};

std::future<std::unique_ptr<GlxContext>> GlxContext::Prepare(std::shared_future<void> quiet) {
  return std::async(std::launch::async, [quiet]() -> std::unique_ptr<GlxContext> {
    const GlxScreen& screen = TheScreen();
    quiet.wait();
    if (!screen.display || !screen.config || !screen.createContext) return nullptr;
    // clang-format off
    const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 0,
                              GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_ES2_PROFILE_BIT_EXT,
                              None};
    // clang-format on
    auto parts = std::make_unique<Parts>();
    parts->screen = &screen;
    XErrorTrap trap(screen.display);
    parts->context = screen.createContext(screen.display, screen.config, nullptr, True, attributes);
    if (trap.failed() && parts->context) glXDestroyContext(screen.display, parts->context);
    if (trap.failed() || !parts->context) return nullptr;
    return std::unique_ptr<GlxContext>(new GlxContext(std::move(parts)));
  });
}

GlxContext::GlxContext(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

GlxContext::~GlxContext() {
  Display* display = parts_->screen->display;
  if (glXGetCurrentContext() == parts_->context) glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, parts_->context);
  XSync(display, False);
}

bool GlxContext::MakeCurrent(GLFWwindow* window) {
  // The window was made over GLFW's connection: the server must have it before ours names it.
  XSync(glfwGetX11Display(), False);
  Display* display = parts_->screen->display;
  XErrorTrap trap(display);
  const ::Window id = glfwGetX11Window(window);
  const bool made = glXMakeCurrent(display, id, parts_->context) == True;
  if (trap.failed() || !made) return false;
  parts_->window = id;
  return true;
}

void GlxContext::Swap() {
  if (parts_->window) glXSwapBuffers(parts_->screen->display, parts_->window);
}

void GlxContext::SetSwapInterval(int interval) {
  const GlxScreen& s = *parts_->screen;
  if (s.swapIntervalExt && parts_->window)
    s.swapIntervalExt(s.display, parts_->window, interval);
  else if (s.swapIntervalMesa)
    s.swapIntervalMesa(static_cast<unsigned>(interval));
}

}  // namespace engine
#endif
