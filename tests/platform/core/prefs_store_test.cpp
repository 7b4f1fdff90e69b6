// Preference store: values outlive the process, transactions land whole, a killed writer never
// loses a value it reported as written, a refused write is not read back, and a damaged database
// is moved aside with its bytes kept.
#include "platform/core/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefs_sqlite.h"
#include "support/refusing_prefs_backend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class TempFolder {
public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("hl_prefs_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
             std::to_string(std::random_device{}()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path file(const std::string& name = SqlitePrefsBackend::kFileName) const {
    return path_ / name;
  }

private:
  fs::path path_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(rng());
  return bytes;
}

// Compares file contents without dumping kilobytes of bytes on failure.
void ExpectFileHolds(const fs::path& path, const std::string& bytes) {
  const std::string found = ReadFile(path);
  EXPECT_TRUE(found == bytes) << path << " holds " << found.size() << " bytes, expected "
                              << bytes.size() << " others";
}

void ExecSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// --- values, defaults, presence ---------------------------------------------------------------

TEST(PrefsStore, ValuesOfBothTypesSurviveReopening) {
  const TempFolder folder;
  struct Entry {
    std::string key;
    PrefsValue value;
  };
  const std::vector<Entry> entries = {
      {"Level", 7},
      {"VIRTUAL_CURRENCY", 2147483647},
      {"Lowest", -2147483647 - 1},
      {"DAILY_RATE_TIME", "2021_3_7_9_5_0"s},
      {"Weapon1", 1},
      {"Empty", ""s},
      {"Digits", "42"s},                   // text that looks like a number stays text
      {"Zero\0Inside"s, "a\0b\xc3\xa9"s},  // lengths are kept, not cut at a NUL
      {"Flip", "now text"s},               // written as an int first, below
  };
  {
    auto store = PrefsStore::Open(folder.path());
    store->SetInt("Flip", 5);
    store->SetInt("Level", 6);
    store->SetInt("Gone", 1);
    for (const Entry& entry : entries) {
      if (const int* number = std::get_if<int>(&entry.value))
        store->SetInt(entry.key, *number);
      else
        store->SetString(entry.key, std::get<std::string>(entry.value));
    }
    store->DeleteKey("Gone");
  }
  LogCapture log;
  const auto store = PrefsStore::Open(folder.path());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.key);
    ASSERT_TRUE(store->HasKey(entry.key));
    if (const int* number = std::get_if<int>(&entry.value)) {
      EXPECT_EQ(store->GetInt(entry.key, -1), *number);
      EXPECT_EQ(store->GetString(entry.key, "default"), "default");
    } else {
      EXPECT_EQ(store->GetString(entry.key, "default"), std::get<std::string>(entry.value));
      EXPECT_EQ(store->GetInt(entry.key, -1), -1);
    }
  }
  EXPECT_FALSE(store->HasKey("Gone"));
}

TEST(PrefsStore, DefaultsAndPresenceOnEitherBackend) {
  const TempFolder folder;
  using Opener = std::function<std::unique_ptr<PrefsStore>()>;
  const std::vector<std::pair<const char*, Opener>> backends = {
      {"sqlite", [&] { return PrefsStore::Open(folder.path()); }},
      {"memory",
       [] { return std::make_unique<PrefsStore>(std::make_unique<MemoryPrefsBackend>()); }},
  };
  for (const auto& [name, open] : backends) {
    SCOPED_TRACE(name);
    const auto store = open();
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level"), 0);
    EXPECT_EQ(store->GetInt("LevelStar3", -1), -1);
    EXPECT_EQ(store->GetString("DAILY_OFFER_TIME"), "");
    EXPECT_EQ(store->GetString("DAILY_OFFER_TIME", "never"), "never");

    store->SetInt("isSound", 0);  // a stored zero is present, not absent
    EXPECT_TRUE(store->HasKey("isSound"));
    EXPECT_EQ(store->GetInt("isSound", 1), 0);
    EXPECT_EQ(store->GetString("isSound", "x"), "x");

    store->SetString("Selected", "");
    EXPECT_TRUE(store->HasKey("Selected"));
    EXPECT_EQ(store->GetString("Selected", "x"), "");
    EXPECT_EQ(store->GetInt("Selected", 9), 9);

    store->DeleteKey("Selected");
    store->DeleteKey("NeverThere");
    EXPECT_FALSE(store->HasKey("Selected"));
    EXPECT_EQ(store->GetString("Selected", "x"), "x");
  }
}

