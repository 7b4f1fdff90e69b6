// Reading designers' JSON files with checks that name the file and the field of every problem,
// shared by the content and shop loaders so that all content reports faults the same way.
#pragma once

#include <filesystem>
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
  const std::string& file() const { return file_; }

private:
  std::string file_;
  std::vector<ContentError>& out_;
};

// The parsed file, or nothing with an error naming the file (and the line of a syntax error).
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                           const std::string& name,
                                           std::vector<ContentError>& errors);
