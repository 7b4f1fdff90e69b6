// Where the game-service stand-in keeps scores and progress: the table "game_service" in the
// preference database of the data folder, beside the preferences (a connection of its own).
// When that file cannot be used the rows live in memory for this run, logged once.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

class GameServiceRecords final {
public:
  // An empty folder keeps the rows in memory.
  explicit GameServiceRecords(const std::filesystem::path& dataFolder);
  ~GameServiceRecords();
  GameServiceRecords(const GameServiceRecords&) = delete;
  GameServiceRecords& operator=(const GameServiceRecords&) = delete;

  // Keeps value when it is above the stored one of (kind, id).
  void KeepBest(const std::string& kind, const std::string& id, double value);
  std::vector<std::pair<std::string, double>> All(const std::string& kind) const;

private:
  [[maybe_unused]] sqlite3* db_ = nullptr;  // unused in a page, which keeps rows in memory
  std::map<std::pair<std::string, std::string>, double> memory_;
};

}  // namespace engine
