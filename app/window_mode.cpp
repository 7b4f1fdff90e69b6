#include "app/window_mode.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/autopilot.h"
#include "app/game_identity.h"
#include "app/session.h"
#include "platform/core/core.h"
#include "platform/core/frame_work.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/services/purchasing.h"

#ifdef HL_HAS_FRONT
#include "platform/front/window.h"

namespace {

// One step of a script: "<frame> press|move|release <x> <y>" with x and y as fractions of the
// screen (0,0 bottom-left); "<frame> autopilot" to let the autopilot play from there;
// "<frame> purchases approve|cancel|fail [REASON] [FRAMES]" to have the purchasing service answer
// by itself instead of asking in its dialog; "<frame> store-init ok|fail [REASON] [FRAMES]" for
// how its initialisation is answered.
struct ScriptStep {
  int frame = 0;
  std::string action;
  float x = 0.5f, y = 0.5f;
  engine::PurchasingService::PurchaseAnswer purchase;
  engine::PurchasingService::InitializationAnswer initialization;
};

bool IsPointerAction(const std::string& a) {
  return a == "press" || a == "move" || a == "release";
}

// The optional "[REASON] [FRAMES]" tail of the service's answers; false with error set when a
// word is neither.
template <class Reason>
bool ReadAnswerTail(std::istringstream& words, Reason& reason, int& frames,
                    std::optional<Reason> (*named)(std::string_view), std::string& error) {
  std::string word;
  while (words >> word) {
    if (auto r = named(word)) {
      reason = *r;
    } else if (!word.empty() && std::all_of(word.begin(), word.end(), ::isdigit)) {
      frames = std::stoi(word);
    } else {
      error = "\"" + word + "\" is neither a failure reason nor a number of frames";
      return false;
    }
  }
  return true;
}

bool ReadStep(std::istringstream& words, ScriptStep& step, std::string& error) {
  using Decision = engine::PurchasingService::Decision;
  if (IsPointerAction(step.action)) {
    if (words >> step.x >> step.y) return true;
    error = step.action + " needs X and Y (fractions of the screen from its bottom-left)";
    return false;
  }
  if (step.action == "autopilot") return true;
  std::string how;
  words >> how;
  if (step.action == "purchases") {
    if (how == "approve")
      step.purchase.decision = Decision::Approve;
    else if (how == "cancel")
      step.purchase.decision = Decision::Cancel;
    else if (how == "fail")
      step.purchase.decision = Decision::Fail;
    else {
      error = "purchases takes approve, cancel or fail";
      return false;
    }
    return ReadAnswerTail(words, step.purchase.reason, step.purchase.frames,
                          &engine::PurchaseFailureReasonNamed, error);
  }
  if (step.action == "store-init") {
    if (how != "ok" && how != "fail") {
      error = "store-init takes ok or fail";
      return false;
    }
    step.initialization.succeed = how == "ok";
    return ReadAnswerTail(words, step.initialization.reason, step.initialization.frames,
                          &engine::InitializationFailureReasonNamed, error);
  }
  error = "unknown action \"" + step.action + "\"";
  return false;
}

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
    std::string error;
    if (!(words >> step.frame >> step.action))
      error = "expected \"FRAME ACTION ...\"";
    else
      ReadStep(words, step, error);
    if (!error.empty()) {
      std::fprintf(stderr, "hangerline: %s line %d: %s\n", path.string().c_str(), number,
                   error.c_str());
      return false;
    }
    steps.push_back(step);
  }
  return true;
}

void Apply(const ScriptStep& step, bool& autopilot) {
  const engine::Vector2 at{step.x * static_cast<float>(engine::Screen::width()),
                           step.y * static_cast<float>(engine::Screen::height())};
  engine::PurchasingService& purchasing = engine::PurchasingService::Current();
  if (step.action == "press") engine::Scripted().Press(at);
  if (step.action == "move") engine::Scripted().MovePointer(at);
  if (step.action == "release") engine::Scripted().Release(at);
  if (step.action == "autopilot") autopilot = true;
  if (step.action == "purchases") {
    purchasing.purchase = step.purchase;
    purchasing.confirmWithPlayer = false;
  }
  if (step.action == "store-init") purchasing.initialization = step.initialization;
}

