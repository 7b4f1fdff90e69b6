// File side of JSONService: key checking, atomic replacement and whole-file reads.
#include "game/services/json_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {

// Keeps a refused key readable in the log even when it holds control characters.
std::string Printable(std::string_view key) {
  std::string out;
  for (const char c : key) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  return out;
}

// Why a key cannot be a file name of the data folder, or empty when it can.
std::string_view KeyProblem(std::string_view key) {
  if (key.empty()) return "it is empty";
  if (key.find('/') != std::string_view::npos || key.find('\\') != std::string_view::npos)
    return "it holds a path separator";
  if (key.find("..") != std::string_view::npos) return "it holds \"..\"";
  for (const char c : key)
    if (static_cast<unsigned char>(c) < 0x20 || c == ':' || c == 0x7f)
      return "it is not a plain file name";
  // Room for ".json" and the temporary suffix within the usual 255-byte name limit.
  if (key.size() > 200) return "it is too long for a file name";
  return {};
}

std::string ErrnoText() {
  return std::strerror(errno);
}

}  // namespace

bool JSONService::HoldsOversizedFraction(const nlohmann::json& value) {
  if (value.is_number_float()) {
    const double number = value.get<double>();
    return !std::isfinite(number) || number <= -2147483649.0 || number >= 2147483648.0;
  }
  if (value.is_structured())
    for (const auto& element : value)
      if (HoldsOversizedFraction(element)) return true;
  return false;
}

std::optional<fs::path> JSONService::PathForKey(std::string_view key, std::string_view action) {
  if (const std::string_view problem = KeyProblem(key); !problem.empty()) {
    LogLine("Game JSONService - Refused key \"" + Printable(key) + "\": " + std::string(problem) +
            "; " + std::string(action));
    return std::nullopt;
  }
  return engine::Application::persistentDataPath() / (std::string(key) + ".json");
}

bool JSONService::WriteAtomically(const fs::path& path, std::string_view text) {
  auto fail = [&](const std::string& what) {
    LogLine("Game JSONService - Could not save " + path.string() + ": " + what);
    return false;
  };
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);

  // The new text goes to a file beside the old one and replaces it by rename, which is atomic on
  // one file system: a crash leaves either the old file or the new one, never half of either.
  // The temporary name is new each time and created exclusively, so nothing planted under a
  // name we would use (a link to another file, say) is followed or written through.
  std::string name = path.string() + ".XXXXXX.tmp";
  const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
  if (fd < 0) return fail(ErrnoText());
  const fs::path temp = name;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = ErrnoText();
      ::close(fd);
      ::unlink(temp.c_str());
      return fail(why);
    }
    written += static_cast<std::size_t>(n);
  }
  // On disk before the rename, or the rename could land ahead of the bytes.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    return fail(why);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    return fail(why);
  }
  // Makes the rename itself survive a power cut; a folder that cannot be synced is no error.
  if (const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> JSONService::ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A folder in the file's place opens but fails to read.
  if (!in.is_open() || in.bad()) {
    LogLine("Game JSONService - Could not read " + path.string() + ": " + ErrnoText());
    return std::nullopt;
  }
  return text;
}

void JSONService::LogLine(std::string_view text) {
  engine::Log(text);
}
