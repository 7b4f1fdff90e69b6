// Fuzzes the values a preference database can hold: rows of any SQLite type (integers out of
// range, reals, text, blobs, text that looks like a number) under the game's own keys, written
// behind the store's back, then read through the store and the game's flag and time readers.
// A value of the other type reads as absent; a value of the right type reads back exactly.
#include <sqlite3.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/services/pref_keys.h"
#include "game/services/timestamp_text.h"
#include "platform/core/prefs_sqlite.h"
#include "platform/core/prefs_store.h"

namespace {

// Reads the input as rows: key choice, SQLite type, length, then that many value bytes.
struct Row {
  std::string key;
  int type = SQLITE_INTEGER;
  std::string bytes;
};

std::vector<Row> Rows(const std::uint8_t* data, std::size_t size) {
  const auto table = PrefKeys::Table();
  std::vector<Row> rows;
  std::size_t i = 0;
  while (i + 3 <= size && rows.size() < 32) {
    Row row;
    const std::size_t pick = data[i] % (table.size() + 2);
    row.key = pick < table.size()    ? std::string(table[pick].key)
              : pick == table.size() ? std::string(PrefKeys::DEFAULT_ITEM)
                                     : PrefKeys::LevelStar(data[i] % 12);
    row.type = 1 + data[i + 1] % 5;  // SQLITE_INTEGER .. SQLITE_NULL
    const std::size_t length = std::min<std::size_t>(data[i + 2], size - i - 3);
    row.bytes.assign(reinterpret_cast<const char*>(data + i + 3), length);
    i += 3 + length;
    rows.push_back(std::move(row));
  }
  return rows;
}

long long AsInteger(const std::string& bytes) {
  long long v = 0;
  for (std::size_t i = 0; i < bytes.size() && i < 8; ++i)
    v = static_cast<long long>(static_cast<unsigned long long>(v) << 8 |
                               static_cast<unsigned char>(bytes[i]));
  return v;
}

// Stores the rows with SQLite directly; returns what each key holds last.
std::map<std::string, Row> Plant(const std::filesystem::path& file, const std::vector<Row>& rows) {
  std::map<std::string, Row> last;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fuzz::Fail("cannot open the planted store");
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert,
                     nullptr);
  for (const Row& row : rows) {
    sqlite3_bind_text(insert, 1, row.key.c_str(), -1, SQLITE_TRANSIENT);
    switch (row.type) {
      case SQLITE_INTEGER:
        sqlite3_bind_int64(insert, 2, AsInteger(row.bytes));
        break;
      case SQLITE_FLOAT:
        sqlite3_bind_double(insert, 2, static_cast<double>(AsInteger(row.bytes)) / 7.0);
        break;
      case SQLITE_TEXT:
        sqlite3_bind_text(insert, 2, row.bytes.data(), static_cast<int>(row.bytes.size()),
                          SQLITE_TRANSIENT);
        break;
      case SQLITE_BLOB:
        sqlite3_bind_blob(insert, 2, row.bytes.data(), static_cast<int>(row.bytes.size()),
                          SQLITE_TRANSIENT);
        break;
      default:
        sqlite3_bind_null(insert, 2);  // refused by NOT NULL: the key keeps its last value
        break;
    }
    if (sqlite3_step(insert) == SQLITE_DONE) last[row.key] = row;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietEngine();
  const auto folder = fuzz::Scratch() / "prefs";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  engine::PrefsStore::Open(folder);  // a fresh store with its schema
  const auto planted = Plant(folder / engine::SqlitePrefsBackend::kFileName, Rows(data, size));

  const auto store = engine::PrefsStore::Open(folder);
  for (const auto& [key, row] : planted) {
    const long long number = AsInteger(row.bytes);
    const bool isInt = row.type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
                       number <= std::numeric_limits<int>::max();
    const bool isText = row.type == SQLITE_TEXT && row.bytes.find('\0') == std::string::npos;
    if (isInt && store->GetInt(key, -7) != static_cast<int>(number))
      fuzz::Fail("a stored integer did not read back");
    if (isText && store->GetString(key, "absent") != row.bytes)
      fuzz::Fail("a stored text did not read back");
    if (!isInt && store->GetInt(key, -7) != -7 && row.type != SQLITE_TEXT)
      fuzz::Fail("a value that is not an integer read as one");
    if (isText && store->GetInt(key, -7) != -7) fuzz::Fail("a stored text read as an integer");
  }
  // The game's readers of flags and times on whatever is there.
  for (const auto& info : PrefKeys::Table()) {
    (void)store->GetInt(info.key, info.absentInt);
    (void)TimestampText::Read(store->GetString(info.key, info.absentString));
  }
  return 0;
}