struct FrameTime {
  double ms = 0.0;
  int index = 0;  // the first frame, the start-up one, is 0 and not among these
  engine::FrameWork work;
};

// Milliseconds since the process started, from the kernel's start time, so that loading the
// program counts too; from the first call where that is not known.
double MsSinceProcessStart() {
  static const auto firstCall = std::chrono::steady_clock::now();
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  timespec boot{};
  if (close != std::string::npos && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 22 of the line is the start time; the text after ')' begins at field 3.
    for (int i = 3; i < 22 && fields >> field;) ++i;
    unsigned long long startTicks = 0;
    if (fields >> startTicks) {
      const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
      const double nowMs = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6;
      const double startMs = static_cast<double>(startTicks) / ticksPerSecond * 1e3;
      if (ticksPerSecond > 0 && nowMs >= startMs) return nowMs - startMs;
    }
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstCall)
      .count();
}

void PrintFrameTimes(std::vector<FrameTime> frames, double firstFrameMs, std::size_t levels) {
  constexpr double kFrameBudgetMs = 1000.0 / 60.0;
  const auto slowest = *std::max_element(frames.begin(), frames.end(),
                                         [](const auto& a, const auto& b) { return a.ms < b.ms; });
  const auto over = std::count_if(frames.begin(), frames.end(),
                                  [](const FrameTime& f) { return f.ms > kFrameBudgetMs; });
  std::vector<double> ms;
  ms.reserve(frames.size());
  for (const FrameTime& f : frames) ms.push_back(f.ms);
  std::sort(ms.begin(), ms.end());
  const std::size_t p99 = std::min(ms.size() - 1, (ms.size() * 99 + 99) / 100 - 1);
  std::printf("frames measured: %zu (levels finished: %zu)\n", ms.size(), levels);
  std::printf("first frame ms: %.1f\n", firstFrameMs);
  std::printf("99th percentile frame ms: %.2f\n", ms[p99]);
  std::printf("slowest frame ms: %.2f (frame %d: %s)\n", slowest.ms, slowest.index,
              slowest.work.Describe(slowest.ms).c_str());
  std::printf("frames over %.1f ms: %td\n", kFrameBudgetMs, over);
  // The next slowest too, as a hitch seldom comes alone.
  std::sort(frames.begin(), frames.end(),
            [](const FrameTime& a, const FrameTime& b) { return a.ms > b.ms; });
  std::printf("slowest five:");
  for (std::size_t i = 0; i < std::min<std::size_t>(5, frames.size()); ++i)
    std::printf("%s %.1f ms (frame %d: %s)", i ? ";" : "", frames[i].ms, frames[i].index,
                frames[i].work.Describe(frames[i].ms).c_str());
  std::printf("\n");
  std::printf("median frame ms: %.2f\n", ms[ms.size() / 2]);
}

