// SQLite preference backend. Durability: WAL journal with synchronous=NORMAL. A commit has been
// written to the WAL file (the OS holds it) when sqlite3_step returns, so a killed process loses
// nothing; only a power cut can drop the last commits, and even then the file stays consistent.
// Nothing here ever replaces or deletes a file it did not create: a bad one is moved aside.
#ifndef __EMSCRIPTEN__  // a page keeps its values in the browser's storage instead
#include "platform/core/prefs_sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace {

constexpr int kApplicationId = 0x484C7066;  // "HLpf": tells our file from any other database
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

// Failures that say nothing about the file itself; it is left where it is.
bool IsTransient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
      return true;
    default:
      return false;
  }
}

// Anything at the path, even a dangling link or an entry we may not look at, counts as there.
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  return std::filesystem::path(path.string() + suffix);
}

// A rename that fails rather than replace an existing target.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __linux__
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // File systems without that flag: link refuses an existing name, so nothing is overwritten.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  if (unlink(from.c_str()) != 0) {
    const int error = errno;
    unlink(to.c_str());  // the second name of the same file, never someone else's
    errno = error;
    return false;
  }
  return true;
}

struct MoveResult {
  bool moved = false;
  std::filesystem::path target;
  std::string error;
};

// Moves the database and its -wal/-shm companions to the first "<name>.damaged-N" for which none
// of the three names is taken. The main file goes first so that its log never lands next to a
// fresh database, which would replay it.
MoveResult MoveAside(const std::filesystem::path& file) {
  static constexpr const char* kSuffixes[] = {"", "-wal", "-shm"};
  for (int n = 1; n < 100000; ++n) {
    const std::filesystem::path target = WithSuffix(file, ".damaged-" + std::to_string(n));
    bool taken = false;
    for (const char* suffix : kSuffixes) taken = taken || Exists(WithSuffix(target, suffix));
    if (taken) continue;

    bool movedAny = false;
    bool raced = false;
    for (const char* suffix : kSuffixes) {
      const std::filesystem::path from = WithSuffix(file, suffix);
      const std::filesystem::path to = WithSuffix(target, suffix);
      if (!Exists(from)) continue;
      if (RenameNoReplace(from, to)) {
        movedAny = true;
        continue;
      }
      if (errno == EEXIST && !movedAny) {
        raced = true;  // the name was taken since we looked: try the next one
        break;
      }
      return {
          false, target,
          "moving " + from.string() + " to " + to.string() + " failed: " + std::strerror(errno)};
    }
    if (!raced) return {true, target, {}};
  }
  return {false, {}, "no free name to move it to"};
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      out = sqlite3_column_int64(statement, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

// The first column of every row, as text.
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& out, int column = 0) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      out.emplace_back(text ? text : "");
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

}  // namespace

struct SqlitePrefsBackend::Attempt {
  std::unique_ptr<SqlitePrefsBackend> backend;  // set when the file is fit for use
  std::string problem;                          // otherwise what is wrong, for the log
  bool transient = false;                       // the file is fine but out of reach for now
};

SqlitePrefsBackend::SqlitePrefsBackend(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
  for (sqlite3_stmt* statement : {upsert_, erase_, begin_, commit_, rollback_})
    sqlite3_finalize(statement);
  sqlite3_close(db_);
}

SqlitePrefsBackend::Attempt SqlitePrefsBackend::TryOpen(const std::filesystem::path& file) {
  if (!Exists(file) && Exists(WithSuffix(file, "-wal")))
    return {nullptr, "is missing but its write-ahead log is there", false};

  sqlite3* db = nullptr;
  const int openRc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // From here the backend owns the handle and closes it on every way out.
  std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend(db, file));
  const auto fail = [&](int rc, const std::string& what) {
    return Attempt{nullptr, what + " (" + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")",
                   IsTransient(rc)};
  };
  if (openRc != SQLITE_OK) return fail(openRc, "could not be opened");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not checkpoint into it: a file moved aside
  // keeps the bytes it had.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  long long objects = 0;
  if (const int rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects); rc != SQLITE_OK)
    return fail(rc, "could not be read");
  std::vector<std::string> verdict;
  if (const int rc = QueryTexts(db, "PRAGMA quick_check(1)", verdict); rc != SQLITE_OK)
    return fail(rc, "could not be checked");
  if (verdict.empty() || verdict.front() != "ok")
    return {nullptr, "failed its check (" + (verdict.empty() ? "no answer" : verdict.front()) + ")",
            false};

  const bool fresh = objects == 0;
  if (!fresh) {
    long long applicationId = 0;
    long long version = 0;
    std::vector<std::string> columns;
    int rc = QueryInt(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryTexts(db, "PRAGMA table_info(prefs)", columns, 1);
    if (rc != SQLITE_OK) return fail(rc, "could not be read");
    if (applicationId != kApplicationId)
      return {nullptr, "is not a preference database (another application's schema)", false};
    if (version != kSchemaVersion)
      return {nullptr,
              "has schema version " + std::to_string(version) + ", expected " +
                  std::to_string(kSchemaVersion),
              false};
    if (columns != std::vector<std::string>{"key", "value"})
      return {nullptr, "has a damaged schema (unexpected prefs table)", false};
  }

  if (sqlite3_db_readonly(db, "main") == 1) return {nullptr, "is read-only", false};
  std::vector<std::string> mode;
  if (const int rc = QueryTexts(db, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK)
    return fail(rc, "could not switch to the WAL journal");
  if (mode.empty() || mode.front() != "wal") return {nullptr, "refused the WAL journal", false};
  if (fresh) {
    // The column has no declared type, so SQLite keeps integers and text as they were bound.
    const std::string schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
        ";COMMIT;";
    if (const int rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail(rc, "could not be set up");
  }
  if (const int rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
      rc != SQLITE_OK)
    return fail(rc, "could not be set up");
  if (!backend->Prepare()) return fail(sqlite3_errcode(db), "could not be set up");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::move(backend), {}, false};
}

bool SqlitePrefsBackend::Prepare() {
  const auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
           SQLITE_OK;
  };
  return prepare(
             "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             upsert_) &&
         prepare("DELETE FROM prefs WHERE key = ?1", erase_) &&
         prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) &&
         prepare("ROLLBACK", rollback_);
}

