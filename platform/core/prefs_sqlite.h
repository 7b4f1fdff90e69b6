// The native preference backend: one SQLite database, prefs.sqlite3, in the data folder. The
// SQLite header stays in the source file; this one only points at its handles.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/core/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsBackend final : public PrefsBackend {
public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // The database of dataFolder, creating folder and file as needed. A file that cannot be used
  // (unopenable, not a database, failing its check, someone else's schema) is moved aside under a
  // new name with its companions, one line is logged, and an empty database takes its place. When
  // that is impossible too, or the file is only out of reach for now (locked, disk full), the
  // values are kept in memory for this run and the file is left alone. Never returns null.
  static std::unique_ptr<PrefsBackend> OpenInFolder(const std::filesystem::path& dataFolder);

  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  PrefsMap LoadAll() override;
  bool Apply(std::span<const PrefsChange> changes) override;

private:
  struct Attempt;
  static Attempt TryOpen(const std::filesystem::path& file);

  SqlitePrefsBackend(sqlite3* db, std::filesystem::path file);
  bool Prepare();
  bool Run(sqlite3_stmt* statement);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  // Prepared once: a write is then only bind, step and reset.
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
