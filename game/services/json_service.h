// A whole object stored as a JSON file named after a key (key + ".json") in the persistent data
// folder. Types map through nlohmann's to_json/from_json. Keys become file names, so a key that
// is not a plain file name is refused; a save replaces the file atomically; nothing here throws.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The array form written by ToJson: {"Notes":[...]}.
template <class T>
struct Wrapper {
  std::vector<T> Notes;
};

template <class T>
void to_json(nlohmann::json& j, const Wrapper<T>& w) {
  j = nlohmann::json{{"Notes", w.Notes}};
}

class JSONService {
public:
  // True when the file was written. A refused key or a failed write logs why and leaves any
  // earlier file as it was.
  template <class T>
  static bool Save(const T& data, std::string_view key);

  // The stored object, or T{} when the key is refused, the file is missing, unreadable, malformed
  // or of another shape (each logged).
  template <class T>
  static T Get(std::string_view key);

  template <class T>
  static T Read(std::string_view json) {
    return FromJson<T>(json);
  }

  // T{} for text that is not JSON or does not map onto T, with one log line.
  template <class T>
  static T FromJson(std::string_view json);

  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    return nlohmann::json(Wrapper<T>{array}).dump(prettyPrint ? 4 : -1);
  }

  // The file of a key, or empty (logged, naming `action`) when the key is not a plain file name.
  static std::optional<std::filesystem::path> PathForKey(std::string_view key,
                                                         std::string_view action);

private:
  // True when a floating-point number of the text (a fraction, or an integer literal too wide for
  // 64 bits) lies outside the int range or is not finite: the JSON library's conversion of one
  // to an integer field is undefined, so such text is refused.
  static bool HoldsOversizedFraction(const nlohmann::json& value);
  static bool WriteAtomically(const std::filesystem::path& path, std::string_view text);
  static std::optional<std::string> ReadWhole(const std::filesystem::path& path);
  static void LogLine(std::string_view text);
};

template <class T>
bool JSONService::Save(const T& data, std::string_view key) {
  const auto path = PathForKey(key, "nothing saved");
  if (!path) return false;
  std::string text;
  try {
    text = nlohmann::json(data).dump();
  } catch (const nlohmann::json::exception& e) {
    LogLine("Game JSONService - Could not write the data for key " + std::string(key) + ": " +
            e.what());
    return false;
  }
  if (!WriteAtomically(*path, text)) return false;
  LogLine("Game JSONService - Saved data: " + text);
  LogLine("Game JSONService - Saved with key: " + std::string(key) + " in " + path->string());
  return true;
}

template <class T>
T JSONService::Get(std::string_view key) {
  const auto path = PathForKey(key, "nothing read");
  if (!path) return T{};
  std::error_code ec;
  if (!std::filesystem::exists(*path, ec)) {
    LogLine("Game JSONService - File does not exist in " + path->string());
    return T{};
  }
  const std::optional<std::string> text = ReadWhole(*path);
  if (!text) return T{};
  LogLine("Game JSONService - Read " + *text);
  return FromJson<T>(*text);
}

template <class T>
T JSONService::FromJson(std::string_view json) {
  try {
    const nlohmann::json parsed = nlohmann::json::parse(json);
    if (HoldsOversizedFraction(parsed)) {
      LogLine("Game JSONService - JSON holds a number too large to read, using the default value");
      return T{};
    }
    return parsed.template get<T>();
  } catch (const nlohmann::json::parse_error& e) {
    LogLine(std::string("Game JSONService - Not valid JSON, using the default value: ") + e.what());
  } catch (const nlohmann::json::exception& e) {
    LogLine(
        std::string("Game JSONService - JSON does not fit the type, using the default value: ") +
        e.what());
  }
  return T{};
}
