/*
 * Decides what one command line does and returns the exit code for it. Commands that need no
 * running game are answered here, and a play is passed on to the headless or the window runner.
 */
#include "app/run.h"

#include <cstdio>

#include "app/headless.h"
#include "app/window_mode.h"
#include "game/content/content.h"

namespace {

// Lists all the errors the loader found, not just the first, and returns 1 if there are any.
int Validate(const Options& o) {
  const auto folder = o.contentDir.empty() ? DefaultContentFolder() : o.contentDir;
  const ContentLoad load = LoadContent(folder);
  const std::vector<ContentError>& errors = load.errors;
  for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
  if (!errors.empty()) {
    std::printf("%zu error(s) in %s\n", errors.size(), folder.string().c_str());
    return 1;
  }
  std::printf("content in %s is valid: %zu levels, %zu wardrobe items, %zu environments\n",
              folder.string().c_str(), load.content.levels.size(),
              load.content.wardrobe.items.size(), load.content.environments.size());
  return 0;
}

}  // namespace

int Run(const Options& o) {
  switch (o.command) {
    case Command::Help:
      std::printf("%s", UsageText().c_str());
      return 0;
    case Command::Validate:
      return Validate(o);
    // Prints nothing; the exit code alone tells whether this build has the window front end.
    case Command::HasWindow:
#ifdef HL_HAS_FRONT
      return 0;
#else
      return 1;
#endif
    case Command::Play:
      break;
  }
  if (o.headless) {
    // The parser refuses numbers below 1, so a 0 here means that --autoplay was not given.
    if (o.autoplayLevels < 1) {
      std::fprintf(stderr, "hangerline: --headless needs --autoplay N\n");
      return 2;
    }
    return RunHeadless(o);
  }
  return RunWindow(o);
}