TEST(PrefsStore, ValuesOfUnexpectedTypeReadAsAbsentAndTheRestLoads) {
  const TempFolder folder;
  PrefsStore::Open(folder.path())->SetInt("Level", 4);
  // What only an outside hand could write: a blob, a real, an integer too wide for the game.
  ExecSql(folder.file(),
          "INSERT INTO prefs VALUES('Blob', x'00ff'), ('Real', 1.5), ('Wide', 4294967296)");
  LogCapture log;
  const auto store = PrefsStore::Open(folder.path());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("3 value(s)"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(store->GetInt("Level"), 4);
  for (const char* key : {"Blob", "Real", "Wide"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt(key, -1), -1) << key;
  }
  store->SetInt("Wide", 2);  // a write replaces the odd value
  EXPECT_EQ(PrefsStore::Open(folder.path())->GetInt("Wide"), 2);
}

// --- transactions -----------------------------------------------------------------------------

TEST(PrefsStore, TransactionCommitsWhenTheOutermostScopeEnds) {
  const TempFolder folder;
  const auto store = PrefsStore::Open(folder.path());
  store->SetInt("Gone", 1);
  {
    auto tx = store->BeginTransaction();
    store->SetInt("Level", 1);
    store->SetString("DAILY_OFFER_TIME", "2021_3_7_9_5_0");
    store->DeleteKey("Gone");
    {
      PrefsStore::Transaction inner(*store);
      store->SetInt("Level", 2);
      store->SetInt("FIRST_TIME_OFFER", 1);
    }
    // Reads in the scope see the pending writes...
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_EQ(store->GetString("DAILY_OFFER_TIME"), "2021_3_7_9_5_0");
    EXPECT_FALSE(store->HasKey("Gone"));
    // ...while the file, even after the inner scope ended, has none of them yet.
    const auto observer = PrefsStore::Open(folder.path());
    EXPECT_FALSE(observer->HasKey("Level"));
    EXPECT_FALSE(observer->HasKey("FIRST_TIME_OFFER"));
    EXPECT_TRUE(observer->HasKey("Gone"));
  }
  const auto reopened = PrefsStore::Open(folder.path());
  EXPECT_EQ(reopened->GetInt("Level"), 2);
  EXPECT_EQ(reopened->GetInt("FIRST_TIME_OFFER"), 1);
  EXPECT_EQ(reopened->GetString("DAILY_OFFER_TIME"), "2021_3_7_9_5_0");
  EXPECT_FALSE(reopened->HasKey("Gone"));
}

TEST(PrefsStore, TransactionLeftByAnExceptionIsDroppedAndLogged) {
  const TempFolder folder;
  const auto store = PrefsStore::Open(folder.path());
  LogCapture log;
  try {
    auto tx = store->BeginTransaction();
    store->SetInt("VIRTUAL_CURRENCY", 100);
    try {
      PrefsStore::Transaction inner(*store);
      store->SetInt("Weapon2", 1);
      throw std::runtime_error("purchase failed");
    } catch (const std::runtime_error&) {
    }
  } catch (...) {
    ADD_FAILURE() << "nothing should escape";
  }
  EXPECT_EQ(log.lines().size(), 1u);
  const auto reopened = PrefsStore::Open(folder.path());
  for (const PrefsStore* view : {store.get(), reopened.get()}) {
    EXPECT_FALSE(view->HasKey("VIRTUAL_CURRENCY"));
    EXPECT_FALSE(view->HasKey("Weapon2"));
  }
}

// --- refused writes ---------------------------------------------------------------------------

// While it lives, every database connection opened may not grow its file: a disk with no room
// left, as SQLite meets it (the refusal comes from SQLite itself, not from a stand-in).
class NoRoomForNewPages {
public:
  NoRoomForNewPages() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }
  ~NoRoomForNewPages() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }
  NoRoomForNewPages(const NoRoomForNewPages&) = delete;
  NoRoomForNewPages& operator=(const NoRoomForNewPages&) = delete;

