// The game's one executable: plays in a window, plays headless with the autopilot, or checks the
// content. `hangerline --help` lists the options.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "hangerline: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  return Run(*options);
}
