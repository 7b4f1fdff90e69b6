// A level as the designers write it: the track, the rows of gates with the item each offers, and
// the target outfit. Loading checks everything a level needs to be playable, so a broken level
// never reaches a player.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/content/json_checker.h"
#include "game/content/wardrobe.h"
#include "platform/core/math.h"

enum class LevelMode { Run, Pick };

struct GateData {
  std::string item;
  float x = 0.0f;  // sideways offset from the track's centre line
};

struct RowData {
  float distance = 0.0f;            // along the track, from its start
  std::optional<float> haltBefore;  // pick mode: the halt volume stands this far before the row
  std::vector<GateData> gates;
};

struct TargetData {
  std::string name;  // display name of the target outfit
  std::vector<std::string> pieces;
};

struct LevelData {
  std::string file;  // the file it came from, for messages
  int index = 0;     // opened as "Level " + index
  LevelMode mode = LevelMode::Run;
  float speed = 8.0f;
  float roadHalfWidth = 5.0f;
  std::vector<engine::Vector3> track;
  std::vector<RowData> rows;
  TargetData target;
};

// Reads and checks one level file against the wardrobe. Nothing when the file cannot be read or
// parsed; a level that breaks a rule still comes back, and the caller refuses the load.
std::optional<LevelData> LoadLevel(const std::filesystem::path& path, int index,
                                   const Wardrobe& wardrobe, std::vector<ContentError>& errors);

// Matched pieces when every row is taken as the chooser says (for the winnable check and the
// autopilot): best picks a target piece where a row offers one, worst avoids them.
int BestPossibleMatches(const LevelData& level);
int WorstPossibleMatches(const LevelData& level);
float TrackLength(const std::vector<engine::Vector3>& points);