private:
  // The limit cannot go below the file's size, so 1 means "not one page more".
  static int Limit(sqlite3* db, char** /*error*/, const void* /*api*/) {
    return sqlite3_exec(db, "PRAGMA max_page_count=1", nullptr, nullptr, nullptr);
  }
};

TEST(PrefsStore, RefusedWritesAndTransactionsAreNotReadBack) {
  const TempFolder folder;
  const auto control = std::make_shared<testing::RefusingPrefsBackend::Control>();
  const auto open = [&] {
    return std::make_unique<PrefsStore>(std::make_unique<testing::RefusingPrefsBackend>(
        SqlitePrefsBackend::OpenInFolder(folder.path()), control));
  };
  {
    const auto store = open();
    ASSERT_TRUE(store->SetInt("VIRTUAL_CURRENCY", 500));
    ASSERT_TRUE(store->SetString("SELECTED_PLAYER", "hero1"));

    control->refuseNext = 3;
    EXPECT_FALSE(store->SetInt("VIRTUAL_CURRENCY", 0));
    EXPECT_FALSE(store->DeleteKey("SELECTED_PLAYER"));
    EXPECT_FALSE(store->SetString("Weapon2", "x"));
    EXPECT_EQ(store->GetInt("VIRTUAL_CURRENCY"), 500);
    EXPECT_EQ(store->GetString("SELECTED_PLAYER"), "hero1");
    EXPECT_FALSE(store->HasKey("Weapon2"));

    // A refused transaction is dropped from memory whole, nested scopes included, and the next
    // write builds on what is stored.
    control->refuseNext = 1;
    {
      auto tx = store->BeginTransaction();
      store->SetInt("hero2", 1);
      {
        PrefsStore::Transaction inner(*store);
        store->SetInt("VIRTUAL_CURRENCY", 0);
        EXPECT_TRUE(inner.Commit());  // joined: the outermost decides
      }
      EXPECT_EQ(store->GetInt("VIRTUAL_CURRENCY"), 0);
      EXPECT_FALSE(tx.Commit());
    }
    EXPECT_FALSE(store->HasKey("hero2"));
    EXPECT_EQ(store->GetInt("VIRTUAL_CURRENCY"), 500);
    EXPECT_TRUE(store->SetInt("VIRTUAL_CURRENCY", store->GetInt("VIRTUAL_CURRENCY") + 50));
    {
      auto tx = store->BeginTransaction();
      store->SetInt("Level", 1);
      EXPECT_TRUE(tx.Commit());
    }
    EXPECT_EQ(control->refused, 4);
  }
  const auto reopened = PrefsStore::Open(folder.path());
  EXPECT_EQ(reopened->GetInt("VIRTUAL_CURRENCY"), 550);
  EXPECT_EQ(reopened->GetString("SELECTED_PLAYER"), "hero1");
  EXPECT_EQ(reopened->GetInt("Level"), 1);
  EXPECT_FALSE(reopened->HasKey("hero2"));
  EXPECT_FALSE(reopened->HasKey("Weapon2"));
}

