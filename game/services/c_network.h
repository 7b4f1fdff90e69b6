// An internet probe: asks the probe address through the game's web request seam, off the frame,
// and tells the answer on the main thread. With the default seam it answers false at once.
#pragma once

#include <functional>
#include <string>

class CNetwork {
public:
  // The address probed; a setting.
  static inline std::string probeAddress = "http://127.0.0.1:1/";

  static void HasInternet(std::function<void(bool)> answer);
};

// A placeholder of the game service's achievement reporting.
class AchievementAPI {
public:
  static void UnlockAchievement(const std::string&, float) {}
};
