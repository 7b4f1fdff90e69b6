// Application-level services of the current engine: quit, URL opening, identity, data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace engine {

class Application {
public:
  static void Quit();
  static bool quitRequested();
  // Recorded always; handed to the desktop by the window (http and https only).
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedURLs();
  static const std::string& identifier();
  static const std::string& productName();
  static const std::filesystem::path& persistentDataPath();
  static DateTime LocalNow();

  // Frame pacing the window follows: with vSyncCount 0 it waits between frames so as not to
  // exceed targetFrameRate (-1: no limit); with vSyncCount n it waits for n display refreshes.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int vSyncCount();
  static void SetVSyncCount(int refreshes);  // negative values count as 0
};

// The user's data directory for a game: $XDG_DATA_HOME/<folderName>, else
// ~/.local/share/<folderName>.
std::filesystem::path DefaultDataFolder(const std::string& folderName);

}  // namespace engine
