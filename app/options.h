// Command-line options of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class Command { Play, Validate, Help, HasWindow };
enum class Policy { Perfect, Random };

struct Options {
  Command command = Command::Play;
  bool headless = false;
  bool offline = false;    // no network: the game service cannot sign in
  int autoplayLevels = 0;  // 0: a person plays
  Policy policy = Policy::Perfect;
  std::optional<std::uint64_t> seed;
  std::filesystem::path dataDir;     // empty: the user's data directory
  std::filesystem::path contentDir;  // empty: the shipped content
  bool jsonReport = false;
  std::filesystem::path screenshot;
  int frames = 0;
  int every = 0;  // with a screenshot: also write every this many frames, numbered
  std::filesystem::path script;
  int measureFrames = 0;
  std::filesystem::path analyticsLog;  // empty: events are not written anywhere
};

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