std::unique_ptr<PrefsBackend> SqlitePrefsBackend::OpenInFolder(
    const std::filesystem::path& dataFolder) {
  const std::string inMemory = "keeping values in memory for this run";
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  if (ec) {
    Log("Prefs: could not create the data folder " + dataFolder.string() + " (" + ec.message() +
        "); " + inMemory);
    return std::make_unique<MemoryPrefsBackend>();
  }

  const std::filesystem::path file = dataFolder / kFileName;
  Attempt first = TryOpen(file);
  if (first.backend) return std::move(first.backend);

  const std::string what = "Prefs: " + file.string() + " " + first.problem + "; ";
  if (first.transient) {
    Log(what + "left it as it is, " + inMemory);
    return std::make_unique<MemoryPrefsBackend>();
  }
  if (!Exists(file) && !Exists(WithSuffix(file, "-wal"))) {
    // Nothing to move aside: the folder itself does not let us keep a file.
    Log(what + inMemory);
    return std::make_unique<MemoryPrefsBackend>();
  }
  const MoveResult moved = MoveAside(file);
  if (!moved.moved) {
    Log(what + "could not move it aside (" + moved.error + "), " + inMemory);
    return std::make_unique<MemoryPrefsBackend>();
  }
  Attempt fresh = TryOpen(file);
  if (!fresh.backend) {
    Log(what + "moved it to " + moved.target.string() + " but could not start a new one there (" +
        fresh.problem + "), " + inMemory);
    return std::make_unique<MemoryPrefsBackend>();
  }
  Log(what + "moved it to " + moved.target.string() + " and started an empty store");
  return std::move(fresh.backend);
}

PrefsMap SqlitePrefsBackend::LoadAll() {
  PrefsMap values;
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
  int ignored = 0;
  while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const sqlite3_int64 number = sqlite3_column_int64(select, 1);
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER:
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
          values.emplace(std::move(key), static_cast<int>(number));
        else
          ++ignored;
        break;
      case SQLITE_TEXT:
        values.emplace(std::move(key),
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                   static_cast<size_t>(sqlite3_column_bytes(select, 1))));
        break;
      default:
        ++ignored;
        break;
    }
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE)
    Log("Prefs: could not read all of " + file_.string() + " (" + sqlite3_errmsg(db_) + ")");
  sqlite3_finalize(select);
  // Only someone else's hand can put such values there; they read as absent, and a write of the
  // key replaces them.
  if (ignored > 0)
    Log("Prefs: " + file_.string() + " holds " + std::to_string(ignored) +
        " value(s) that are neither a 32-bit integer nor text; they read as absent");
  return values;
}

bool SqlitePrefsBackend::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool SqlitePrefsBackend::Apply(std::span<const PrefsChange> changes) {
  // A single statement commits on its own; only batches need an explicit transaction.
  const bool batch = changes.size() > 1;
  bool ok = !batch || Run(begin_);
  for (size_t i = 0; ok && i < changes.size(); ++i) {
    const PrefsChange& change = changes[i];
    sqlite3_stmt* statement = change.value ? upsert_ : erase_;
    sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()),
                      SQLITE_STATIC);
    if (change.value) {
      if (const int* number = std::get_if<int>(&*change.value)) {
        sqlite3_bind_int(statement, 2, *number);
      } else {
        const std::string& text = std::get<std::string>(*change.value);
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    ok = Run(statement);
  }
  if (ok && batch) ok = Run(commit_);
  if (ok) return true;

  const std::string error = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) Run(rollback_);
  Log("Prefs: could not save " + std::to_string(changes.size()) + " change(s) to " +
      file_.string() + " (" + error + "); the values stored before stay");
  return false;
}

std::unique_ptr<PrefsBackend> OpenPlatformPrefsBackend(const std::filesystem::path& dataFolder) {
  return SqlitePrefsBackend::OpenInFolder(dataFolder);
}

}  // namespace engine
#endif
