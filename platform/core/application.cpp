/*
 * A static front for whichever engine is current: each Application call looks it up afresh, so no
 * state is held here between calls. Quitting, URLs, identity, the data folder and the clock are
 * forwarded to that engine, while frame pacing sits in a small system fetched from it.
 * DefaultDataFolder needs no engine and works from the environment and the working directory
 * alone.
 */
#include "platform/core/application.h"

#include <cstdlib>

#include "platform/core/engine.h"

namespace engine {

namespace {
// Kept with the current engine, so each engine starts with the window's defaults.
struct FramePacing final : System {
  static constexpr SystemRank kRank = SystemRank::Passive;
  int targetFrameRate = -1;
  int vSyncCount = 1;
};
}  // namespace

void Application::Quit() {
  Engine::Current().RequestQuit();
}
bool Application::quitRequested() {
  return Engine::Current().quitRequested();
}

void Application::OpenURL(const std::string& url) {
  Engine& e = Engine::Current();
  // Recorded before the handler is consulted, so the URL is listed even when no handler is set.
  e.openedURLs().push_back(url);
  if (e.urlHandler) e.urlHandler(url);
}

const std::vector<std::string>& Application::openedURLs() {
  return Engine::Current().openedURLs();
}

const std::string& Application::identifier() {
  return Engine::Current().config().identity.applicationIdentifier;
}

const std::string& Application::productName() {
  return Engine::Current().config().identity.name;
}

const std::filesystem::path& Application::persistentDataPath() {
  return Engine::Current().dataFolder();
}

DateTime Application::LocalNow() {
  return Engine::Current().LocalNow();
}

int Application::targetFrameRate() {
  return Engine::Current().Get<FramePacing>().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
  Engine::Current().Get<FramePacing>().targetFrameRate = framesPerSecond;
}
int Application::vSyncCount() {
  return Engine::Current().Get<FramePacing>().vSyncCount;
}
void Application::SetVSyncCount(int refreshes) {
  Engine::Current().Get<FramePacing>().vSyncCount = refreshes < 0 ? 0 : refreshes;
}

std::filesystem::path DefaultDataFolder(const std::string& folderName) {
  // An empty variable counts as unset; used as it is, it would give a path relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / folderName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / folderName;
  // With neither variable usable, a folderName of "demo" becomes "demo-data" in the working
  // directory.
  return std::filesystem::current_path() / (folderName + "-data");
}

}  // namespace engine
