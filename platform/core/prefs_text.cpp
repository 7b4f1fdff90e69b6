// The JSON form: {"format": "hangerline-prefs", "version": 1, "values": {key: int or text}}.
// JSON numbers and strings keep the two value types apart, so nothing more is recorded per value.
#include "platform/core/prefs_text.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace engine {
namespace {

constexpr const char* kFormat = "hangerline-prefs";
constexpr int kVersion = 1;

using Json = nlohmann::json;

// Values from text, or the reason it is not a store of ours. Values of other types (only
// someone else's hand puts them there) are counted in ignored and read as absent.
std::optional<PrefsMap> Decode(const std::string& text, std::string& problem, int& ignored) {
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problem = "is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat) {
    problem = "is not a preference store";
    return std::nullopt;
  }
  if (!doc.contains("version") || doc["version"] != kVersion) {
    problem = "has format version " + (doc.contains("version") ? doc["version"].dump() : "none") +
              ", expected " + std::to_string(kVersion);
    return std::nullopt;
  }
  const auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) {
    problem = "has no values";
    return std::nullopt;
  }
  PrefsMap out;
  for (const auto& [key, value] : values->items()) {
    if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
      out.emplace(key, value.get<int>());
    } else if (value.is_string()) {
      out.emplace(key, value.get<std::string>());
    } else {
      ++ignored;
    }
  }
  return out;
}

}  // namespace

std::string TextPrefsBackend::Encode(const PrefsMap& values) {
  Json doc = {{"format", kFormat}, {"version", kVersion}, {"values", Json::object()}};
  Json& out = doc["values"];
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value))
      out[key] = *number;
    else
      out[key] = std::get<std::string>(value);
  }
  // Text that is not valid UTF-8 is kept with replacement characters rather than refused.
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::unique_ptr<PrefsBackend> TextPrefsBackend::Open(std::unique_ptr<PrefsTextSlot> slot) {
  const std::optional<std::string> text = slot->Read();
  if (!text) return std::unique_ptr<PrefsBackend>(new TextPrefsBackend(std::move(slot), {}));

  std::string problem;
  int ignored = 0;
  if (std::optional<PrefsMap> values = Decode(*text, problem, ignored)) {
    if (ignored > 0)
      Log("Prefs: " + slot->name() + " holds " + std::to_string(ignored) +
          " value(s) that are neither a 32-bit integer nor text; they read as absent");
    return std::unique_ptr<PrefsBackend>(new TextPrefsBackend(std::move(slot), std::move(*values)));
  }

  const std::string what = "Prefs: " + slot->name() + " " + problem + "; ";
  std::string error;
  const std::string aside = slot->KeepAside(*text, error);
  if (aside.empty()) {
    Log(what + "could not keep it aside (" + error + "), keeping values in memory for this run");
    return std::make_unique<MemoryPrefsBackend>();
  }
  Log(what + "kept it as " + aside + " and started an empty store");
  return std::unique_ptr<PrefsBackend>(new TextPrefsBackend(std::move(slot), {}));
}

bool TextPrefsBackend::Apply(std::span<const PrefsChange> changes) {
  PrefsMap next = values_;
  MergeChanges(next, changes);
  std::string error;
  if (!slot_->Write(Encode(next), error)) {
    Log("Prefs: could not save " + std::to_string(changes.size()) + " change(s) to " +
        slot_->name() + " (" + error + "); the values stored before stay");
    return false;
  }
  values_ = std::move(next);
  return true;
}

}  // namespace engine
