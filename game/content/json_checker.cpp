// The checks every content loader uses; each reports the file and the field it looked at.
#include "game/content/json_checker.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

// Turns parsed JSON into checked C++ values and gathers the problems as ContentError records. Need
// is the base step: Number, String, Count and EachEntry fetch through it, so a missing key is
// reported once and they give up without a second message. Colour builds on String in the same
// way. A caller passes the path of the enclosing object, empty or ending in a dot, because the key
// is appended to it directly.
std::string ContentError::ToString() const {
  std::string s = file;
  if (!field.empty()) s += ": " + field;
  return s + ": " + message;
}

void JsonChecker::Error(const std::string& field, const std::string& message) {
  out_.push_back({file_, field, message});
}

const JsonChecker::json* JsonChecker::Need(const json& obj, const std::string& key,
                                           const std::string& path) {
  // An entry that is not an object at all gets the same "is missing" report. The at() below is
  // reached only when the key exists, so it cannot throw. The pointer it yields leads into obj and
  // lives no longer than obj does.
  if (!obj.is_object() || !obj.contains(key)) {
    Error(path + key, "is missing");
    return nullptr;
  }
  return &obj.at(key);
}

bool JsonChecker::EachEntry(const json& obj, const std::string& key, const std::string& path,
                            const ListRule& rule, const EntryVisitor& each) {
  const json* list = Need(obj, key, path);
  if (!list) return false;
  // Both bounds are inclusive: a rule with min 1 refuses [], while min 0 accepts it and returns
  // true without a single visit.
  if (!list->is_array() || list->size() < rule.min || list->size() > rule.max) {
    Error(path + key, rule.complaint);
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i)
    each((*list)[i], path + key + "[" + std::to_string(i) + "].");
  // True speaks for the list alone; the visitor may still have reported errors inside its entries.
  return true;
}

std::optional<float> JsonChecker::Number(const json& obj, const std::string& key,
                                         const std::string& path) {
  const json* v = Need(obj, key, path);
  if (!v) return std::nullopt;
  if (!v->is_number()) {
    Error(path + key, "must be a number");
    return std::nullopt;
  }
  return v->get<float>();
}

std::optional<std::string> JsonChecker::String(const json& obj, const std::string& key,
                                               const std::string& path) {
  const json* v = Need(obj, key, path);
  if (!v) return std::nullopt;
  // The kind is tested first because get<std::string>() throws on a value that is not a string.
  if (!v->is_string() || v->get<std::string>().empty()) {
    Error(path + key, "must be a non-empty string");
    return std::nullopt;
  }
  return v->get<std::string>();
}

std::optional<int> JsonChecker::Count(const json& obj, const std::string& key,
                                      const std::string& path, long long min) {
  const json* v = Need(obj, key, path);
  if (!v) return std::nullopt;
  // A number written 3.0 is refused, since the parser stores it as floating point. The range is
  // compared as long long, before the cast to int, so 2147483648 is reported and not wrapped.
  if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > INT_MAX) {
    Error(path + key,
          "must be a whole number from " + std::to_string(min) + " to " + std::to_string(INT_MAX));
    return std::nullopt;
  }
  return static_cast<int>(v->get<long long>());
}

std::optional<engine::Color> JsonChecker::Colour(const json& obj, const std::string& key,
                                                 const std::string& path) {
  auto text = String(obj, key, path);
  if (!text) return std::nullopt;
  const std::string& s = *text;
  // After these tests stoul gets exactly six hex digits, so it can neither throw nor overflow:
  // "#ff8000" gives 0xff8000, while the short form "#fff" is refused by its length.
  if (s.size() != 7 || s[0] != '#' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    Error(path + key, "must be a colour written #rrggbb, not \"" + s + "\"");
    return std::nullopt;
  }
  return engine::ColorFromHex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                           const std::string& name,
                                           std::vector<ContentError>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back({name, "", "cannot be read"});
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Report the line, which is what an editor shows.
    const std::size_t upto = std::min<std::size_t>(e.byte, text.size());
    const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(upto), '\n');
    errors.push_back({name, "line " + std::to_string(line), "is not valid JSON"});
    return std::nullopt;
  }
}
