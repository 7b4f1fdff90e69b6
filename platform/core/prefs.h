// The static face of the current engine's preference store, as the game code calls it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/prefs_store.h"

namespace engine {

class Prefs {
public:
  static int GetInt(std::string_view key, int defaultValue = 0) {
    return Engine::Current().prefs().GetInt(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Engine::Current().prefs().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Engine::Current().prefs().HasKey(key); }
  // True when the write is kept; see PrefsStore.
  static bool SetInt(std::string_view key, int value) {
    return Engine::Current().prefs().SetInt(key, value);
  }
  static bool SetString(std::string_view key, std::string_view value) {
    return Engine::Current().prefs().SetString(key, value);
  }
  static bool DeleteKey(std::string_view key) { return Engine::Current().prefs().DeleteKey(key); }
  // Writes until the scope ends (or its Commit) land together: both or neither.
  [[nodiscard]] static PrefsStore::Transaction BeginTransaction() {
    return Engine::Current().prefs().BeginTransaction();
  }
};

}  // namespace engine