std::unique_ptr<Session> StartSession(const Options& o) {
  SessionConfig config;
  config.dataFolder = o.dataDir;
  config.contentFolder = o.contentDir;
  config.seed = o.seed;
  config.analyticsLog = o.analyticsLog;
  config.offline = o.offline;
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
  std::vector<ScriptStep> script;
  if (!o.screenshot.empty() && !o.script.empty() && !ReadScript(o.script, script)) return 2;
  // What each frame does besides playing, by mode. The window's loop and the start-up frames
  // (played while the window opens) both call it.
  const bool measuring = o.screenshot.empty() && o.measureFrames > 0;
  const bool watching = o.screenshot.empty() && !measuring && o.autoplayLevels > 0;
  // Owned by the callbacks: in a browser the loop outlives this function's stack.
  auto pilot = std::make_shared<Autopilot>(o.policy == Policy::Random && !measuring
                                               ? AutopilotPolicy::Random
                                               : AutopilotPolicy::Perfect);
  std::vector<FrameTime> frames;
  engine::FrameCallback perFrame;
  if (measuring) {
    perFrame = [&](int) {
      pilot->Step();
      return static_cast<int>(frames.size()) + 1 < o.measureFrames;
    };
  } else if (watching) {
    const auto levels = static_cast<std::size_t>(o.autoplayLevels);
    perFrame = [pilot, levels](int) {
      pilot->Step();
      return pilot->reports().size() < levels;
    };
  }

  engine::WindowOptions windowOptions;
  windowOptions.title = HangerlineIdentity().windowTitle;
  windowOptions.vsync = o.measureFrames == 0;
  windowOptions.visible = o.screenshot.empty();
  std::unique_ptr<Session> session;
  auto window = engine::Window::Open(windowOptions, [&](engine::WindowStart& start) {
    session = StartSession(o);
    if (!session) return false;
    // A player at the window confirms each purchase in the purchasing service's own dialog.
    engine::PurchasingService::Current().confirmWithPlayer = true;
    start.Join(session->engine());
    // The scripted pointer drives the game in these modes; the window's own input is not read.
    if (!o.screenshot.empty() || measuring || watching) engine::Scripted();
    // Pictures are taken frame by frame from the first; a player, the measure and the watched
    // autopilot first see the menu with its level built, one 60th of a second a frame.
    if (o.screenshot.empty()) start.TickUntilLoaded(session->engine(), perFrame, 1.0 / 60.0);
    return true;
  });
  if (!session) return 1;
  if (!window) {
    std::fprintf(stderr,
                 "hangerline: no window could be opened (is there a display?); try "
                 "--headless --autoplay 3\n");
    return 1;
  }
  engine::Engine& engine = session->engine();

  if (!o.screenshot.empty()) {
    bool autopilotOn = o.autoplayLevels > 0;
    std::size_t next = 0;
    int frame = 0;
    const auto step = [&](int) {
      while (next < script.size() && script[next].frame <= frame)
        Apply(script[next++], autopilotOn);
      if (autopilotOn) pilot->Step();
      ++frame;
      return true;
    };
    const int total = std::max(1, o.frames);
    // With --every, the run is rendered in stretches, each ending in a numbered picture; the
    // last picture is FILE itself either way.
    const int stretch = o.every > 0 ? std::min(o.every, total) : total;
    bool ok = true;
    for (int done = 0, shot = 1; ok && done < total; ++shot) {
      const int count = std::min(stretch, total - done);
      done += count;
      std::filesystem::path file = o.screenshot;
      if (done < total || o.every > 0) {
        char number[16];
        std::snprintf(number, sizeof number, "_%04d", shot);
        file = o.screenshot.parent_path() /
               (o.screenshot.stem().string() + number + o.screenshot.extension().string());
      }
      ok = engine::RenderFramesToPng(engine, count, file, step, window.get());
      if (ok && done == total && file != o.screenshot)
        std::filesystem::copy_file(file, o.screenshot,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    if (!ok) {
      std::fprintf(stderr, "hangerline: could not write %s\n", o.screenshot.string().c_str());
      return 1;
    }
    std::printf("wrote %s\n", o.screenshot.string().c_str());
    return 0;
  }

  if (measuring) {
    // The autopilot plays so that the frames measured are frames of a level being played. Each
    // frame is timed from one shown frame to the next, and keeps the tally of its heavy jobs.
    // The game advances a 60th of a second a frame, so that N frames cover the same play (the
    // menu, levels, their result screens and the reloads) however fast the frames are drawn.
    double firstFrameMs = -1.0;
    auto last = std::chrono::steady_clock::now();
    window->onPresented = [&] {
      const auto now = std::chrono::steady_clock::now();
      if (firstFrameMs < 0.0)
        firstFrameMs = MsSinceProcessStart();
      else
        frames.push_back({std::chrono::duration<double, std::milli>(now - last).count(),
                          static_cast<int>(frames.size()) + 1, engine::FrameWork::tally()});
      engine::FrameWork::tally() = {};
      last = now;
    };
    engine::RunWindowLoop(engine, *window, perFrame, 1.0 / 60.0);
    window->onPresented = nullptr;
    if (frames.empty()) return 1;
    PrintFrameTimes(frames, firstFrameMs, pilot->reports().size());
    return 0;
  }

  if (watching) {
    // The autopilot plays in the window, for watching, one 60th of a second a frame so that a
    // slow display does not make it miss its gates.
    engine::RunWindowLoop(engine, *window, perFrame, 1.0 / 60.0);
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
