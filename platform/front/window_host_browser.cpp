// The browser side of the window host. The canvas is laid out by the page (filling a portrait
// window, letterboxed on a landscape one); its drawing buffer follows that size times the device
// pixel ratio. The pointer comes from pointer events: the mouse, or the first finger of a touch
// (isPrimary), captured so that a drag leaving the canvas still ends. Emscripten's GLFW reports
// touches without positions, so its mouse callbacks stay unused here.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/front/glfw_input.h"
#include "platform/front/window_host.h"

namespace {

enum PointerEventKind { kPointerDown = 0, kPointerMove = 1, kPointerUp = 2 };

}  // namespace

// Called by the page's listeners below with canvas-relative CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void hl_page_pointer(engine::GlfwInput* input, int kind, double x,
                                                     double y) {
  input->OnCursorPos(x, y);
  if (kind == kPointerDown) input->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  if (kind == kPointerUp) input->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
}

extern "C" EMSCRIPTEN_KEEPALIVE void hl_page_focus_lost(engine::GlfwInput* input) {
  input->OnFocus(false);
}

// clang-format off
EM_JS(void, hl_page_listen, (engine::GlfwInput* input), {
  const canvas = Module['canvas'];
  const at = (e) => {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  };
  const send = (kind, e) => { const p = at(e); _hl_page_pointer(input, kind, p[0], p[1]); };
  canvas.addEventListener('pointerdown', (e) => {
    if (!e.isPrimary || e.button !== 0) return;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
    send(0, e);
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => { if (e.isPrimary) send(1, e); });
  const up = (e) => {
    if (!e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
    send(2, e);
  };
  canvas.addEventListener('pointerup', up);
  canvas.addEventListener('pointercancel', up);
  // Touches would otherwise scroll or zoom the page, and a held press would never end.
  canvas.addEventListener('touchstart', (e) => e.preventDefault(), {passive: false});
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('blur', () => _hl_page_focus_lost(input));
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') _hl_page_focus_lost(input);
  });
  const changed = () => { Module['hlDisplayChanged'] = true; };
  window.addEventListener('resize', changed);
  // A pixel ratio change (zoom, another monitor) fires no resize of its own everywhere.
  const watchRatio = () => {
    matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
        .addEventListener('change', () => { changed(); watchRatio(); }, {once: true});
  };
  watchRatio();
  if (typeof ResizeObserver !== 'undefined') new ResizeObserver(changed).observe(canvas);
  Module['hlDisplayChanged'] = true;
});

EM_JS(void, hl_page_fit, (int* sizes), {
  const canvas = Module['canvas'];
  const r = canvas.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(r.width * ratio));
  const h = Math.max(1, Math.round(r.height * ratio));
  if (canvas.width !== w) canvas.width = w;
  if (canvas.height !== h) canvas.height = h;
  HEAP32[(sizes >> 2) + 0] = Math.max(1, Math.round(r.width));
  HEAP32[(sizes >> 2) + 1] = Math.max(1, Math.round(r.height));
  HEAP32[(sizes >> 2) + 2] = w;
  HEAP32[(sizes >> 2) + 3] = h;
});

EM_JS(int, hl_page_take_display_change, (), {
  const changed = Module['hlDisplayChanged'] === true;
  Module['hlDisplayChanged'] = false;
  return changed ? 1 : 0;
});

EM_JS(void, hl_page_first_frame, (), {
  if (typeof Module['onFirstFrame'] === 'function') Module['onFirstFrame']();
});
// clang-format on

namespace engine::host {

void FitToDisplay(int&, int&) {}

void ListenToPointer(GLFWwindow*, GlfwInput& input) {
  hl_page_listen(&input);
}

WindowMetrics ReadMetrics(GLFWwindow*) {
  int sizes[4] = {0, 0, 0, 0};
  hl_page_fit(sizes);
  return {sizes[0], sizes[1], sizes[2], sizes[3]};
}

void PaceFrames(int interval, int targetFrameRate) {
  if (interval <= 0 && targetFrameRate > 0)
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, std::max(1, 1000 / targetFrameRate));
  else
    emscripten_set_main_loop_timing(EM_TIMING_RAF, std::max(1, interval));
}

bool DisplayChangedOutsideGlfw() {
  return hl_page_take_display_change() != 0;
}

void FramePresented(int frameIndex) {
  if (frameIndex == 0) hl_page_first_frame();
}

}  // namespace engine::host
#endif