TEST(PrefsStore, DatabaseOutOfRoomKeepsMemoryEqualToTheFile) {
  const TempFolder folder;
  PrefsStore::Open(folder.path())->SetInt("VIRTUAL_CURRENCY", 500);
  const std::string notes(64 * 1024, 'n');  // needs pages the file may not add
  {
    const NoRoomForNewPages full;
    LogCapture log;
    const auto store = PrefsStore::Open(folder.path());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();  // the file itself is fine

    EXPECT_FALSE(store->SetString("Notes", notes));
    EXPECT_FALSE(store->HasKey("Notes"));
    {
      auto tx = store->BeginTransaction();
      store->SetInt("hero2", 1);
      store->SetInt("VIRTUAL_CURRENCY", 0);
      store->SetString("Notes", notes);
      EXPECT_FALSE(tx.Commit());
    }
    EXPECT_FALSE(store->HasKey("hero2"));
    EXPECT_EQ(store->GetInt("VIRTUAL_CURRENCY"), 500);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].find("could not save 3 change(s)"), std::string::npos)
        << log.lines()[1];
    // A write that fits in the pages there are still lands.
    EXPECT_TRUE(store->SetInt("VIRTUAL_CURRENCY", 550));
  }
  const auto reopened = PrefsStore::Open(folder.path());
  EXPECT_EQ(reopened->GetInt("VIRTUAL_CURRENCY"), 550);
  EXPECT_FALSE(reopened->HasKey("hero2"));
  EXPECT_FALSE(reopened->HasKey("Notes"));
}

// --- killed processes -------------------------------------------------------------------------

// What a writer child tells the parent, one record per pipe write (atomic below PIPE_BUF).
struct Report {
  char kind = 0;  // 'R' opened (value = what it read), 'A' about to write, 'W' written
  int value = 0;
};

void Send(int fd, char kind, int value) {
  const Report report{kind, value};
  if (write(fd, &report, sizeof report) != sizeof report) std::_Exit(3);
}

