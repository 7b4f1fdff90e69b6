// What differs between the desktop and the browser around the one GLFW window: how big it may
// open, where the pointer comes from, how its sizes are read and what follows a shown frame. One
// source per platform implements it (window_host_desktop.cpp, window_host_browser.cpp).
#pragma once

struct GLFWwindow;

namespace engine {

class GlfwInput;

namespace host {

// Window size in screen coordinates (CSS pixels in a page) and the drawing buffer in pixels.
struct WindowMetrics {
  int windowWidth = 0, windowHeight = 0;
  int framebufferWidth = 0, framebufferHeight = 0;
};

// Shrinks a visible window's size, keeping its shape, to fit the display; the page needs none.
void FitToDisplay(int& width, int& height);

// Routes the primary pointer to input: GLFW's mouse on the desktop, the page's mouse and touch
// pointer events (the first finger only) in a browser, where losing focus also releases it.
void ListenToPointer(GLFWwindow* window, GlfwInput& input);

// The sizes as they are now. In a browser this also sizes the canvas's drawing buffer to its
// laid-out size times the device pixel ratio.
WindowMetrics ReadMetrics(GLFWwindow* window);

// Whether the display changed in a way no GLFW callback reports (the page's size or pixel ratio).
bool DisplayChangedOutsideGlfw();

// The page's frame pacing: a frame every `interval` display refreshes, or without vertical sync
// (0) on a timer at targetFrameRate, never in a busy loop. (The desktop window sets its
// context's swap interval and waits out targetFrameRate in its loop.)
void PaceFrames(int interval, int targetFrameRate);

// Called after each shown frame; the page takes down its loading line after the first.
void FramePresented(int frameIndex);

}  // namespace host
}  // namespace engine
