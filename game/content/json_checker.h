// Reading designers' JSON files with checks that name the file and the field of every problem,
// shared by every content loader so that all content reports faults the same way.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

struct ContentError {
  std::string file;
  std::string field;
  std::string message;
  std::string ToString() const;  // "file: field: message"
};

// What a list in a file must hold: from min to max entries; otherwise the complaint is reported
// against the list's field.
struct ListRule {
  std::size_t min = 0;
  std::size_t max = std::numeric_limits<std::size_t>::max();
  std::string complaint;
};

// Collects errors for one file; every check names the field it looked at (path + key).
class JsonChecker {
public:
  using json = nlohmann::json;
  JsonChecker(std::string file, std::vector<ContentError>& out)
      : file_(std::move(file)), out_(out) {}

  void Error(const std::string& field, const std::string& message);
  const json* Need(const json& obj, const std::string& key, const std::string& path);
  std::optional<float> Number(const json& obj, const std::string& key, const std::string& path);
  std::optional<std::string> String(const json& obj, const std::string& key,
                                    const std::string& path);
  // A whole number from min up to the preference store's integer limit.
  std::optional<int> Count(const json& obj, const std::string& key, const std::string& path,
                           long long min);
  // "#rrggbb".
  std::optional<engine::Color> Colour(const json& obj, const std::string& key,
                                      const std::string& path);
  // Walks the list obj[key]: reports the key missing, or the rule's complaint when the value is not
  // a list of an allowed length, and then visits nothing; otherwise calls each(entry, entryPath)
  // in order, entryPath being path + "key[i]." for naming the entry's own fields. False when the
  // list was refused.
  using EntryVisitor = std::function<void(const json& entry, const std::string& entryPath)>;
  bool EachEntry(const json& obj, const std::string& key, const std::string& path,
                 const ListRule& rule, const EntryVisitor& each);
  const std::string& file() const { return file_; }

private:
  std::string file_;
  std::vector<ContentError>& out_;
};

// The parsed file, or nothing with an error naming the file (and the line of a syntax error).
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                           const std::string& name,
                                           std::vector<ContentError>& errors);
