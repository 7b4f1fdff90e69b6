// Frame orchestration: the world from the main camera, then what lies on top of it.
#include "platform/front/front_renderer.h"

#include <chrono>
#include <exception>
#include <string>

#include "platform/core/frame_work.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/front/font.h"
#include "platform/front/gpu_cache.h"
#include "platform/front/gpu_warmup.h"
#include "platform/front/quad_batch.h"
#include "platform/front/render_programs.h"
#include "platform/front/ui_renderer.h"
#include "platform/input/screen.h"
#include "platform/scene/camera.h"

#ifndef HL_FONT_PATH
// Applies only when the build defines no HL_FONT_PATH of its own. A path that cannot be read does
// not stop the renderer: Font logs it and its layouts come out empty.
#define HL_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

std::shared_ptr<Font> LoadWindowFont() {
  return std::make_shared<Font>(HL_FONT_PATH);
}

// Members are built from top to bottom and destroyed in reverse, so programs, cache, font and
// quads must stay above scene, ui and warmup, whose constructors take them.
struct FrontRenderer::Parts {
  // A null font is replaced here because the members below dereference it while they are being
  // built.
  explicit Parts(std::shared_ptr<Font> f) : font(f ? std::move(f) : LoadWindowFont()) {}
  RenderPrograms programs;
  GpuCache cache;
  std::shared_ptr<Font> font;
  QuadBatch quads;
  SceneRenderer scene{programs, cache, *font, quads};
  UiRenderer ui{programs, cache, *font, quads};
  GpuWarmup warmup{cache};
};

namespace {
// What the warm-up may spend of a frame; a loading frame draws little else.
constexpr double kWarmupBudgetMs = 2.0;
}  // namespace

FrontRenderer::FrontRenderer(std::shared_ptr<Font> font)
    : parts_(std::make_unique<Parts>(std::move(font))) {
  gl::CheckError("renderer set-up");
}

FrontRenderer::~FrontRenderer() = default;

bool FrontRenderer::valid() const {
  return parts_->programs.valid();
}

int FrontRenderer::cachedMeshes() const {
  return parts_->cache.meshCount();
}

std::uint64_t FrontRenderer::meshUploads() const {
  return parts_->cache.meshUploads();
}

Vector2 FrontRenderer::MeasureText(const Text& text) {
  return parts_->ui.Measure(text);
}

void FrontRenderer::Render(int width, int height) {
  stats_ = {};
  // The time the draw calls take, kept for the frame report whichever way the frame ends.
  struct AddDrawTime {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~AddDrawTime() {
      FrameWork::tally().drawMs +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
    }
  } addDrawTime;
  try {
    Parts& p = *parts_;
    // Must come before the scene and UI draws, which lay out text: emptying a full atlas between
    // them would spoil the glyph positions already handed out.
    p.font->BeginFrame();
    // With no usable programs the frame is just cleared to black. The early return also skips the
    // warm-up and the frame count, so queued uploads stay queued.
    if (!p.programs.valid()) {
      glViewport(0, 0, width, height);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    }
    // The scene goes first so that the UI lands on top of it; both are handed the same stats_,
    // reset at the start of this call.
    p.scene.Render(Camera::main(), width, height, stats_);
    p.ui.Render(width, height, stats_);
    // The frame that loaded a scene is heavy already; the warm-up starts with the next one.
    if (warmupWaits_)
      warmupWaits_ = false;
    else if (!p.warmup.idle())
      p.warmup.Step(kWarmupBudgetMs);
    // The count is raised before the test, so the first sweep falls on the 60th frame that gets
    // this far, not on the first one.
    if (++frames_ % 60 == 0) p.cache.Sweep();
    gl::CheckError("frame");
  } catch (const std::exception& e) {
    Log(std::string("Renderer: frame failed: ") + e.what());
  }
}

void FrontRenderer::WarmUp(const Scene& scene) {
  parts_->warmup.Add(scene);
  warmupWaits_ = true;
}

// Blocks until the queue is empty, in steps of up to 1000 ms each instead of the 2 ms a frame
// allows. Nothing is left to put off afterwards, so the wait flag is cleared too.
void FrontRenderer::FinishWarmUp() {
  while (!parts_->warmup.idle()) parts_->warmup.Step(1000.0);
  warmupWaits_ = false;
}

void RenderHook::Attach(std::weak_ptr<FrontRenderer> renderer) {
  renderer_ = std::move(renderer);
  Event<Scene&, LoadSceneMode>& loaded = SceneManager::sceneLoaded();
  // Token 0 stands for no subscription. Dropping the old one first keeps a second Attach from
  // warming up each scene twice, and attaching an expired renderer simply unsubscribes.
  if (loadedToken_) loaded.Remove(loadedToken_);
  loadedToken_ = 0;
  if (renderer_.expired()) return;
  loadedToken_ = loaded.Add([this](Scene& scene, LoadSceneMode) {
    if (auto r = renderer_.lock()) r->WarmUp(scene);
  });
}

void RenderHook::Render() {
  // The locked pointer keeps the renderer alive for the whole call; once the window has let it go,
  // this does nothing.
  if (auto renderer = renderer_.lock()) renderer->Render(Screen::width(), Screen::height());
}

}  // namespace engine
