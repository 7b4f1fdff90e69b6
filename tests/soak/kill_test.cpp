// Kills the headless game with SIGKILL while it plays, again and again on one data folder, and
// checks each restart against what the killed run had reported done on its --progress stream:
// no won level or coin is lost, nothing is credited twice, and the game always starts again.
// Usage: kill_test GAME_BINARY KILLS [SEED]. The seed is printed so that a failure can be rerun.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kCollectCoins = 100;
constexpr int kPackCoins = 1000;  // the pack the autopilot buys (--buy-coins)

// Where a kill lands: at a random moment, or shortly after the run announced an act.
enum class Aim { Anywhere, Collect, Buy, Bought };
const char* AimName(Aim aim) {
  switch (aim) {
    case Aim::Anywhere:
      return "anywhere";
    case Aim::Collect:
      return "collect";
    case Aim::Buy:
      return "buy";
    case Aim::Bought:
      return "bought";
  }
  return "?";
}

// What the store is known to hold, and what may still land from acts that were under way.
class Ledger {
public:
  std::vector<std::string> faults;

  // One progress line of a run. Returns the event's name.
  std::string Observe(const nlohmann::json& line, int run) {
    const std::string event = line.value("event", "");
    const int coins = line.value("stored_coins", -1);
    const int level = line.value("stored_level", -1);
    const std::string where = "run " + std::to_string(run) + ", \"" + event + "\": ";

    if (level < level_)
      Fault(where + "stored level went back from " + std::to_string(level_) + " to " +
            std::to_string(level));
    // Between two lines of progress at most one play can have been won.
    if (level > level_ + 1)
      Fault(where + "stored level jumped from " + std::to_string(level_) + " to " +
            std::to_string(level));
    level_ = level;

    const int delta = coins - coins_;
    if (delta < 0) {
      Fault(where + "coins went down from " + std::to_string(coins_) + " to " +
            std::to_string(coins));
    } else if (delta % kCollectCoins != 0) {
      Fault(where + "coins rose by " + std::to_string(delta) + ", which no credit gives");
    } else {
      const int collects = (delta % kPackCoins) / kCollectCoins;
      const int packs = delta / kPackCoins;
      if (collects > collectUnderWay_)
        Fault(where + "coins rose by " + std::to_string(delta) + " with " +
              std::to_string(collectUnderWay_) + " collect under way: credited twice");
      if (packs > packsUnderWay_)
        Fault(where + "coins rose by " + std::to_string(delta) + " with " +
              std::to_string(packsUnderWay_) + " pack(s) under way: credited twice");
      if (event == "level" && line.value("win", false) && collects != collectUnderWay_)
        Fault(where + "a collected win did not add its coins");
      packsUnderWay_ -= std::min(packs, packsUnderWay_);
    }
    coins_ = std::max(coins_, coins);

    if (event == "level") {
      // The report's level is the one played (index + 1); a win has stored the next index.
      const int expected = line.value("level", 0) - (line.value("win", false) ? 0 : 1);
      if (level != expected)
        Fault(where + "stored level " + std::to_string(level) + " after playing level " +
              std::to_string(line.value("level", 0)));
      ++levelsDone_;
    }
    // A collect is over once the next scene has opened or the game has started again; a pack
    // stays under way until its coins show, since a paid purchase may be delivered in a later run.
    if (event == "level" || event == "start") collectUnderWay_ = 0;
    if (event == "collect") collectUnderWay_ = 1;
    if (event == "buy") ++packsUnderWay_;
    if (event == "bought") ++packsBought_;
    return event;
  }

  int levelsDone() const { return levelsDone_; }
  int packsBought() const { return packsBought_; }
  int coins() const { return coins_; }
  int level() const { return level_; }

