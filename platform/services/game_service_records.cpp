// The game-service table. Writes are single statements, committed before they return, as the
// preference store's own writes are.
#include "platform/services/game_service_records.h"

#include <algorithm>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
// A page has no database of ours: the rows last as long as the page.
namespace engine {

// Keeps the highest value for each pair of kind and id, and lists the rows of one kind in id
// order. The page build holds them in memory_ alone; the other build uses an SQLite table and
// turns to memory_ when db_ is null. The constructor settles which store is used, and KeepBest and
// All follow that choice for the object's life.
GameServiceRecords::GameServiceRecords(const std::filesystem::path&) {}
GameServiceRecords::~GameServiceRecords() = default;

void GameServiceRecords::KeepBest(const std::string& kind, const std::string& id, double value) {
  // try_emplace leaves an existing entry alone, so a stored 50 meeting a new 30 goes on to the max
  // below and stays 50.
  auto [it, added] = memory_.try_emplace({kind, id}, value);
  if (!added) it->second = std::max(it->second, value);
}

std::vector<std::pair<std::string, double>> GameServiceRecords::All(const std::string& kind) const {
  std::vector<std::pair<std::string, double>> rows;
  // The map sorts by kind and then id, so the matching rows come out ordered by id.
  for (const auto& [key, value] : memory_)
    if (key.first == kind) rows.emplace_back(key.second, value);
  return rows;
}

}  // namespace engine
#else
#include <sqlite3.h>

namespace engine {

namespace {
// The primary key over kind and id is what the ON CONFLICT clause in KeepBest relies on; without
// it that statement would not prepare.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS game_service(kind TEXT NOT NULL, id TEXT NOT NULL, "
    "value REAL NOT NULL, PRIMARY KEY(kind, id)) WITHOUT ROWID";
}  // namespace

GameServiceRecords::GameServiceRecords(const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) return;
  const std::filesystem::path file = dataFolder / "prefs.sqlite3";
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    // Set before the schema runs, so that a lock held by another connection to the same file is
    // waited for, up to 2000 ms, rather than failing at once.
    sqlite3_busy_timeout(db, 2000);
    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    // The message is built before closing because its text belongs to the connection. A failed
    // open usually still yields a handle that must be closed; db is null only when none could be
    // allocated, and then the code alone gives the text.
    Log("GameService: scores kept in memory for this run; " + file.string() + ": " +
        (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_close(db);
    return;
  }
  db_ = db;
}

GameServiceRecords::~GameServiceRecords() {
  // Closing a null handle does nothing, which covers the in-memory case.
  sqlite3_close(db_);
}

void GameServiceRecords::KeepBest(const std::string& kind, const std::string& id, double value) {
  if (!db_) {
    auto [it, added] = memory_.try_emplace({kind, id}, value);
    if (!added) it->second = std::max(it->second, value);
    return;
  }
  sqlite3_stmt* stmt = nullptr;
  // One statement inserts or raises: with 1200 stored, a new 900 leaves 1200 and a new 1500
  // replaces it.
  const char* sql =
      "INSERT INTO game_service(kind, id, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(kind, id) DO UPDATE SET value = max(value, excluded.value)";
  int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(stmt, 3, value);
    rc = sqlite3_step(stmt);
  }
  // Finalizing a null statement is harmless, so this also runs after a failed prepare.
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE)
    Log(std::string("GameService: could not keep ") + kind + " " + id + ": " + sqlite3_errmsg(db_));
  memory_.erase({kind, id});
}

std::vector<std::pair<std::string, double>> GameServiceRecords::All(const std::string& kind) const {
  std::vector<std::pair<std::string, double>> rows;
  if (!db_) {
    for (const auto& [key, value] : memory_)
      if (key.first == kind) rows.emplace_back(key.second, value);
    return rows;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT id, value FROM game_service WHERE kind = ?1 ORDER BY id", -1,
                         &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
    // Column text lasts only until the next step or finalize, so each row copies it into a string
    // here. If the prepare fails, the result is an empty list.
    while (sqlite3_step(stmt) == SQLITE_ROW)
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        sqlite3_column_double(stmt, 1));
  }
  sqlite3_finalize(stmt);
  return rows;
}

}  // namespace engine
#endif