bool Receive(int fd, Report& report) {
  auto* bytes = reinterpret_cast<char*>(&report);
  size_t got = 0;
  while (got < sizeof report) {
    const ssize_t n = read(fd, bytes + got, sizeof report - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

using Writer = void (*)(const fs::path& folder, int fd);

// Counts up one key, reporting around each SetInt.
void CountOneKey(const fs::path& folder, int fd) {
  const auto store = PrefsStore::Open(folder);
  int value = store->GetInt("Counter");
  Send(fd, 'R', value);
  for (;;) {
    ++value;
    Send(fd, 'A', value);
    store->SetInt("Counter", value);
    Send(fd, 'W', value);
  }
}

// Counts up two keys that must always agree, each pair written in one transaction.
void CountTwoKeysTogether(const fs::path& folder, int fd) {
  const auto store = PrefsStore::Open(folder);
  int value = store->GetInt("Left");
  Send(fd, 'R', value);
  for (;;) {
    ++value;
    Send(fd, 'A', value);
    {
      auto tx = store->BeginTransaction();
      store->SetInt("Left", value);
      store->SetInt("Right", value);
    }
    Send(fd, 'W', value);
  }
}

struct KillOutcome {
  bool opened = false;  // the child got as far as reading the store
  int read = 0;
  int announced = 0;
  int written = 0;
};

// Runs writer in a fresh child and kills it with SIGKILL after a random short delay, counted
// from when it has opened the store, or from the fork when waitForOpen is false (so that kills
// also land inside Open). Returns what the child reported before it died.
KillOutcome RunAndKill(const fs::path& folder, Writer writer, std::mt19937& rng, bool waitForOpen,
                       int startValue) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    alarm(30);  // never outlive a parent that went wrong
    writer(folder, fds[1]);
    std::_Exit(0);
  }
  close(fds[1]);
  KillOutcome outcome{false, startValue, startValue, startValue};
  Report report;
  if (waitForOpen && Receive(fds[0], report) && report.kind == 'R') {
    outcome.opened = true;
    outcome.read = outcome.announced = outcome.written = report.value;
  }
  std::uniform_int_distribution<int> delayUs(0, waitForOpen ? 3000 : 4000);
  std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  while (Receive(fds[0], report)) {
    if (report.kind == 'R') {
      outcome.opened = true;
      outcome.read = outcome.announced = outcome.written = report.value;
    }
    if (report.kind == 'A') outcome.announced = report.value;
    if (report.kind == 'W') outcome.written = report.value;
  }
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  return outcome;
}

// Opens the store as the next run of the game would; a kill must never make it look damaged.
std::unique_ptr<PrefsStore> OpenAfterKill(const fs::path& folder) {
  LogCapture log;
  auto store = PrefsStore::Open(folder);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  return store;
}

unsigned TestSeed() {
  const unsigned seed = std::random_device{}();
  std::cout << "[ seed     ] " << seed << "\n";
  return seed;
}

TEST(PrefsStore, KillInsideATransactionLeavesNoneOfItsWrites) {
  const TempFolder folder;
  const pid_t pid = fork();
  if (pid == 0) {
    const auto store = PrefsStore::Open(folder.path());
    store->SetInt("Level", 3);
    auto tx = store->BeginTransaction();
    store->SetInt("VIRTUAL_CURRENCY", 50);
    store->SetString("DAILY_OFFER_TIME", "2021_3_7_9_5_0");
    raise(SIGKILL);
    std::_Exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  const auto store = OpenAfterKill(folder.path());
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_FALSE(store->HasKey("VIRTUAL_CURRENCY"));
  EXPECT_FALSE(store->HasKey("DAILY_OFFER_TIME"));
}

TEST(PrefsStore, WriterKilledAtRandomMomentsKeepsEveryReportedWrite) {
  const TempFolder folder;
  std::mt19937 rng(TestSeed());
  int stored = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const KillOutcome outcome = RunAndKill(folder.path(), CountOneKey, rng, round % 5 != 0, stored);
    if (outcome.opened) {
      EXPECT_EQ(outcome.read, stored) << "the child read another value";
    }
    const int now = OpenAfterKill(folder.path())->GetInt("Counter");
    // A kill between 'A' and 'W' may fall before or after the commit; either value is right
    // there, and no store can promise more. Everything reported as written must be there.
    if (outcome.announced > outcome.written) {
      EXPECT_TRUE(now == outcome.written || now == outcome.announced)
          << "stored " << now << ", written " << outcome.written << ", announced "
          << outcome.announced;
    } else {
      EXPECT_EQ(now, outcome.written);
    }
    stored = now;
  }
  EXPECT_GT(stored, 0) << "the writer never got to write: the test proved nothing";
}

TEST(PrefsStore, TransactionKilledWhileCommittingLandsWholeOrNotAtAll) {
  const TempFolder folder;
  std::mt19937 rng(TestSeed());
  int stored = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const KillOutcome outcome = RunAndKill(folder.path(), CountTwoKeysTogether, rng, true, stored);
    const auto store = OpenAfterKill(folder.path());
    const int left = store->GetInt("Left");
    EXPECT_EQ(store->GetInt("Right"), left);
    EXPECT_TRUE(left == outcome.written || left == outcome.announced)
        << "stored " << left << ", written " << outcome.written;
    stored = left;
  }
  EXPECT_GT(stored, 0) << "the writer never got to write: the test proved nothing";
}

// --- damaged files ----------------------------------------------------------------------------

// A real database with enough rows to span many pages, as bytes.
std::string RealDatabaseBytes() {
  const TempFolder scratch;
  {
    const auto store = PrefsStore::Open(scratch.path());
    auto tx = store->BeginTransaction();
    for (int i = 0; i < 400; ++i)
      store->SetString("Key" + std::to_string(i),
                       std::string(200, static_cast<char>('a' + i % 26)));
  }
  return ReadFile(scratch.file());
}

std::string ForeignDatabaseBytes() {
  const TempFolder scratch;
  ExecSql(scratch.file("other.db"),
          "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3)");
  return ReadFile(scratch.file("other.db"));
}