  void Fault(const std::string& text) {
    std::fprintf(stderr, "kill_test: FAULT %s\n", text.c_str());
    faults.push_back(text);
  }

private:
  int coins_ = 0;
  int level_ = 0;
  int collectUnderWay_ = 0;
  int packsUnderWay_ = 0;
  int levelsDone_ = 0;
  int packsBought_ = 0;
};

struct Child {
  pid_t pid = -1;
  int progress = -1;  // read end of the --progress pipe
};

Child Spawn(const std::string& game, const fs::path& data, const fs::path& errors,
            std::uint64_t seed, bool random, int levels) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    std::perror("kill_test: pipe");
    std::exit(2);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // The write end becomes descriptor 3 and survives exec; the rest close on exec.
    if (fds[1] == 3)
      fcntl(3, F_SETFD, 0);
    else
      dup2(fds[1], 3);
    const int quiet = open("/dev/null", O_WRONLY);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(quiet, 1);
    dup2(err, 2);
    const std::string levelText = std::to_string(levels);
    const std::string seedText = std::to_string(seed);
    const std::string dataText = data.string();
    std::vector<const char*> argv = {game.c_str(),  "--headless",
                                     "--autoplay",  levelText.c_str(),
                                     "--policy",    random ? "random" : "perfect",
                                     "--seed",      seedText.c_str(),
                                     "--data-dir",  dataText.c_str(),
                                     "--progress",  "/dev/fd/3",
                                     "--buy-coins", "3",
                                     nullptr};
    execv(game.c_str(), const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// Complete lines read so far; a line cut by the kill never counts.
class LineReader {
public:
  explicit LineReader(int fd) : fd_(fd) {}
  // Waits up to `until` for a line; false at end of stream or when the time is up.
  bool Next(std::string& line, Clock::time_point until) {
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
      }
      if (closed_) return false;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) {
        closed_ = true;
      } else {
        buffer_.append(chunk, static_cast<std::size_t>(n));
      }
    }
  }
  // Whatever complete lines the stream still holds (after the writer died).
  void Drain() {
    char chunk[4096];
    ssize_t n = 0;
    while (!closed_ && (n = read(fd_, chunk, sizeof chunk)) > 0)
      buffer_.append(chunk, static_cast<std::size_t>(n));
    closed_ = true;
  }

private:
  int fd_;
  std::string buffer_;
  bool closed_ = false;
};

void BusyWaitMicroseconds(int us) {
  const auto until = Clock::now() + std::chrono::microseconds(us);
  while (Clock::now() < until) {
  }
}

