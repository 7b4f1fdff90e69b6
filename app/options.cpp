/*
 * Turns the arguments into an Options value in one pass from left to right. An option that takes a
 * value consumes the argument after it, and when an option is repeated the later value wins. The
 * first bad argument ends the parse with an empty result and a message in error, which main prints
 * above the usage text. Whether options make sense together is not decided here; Run checks that a
 * headless play has a number of levels.
 */
#include "app/options.h"

#include <charconv>

namespace {
// The whole text must be the number: "12x" fails because parsing stops before the end, and an
// empty text or a value too large for T fails through the error code. from_chars takes no leading
// space or plus sign and ignores the locale.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

std::string UsageText() {
  return "usage:\n"
         "  hangerline [--data-dir DIR] [--content DIR] [--seed S]     play in a window\n"
         "             [--offline]                                    as without a network\n"
         "  hangerline --headless --autoplay N [--policy perfect|random] [--seed S]\n"
         "             [--data-dir DIR] [--content DIR] [--report json]  autopilot, no window\n"
         "  hangerline --screenshot FILE --frames N [--script FILE]      render N frames to a PNG\n"
         "             [--every K]      and every K-th frame to FILE_0001.png, FILE_0002.png ...\n"
         "  hangerline --measure-frames N                                time the window's frames\n"
         "  hangerline validate [DIR]                                    check the content\n"
         "  any way of playing also takes --analytics-log FILE: one JSON line per analytics "
         "event\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop continues after it, while a still refers to the option
    // for the message. The next argument is taken whatever it looks like: in "--seed --offline"
    // the second word is read as the number and refused. On null the message is already set, which
    // is why callers write their own only when they got a value.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    // Recognised only as the first argument; later on it ends up as an unknown option.
    if (a == "validate" && i == 0) {
      o.command = Command::Validate;
      // The search is pinned to position 0, so it tests for a leading "--". An option after
      // validate is thus left for the loop and not taken as the folder.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.contentDir = args[++i];
    } else if (a == "--has-window") {
      o.command = Command::HasWindow;
    } else if (a == "--help" || a == "-h") {
      o.command = Command::Help;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--autoplay") {
      const std::string* v = value("a number of levels");
      // Zero is refused because autoplayLevels uses it to mean that a person plays.
      if (!v || !ParseNumber(*v, o.autoplayLevels) || o.autoplayLevels < 1) {
        if (v) error = "--autoplay needs a positive number of levels, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--policy") {
      const std::string* v = value("perfect or random");
      if (!v) return std::nullopt;
      if (*v == "perfect") {
        o.policy = Policy::Perfect;
      } else if (*v == "random") {
        o.policy = Policy::Random;
      } else {
        error = "--policy is perfect or random, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      // Parsed into a local first, so that o.seed stays unset unless a valid number was given. The
      // type is unsigned, so "-1" is refused.
      std::uint64_t s = 0;
      if (!v || !ParseNumber(*v, s)) {
        if (v) error = "--seed needs a number, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--content") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      o.contentDir = *v;
    } else if (a == "--report") {
      const std::string* v = value("json");
      if (!v || *v != "json") {
        if (v) error = "--report knows only json, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.jsonReport = true;
    } else if (a == "--screenshot") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--frames") {
      const std::string* v = value("a number");
      if (!v || !ParseNumber(*v, o.frames) || o.frames < 1) {
        if (v) error = "--frames needs a positive number";
        return std::nullopt;
      }
    } else if (a == "--every") {
      const std::string* v = value("a number");
      if (!v || !ParseNumber(*v, o.every) || o.every < 1) {
        if (v) error = "--every needs a positive number";
        return std::nullopt;
      }
    } else if (a == "--script") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      o.script = *v;
    } else if (a == "--analytics-log") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      o.analyticsLog = *v;
    } else if (a == "--measure-frames") {
      const std::string* v = value("a number");
      if (!v || !ParseNumber(*v, o.measureFrames) || o.measureFrames < 1) {
        if (v) error = "--measure-frames needs a positive number";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}
