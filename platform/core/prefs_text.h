// A preference backend that keeps every value in one JSON text held by a single storage slot (the
// browser's localStorage in a page). Each write stores the whole text in one step, so it is kept
// once the call returns, and a transaction's writes land together or not at all.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/prefs_store.h"

namespace engine {

// One named place that holds a text; writing replaces it whole or not at all.
class PrefsTextSlot {
public:
  virtual ~PrefsTextSlot() = default;
  // For log lines.
  virtual std::string name() const = 0;
  // The text held, or nothing when the slot is empty.
  virtual std::optional<std::string> Read() = 0;
  // False, with the reason in error, when the text could not be kept (full, refused).
  virtual bool Write(std::string_view text, std::string& error) = 0;
  // Keeps a copy of text under a name of its own that no other copy uses; that name, or empty
  // with the reason in error.
  virtual std::string KeepAside(std::string_view text, std::string& error) = 0;
};

class TextPrefsBackend final : public PrefsBackend {
public:
  // The store held by slot. Damaged data (not our JSON) is kept aside, logged, and the store
  // starts empty; when it cannot be kept aside, values live in memory for this run and the slot
  // is left as it is. Never returns null.
  static std::unique_ptr<PrefsBackend> Open(std::unique_ptr<PrefsTextSlot> slot);

  PrefsMap LoadAll() override { return values_; }
  bool Apply(std::span<const PrefsChange> changes) override;

  // The text that holds values; what the slot receives.
  static std::string Encode(const PrefsMap& values);

private:
  TextPrefsBackend(std::unique_ptr<PrefsTextSlot> slot, PrefsMap values)
      : slot_(std::move(slot)), values_(std::move(values)) {}

  std::unique_ptr<PrefsTextSlot> slot_;
  PrefsMap values_;  // what the slot holds
};

}  // namespace engine
