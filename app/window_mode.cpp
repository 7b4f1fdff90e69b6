#include "app/window_mode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/autopilot.h"
#include "app/session.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"

#ifdef HL_HAS_FRONT
#include "platform/front/window.h"

namespace {

// One step of a pointer script: "<frame> press|move|release <x> <y>" with x and y as fractions
// of the screen (0,0 bottom-left), or "<frame> autopilot" to let the autopilot play from there.
struct ScriptStep {
  int frame = 0;
  std::string action;
  float x = 0.5f, y = 0.5f;
};

bool ReadScript(const std::filesystem::path& path, std::vector<ScriptStep>& steps) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "hangerline: cannot read the script %s\n", path.string().c_str());
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    ScriptStep step;
    if (!(words >> step.frame >> step.action)) {
      std::fprintf(stderr, "hangerline: %s line %d: expected \"FRAME ACTION [X Y]\"\n",
                   path.string().c_str(), number);
      return false;
    }
    if (step.action != "autopilot" && !(words >> step.x >> step.y)) {
      std::fprintf(stderr,
                   "hangerline: %s line %d: %s needs X and Y (fractions of the screen from its "
                   "bottom-left)\n",
                   path.string().c_str(), number, step.action.c_str());
      return false;
    }
    if (step.action != "press" && step.action != "move" && step.action != "release" &&
        step.action != "autopilot") {
      std::fprintf(stderr, "hangerline: %s line %d: unknown action \"%s\"\n", path.string().c_str(),
                   number, step.action.c_str());
      return false;
    }
    steps.push_back(step);
  }
  return true;
}

void Apply(const ScriptStep& step, bool& autopilot) {
  const engine::Vector2 at{step.x * static_cast<float>(engine::Screen::width()),
                           step.y * static_cast<float>(engine::Screen::height())};
  if (step.action == "press") engine::Scripted().Press(at);
  if (step.action == "move") engine::Scripted().MovePointer(at);
  if (step.action == "release") engine::Scripted().Release(at);
  if (step.action == "autopilot") autopilot = true;
}

std::unique_ptr<Session> StartSession(const Options& o) {
  SessionConfig config;
  config.dataFolder = o.dataDir;
  config.contentFolder = o.contentDir;
  config.seed = o.seed;
  auto session = std::make_unique<Session>(std::move(config));
  if (!session->ok()) {
    for (const auto& e : session->errors()) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "hangerline: the content is not valid; not starting\n");
    return nullptr;
  }
  return session;
}

}  // namespace

int RunWindow(const Options& o) {
  auto session = StartSession(o);
  if (!session) return 1;
  engine::Engine& engine = session->engine();
  engine::WindowOptions windowOptions;
  windowOptions.vsync = o.measureFrames == 0;
  windowOptions.visible = o.screenshot.empty();
  auto window = engine::Window::Open(windowOptions);
  if (!window) {
    std::fprintf(stderr,
                 "hangerline: no window could be opened (is there a display?); try "
                 "--headless --autoplay 3\n");
    return 1;
  }

  if (!o.screenshot.empty()) {
    std::vector<ScriptStep> script;
    if (!o.script.empty() && !ReadScript(o.script, script)) return 2;
    // The scripted pointer drives the game; the window's own input is not read.
    engine::Scripted();
    bool autopilotOn = o.autoplayLevels > 0;
    Autopilot pilot(o.policy == Policy::Random ? AutopilotPolicy::Random
                                               : AutopilotPolicy::Perfect);
    std::size_t next = 0;
    const bool ok = engine::RenderFramesToPng(
        engine, std::max(1, o.frames), o.screenshot,
        [&](int frame) {
          while (next < script.size() && script[next].frame <= frame)
            Apply(script[next++], autopilotOn);
          if (autopilotOn) pilot.Step();
          return true;
        },
        window.get());
    if (!ok) {
      std::fprintf(stderr, "hangerline: could not write %s\n", o.screenshot.string().c_str());
      return 1;
    }
    std::printf("wrote %s\n", o.screenshot.string().c_str());
    return 0;
  }

  if (o.measureFrames > 0) {
    // The autopilot plays so that the frames measured are frames of a level being played.
    engine::Scripted();
    Autopilot pilot(AutopilotPolicy::Perfect);
    std::vector<double> ms;
    auto last = std::chrono::steady_clock::now();
    engine::RunWindowLoop(engine, *window, [&](int frame) {
      const auto now = std::chrono::steady_clock::now();
      if (frame > 0) ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
      pilot.Step();
      return static_cast<int>(ms.size()) < o.measureFrames;
    });
    if (ms.empty()) return 1;
    std::sort(ms.begin(), ms.end());
    std::printf("frames measured: %zu, slowest %.2f ms\n", ms.size(), ms.back());
    std::printf("median frame ms: %.2f\n", ms[ms.size() / 2]);
    return 0;
  }

  if (o.autoplayLevels > 0) {
    // The autopilot plays in the window, for watching.
    engine::Scripted();
    Autopilot pilot(o.policy == Policy::Random ? AutopilotPolicy::Random
                                               : AutopilotPolicy::Perfect);
    engine::RunWindowLoop(engine, *window, [&](int) {
      pilot.Step();
      return pilot.reports().size() < static_cast<std::size_t>(o.autoplayLevels);
    });
    return 0;
  }
  engine::RunWindowLoop(engine, *window);
  return 0;
}

#else

int RunWindow(const Options&) {
  std::fprintf(stderr, "hangerline: this build has no window; use --headless --autoplay N\n");
  return 1;
}

#endif
