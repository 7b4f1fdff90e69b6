// Flags in the preference store as integers.
#include "game/services/preference_bool.h"

#include "platform/core/prefs.h"

// Flags are written as 1 or 0 and read back by comparing with 1.
void PreferenceBool::SetBool(std::string_view name, bool booleanValue) {
  engine::Prefs::SetInt(name, booleanValue ? 1 : 0);
}

bool PreferenceBool::GetBool(std::string_view name) {
  return engine::Prefs::GetInt(name) == 1;
}

bool PreferenceBool::GetBool(std::string_view name, bool defaultValue) {
  // Tells an absent key from a stored 0, which stays false even when defaultValue is true.
  if (!engine::Prefs::HasKey(name)) return defaultValue;
  return engine::Prefs::GetInt(name) == 1;
}