TEST(PrefsStore, DamagedDatabaseIsMovedAsideIntactAndTheStoreStartsEmpty) {
  const std::string real = RealDatabaseBytes();
  ASSERT_GT(real.size(), 16384u);
  struct Case {
    const char* name;
    std::string bytes;
    std::string walBytes;    // a -wal companion to move along, when not empty
    bool earlierNamesTaken;  // damaged-1 and damaged-2-wal exist already and must stay untouched
  };
  const std::vector<Case> cases = {
      {"random bytes", RandomBytes(8192, 1), "", false},
      {"random bytes with a log beside it", RandomBytes(8192, 2), RandomBytes(5000, 3), false},
      {"truncated database", real.substr(0, real.size() / 2), "", false},
      {"database header then garbage", "SQLite format 3\0"s + RandomBytes(4080, 4), "", false},
      {"another program's database", ForeignDatabaseBytes(), "", false},
      {"random bytes, earlier names taken", RandomBytes(3000, 5), RandomBytes(100, 6), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    const fs::path file = folder.file();
    WriteFile(file, c.bytes);
    if (!c.walBytes.empty()) WriteFile(folder.file("prefs.sqlite3-wal"), c.walBytes);
    if (c.earlierNamesTaken) {
      WriteFile(folder.file("prefs.sqlite3.damaged-1"), "earlier");
      WriteFile(folder.file("prefs.sqlite3.damaged-2-wal"), "earlier log");
    }
    const fs::path target =
        folder.file(c.earlierNamesTaken ? "prefs.sqlite3.damaged-3" : "prefs.sqlite3.damaged-1");

    std::unique_ptr<PrefsStore> store;
    {
      LogCapture log;
      store = PrefsStore::Open(folder.path());
      ASSERT_EQ(log.lines().size(), 1u);
      const std::string& line = log.lines()[0];
      EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;
      EXPECT_NE(line.find(target.string() + " "), std::string::npos) << line;
    }
    ExpectFileHolds(target, c.bytes);
    if (!c.walBytes.empty()) ExpectFileHolds(target.string() + "-wal", c.walBytes);
    if (c.earlierNamesTaken) {
      ExpectFileHolds(folder.file("prefs.sqlite3.damaged-1"), "earlier");
      ExpectFileHolds(folder.file("prefs.sqlite3.damaged-2-wal"), "earlier log");
    }

    EXPECT_FALSE(store->HasKey("Key0"));
    store->SetInt("Level", 3);
    store.reset();
    LogCapture quiet;
    EXPECT_EQ(PrefsStore::Open(folder.path())->GetInt("Level"), 3);
    EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
    ExpectFileHolds(target, c.bytes);
  }
}

TEST(PrefsStore, DirectoryInPlaceOfTheFileIsMovedAside) {
  const TempFolder folder;
  fs::create_directory(folder.file());
  WriteFile(folder.file() / "note.txt", "keep me");
  LogCapture log;
  const auto store = PrefsStore::Open(folder.path());
  ASSERT_EQ(log.lines().size(), 1u);
  const fs::path target = folder.file("prefs.sqlite3.damaged-1");
  EXPECT_NE(log.lines()[0].find(target.string()), std::string::npos) << log.lines()[0];
  EXPECT_EQ(ReadFile(target / "note.txt"), "keep me");
  store->SetInt("Level", 1);
  EXPECT_EQ(PrefsStore::Open(folder.path())->GetInt("Level"), 1);
}

TEST(PrefsStore, UnusableDataFolderFallsBackToMemory) {
  const TempFolder folder;
  const fs::path notAFolder = folder.file("plain_file");
  WriteFile(notAFolder, "not a folder");
  LogCapture log;
  const auto store = PrefsStore::Open(notAFolder);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("memory"), std::string::npos) << log.lines()[0];
  store->SetInt("Level", 2);
  store->SetString("Selected", "Hat3");
  EXPECT_EQ(store->GetInt("Level"), 2);
  EXPECT_EQ(store->GetString("Selected"), "Hat3");
  EXPECT_EQ(ReadFile(notAFolder), "not a folder");
}

}  // namespace
}  // namespace engine
