// Flags in the preference store, kept as integers: 1 is true, anything else is false.
#pragma once

#include <string_view>

class PreferenceBool {
public:
  static void SetBool(std::string_view name, bool booleanValue);
  static bool GetBool(std::string_view name);
  // defaultValue only when the key is absent; a stored value still has to equal 1.
  static bool GetBool(std::string_view name, bool defaultValue);
};
