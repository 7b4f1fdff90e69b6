// The desktop side of the window host: GLFW's monitor, mouse and sizes.
#ifndef __EMSCRIPTEN__
#include "platform/front/window_host.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "platform/front/glfw_input.h"
#include "platform/front/window.h"

namespace engine::host {

void FitToDisplay(int& width, int& height) {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  if (!monitor) return;
  int mx = 0, my = 0, mw = 0, mh = 0;
  glfwGetMonitorWorkarea(monitor, &mx, &my, &mw, &mh);
  // The work area already leaves out the panels; leave room for a title bar too.
  constexpr int kTitleBar = 48;
  const double room =
      std::min(static_cast<double>(mw) / width, static_cast<double>(mh - kTitleBar) / height);
  if (mw > 0 && mh > 0 && room < 1.0) {
    width = std::max(1, static_cast<int>(std::lround(width * room)));
    height = std::max(1, static_cast<int>(std::lround(height * room)));
  }
}

void ListenToPointer(GLFWwindow* window, GlfwInput&) {
  // The window's user pointer is the Window; its input lives as long as it does.
  glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
    static_cast<Window*>(glfwGetWindowUserPointer(w))->input().OnCursorPos(x, y);
  });
  glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
    static_cast<Window*>(glfwGetWindowUserPointer(w))->input().OnMouseButton(button, action);
  });
}

WindowMetrics ReadMetrics(GLFWwindow* window) {
  WindowMetrics m;
  glfwGetWindowSize(window, &m.windowWidth, &m.windowHeight);
  glfwGetFramebufferSize(window, &m.framebufferWidth, &m.framebufferHeight);
  return m;
}

bool DisplayChangedOutsideGlfw() {
  return false;
}

void FramePresented(int) {}

}  // namespace engine::host
#endif