std::string Tail(const fs::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "r");
  if (!f) return {};
  std::string text;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
  std::fclose(f);
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kill_test GAME_BINARY KILLS [SEED]\n");
    return 2;
  }
  const std::string game = argv[1];
  const int kills = std::atoi(argv[2]);
  const std::uint64_t seed =
      argc > 3 ? std::strtoull(argv[3], nullptr, 10) : std::random_device{}();
  std::printf("kill_test: seed %llu, %d kills (rerun: kill_test %s %d %llu)\n",
              static_cast<unsigned long long>(seed), kills, game.c_str(), kills,
              static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  std::mt19937_64 rng(seed);
  auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  char pattern[] = "/tmp/hangerline-kills-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("kill_test: mkdtemp");
    return 2;
  }
  const fs::path data = fs::path(pattern) / "data";
  const fs::path errors = fs::path(pattern) / "stderr.txt";
  fs::create_directories(data);

  Ledger ledger;
  int killsMade = 0, runs = 0, startsSeen = 0;
  int byAim[4] = {0, 0, 0, 0};
  int lastRunTold = -1;
  while (killsMade < kills && ledger.faults.empty()) {
    ++runs;
    // Aiming after a pack's coins needs a game that sells packs: once one has been bought.
    Aim aim = static_cast<Aim>(uniform(0, ledger.packsBought() > 0 ? 3 : 2));
    const int nth = uniform(1, 3);  // which announcement of the act to aim at
    const int delayUs = uniform(0, 400);
    const auto killAt = Clock::now() + std::chrono::milliseconds(uniform(0, 60));
    const Child child = Spawn(game, data, errors, static_cast<std::uint64_t>(uniform(1, 1 << 30)),
                              uniform(0, 1), 1000000);
    LineReader reader(child.progress);
    bool started = false, killed = false;
    int seen = 0;
    std::string text;
    // An act that never comes (a random run losing every level, a pack never answered) still
    // ends in a kill, counted as one anywhere.
    const auto giveUp = Clock::now() + std::chrono::seconds(2);
    while (!killed) {
      const auto until = aim == Aim::Anywhere ? killAt : giveUp;
      if (!reader.Next(text, until)) {
        if (Clock::now() >= until) {
          kill(child.pid, SIGKILL);
          killed = true;
          aim = Aim::Anywhere;
        }
        break;
      }
      const auto line = nlohmann::json::parse(text, nullptr, false);
      if (line.is_discarded()) {
        ledger.Fault("run " + std::to_string(runs) + ": unreadable progress line: " + text);
        break;
      }
      const std::string event = ledger.Observe(line, runs);
      started |= event == "start";
      if (aim != Aim::Anywhere && event == AimName(aim) && ++seen == nth) {
        BusyWaitMicroseconds(delayUs);
        kill(child.pid, SIGKILL);
        killed = true;
      }
    }
    if (!killed) kill(child.pid, SIGKILL);  // a fault was found: stop the run all the same
    int status = 0;
    waitpid(child.pid, &status, 0);
    reader.Drain();
    while (reader.Next(text, Clock::now())) {
      const auto line = nlohmann::json::parse(text, nullptr, false);
      if (!line.is_discarded()) started |= ledger.Observe(line, runs) == "start";
    }
    close(child.progress);
    startsSeen += started;
    const bool diedOfKill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!diedOfKill) {
      ledger.Fault("run " + std::to_string(runs) + " ended by itself (status " +
                   std::to_string(status) + ") instead of playing on:\n" + Tail(errors));
    } else if (killed) {
      ++killsMade;
      ++byAim[static_cast<int>(aim)];
      if (started) lastRunTold = runs;
    }
    // A killed run must never leave the store looking damaged to the next one.
    for (const auto& entry : fs::directory_iterator(data))
      if (entry.path().filename().string().find("damaged") != std::string::npos)
        ledger.Fault("run " + std::to_string(runs) +
                     " left a store moved aside: " + entry.path().filename().string());
    if (runs - lastRunTold > 20)
      ledger.Fault("20 runs in a row were killed before they said they had started");
  }

  // One last run to the end: the game starts on what the kills left and plays on.
  if (ledger.faults.empty()) {
    const Child child = Spawn(game, data, errors, seed, false, 3);
    LineReader reader(child.progress);
    std::string text;
    bool started = false;
    while (reader.Next(text, Clock::now() + std::chrono::seconds(60))) {
      const auto line = nlohmann::json::parse(text, nullptr, false);
      if (!line.is_discarded()) started |= ledger.Observe(line, runs + 1) == "start";
    }
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.progress);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      ledger.Fault("the last run did not play to its end:\n" + Tail(errors));
  }

  std::printf(
      "kill_test: %d kills in %d runs (%d anywhere, %d at a collect, %d at a coin purchase, %d "
      "right after its coins), %d runs told their start, %d levels and %d packs reported done; "
      "stored at the end: level %d, %d coins; %zu fault(s)\n",
      killsMade, runs, byAim[0], byAim[1], byAim[2], byAim[3], startsSeen, ledger.levelsDone(),
      ledger.packsBought(), ledger.level(), ledger.coins(), ledger.faults.size());
  std::error_code ec;
  if (ledger.faults.empty())
    fs::remove_all(pattern, ec);
  else
    std::printf("kill_test: the data folder is kept in %s\n", pattern);
  return ledger.faults.empty() ? 0 : 1;
}
