// The preference store: integer and string values by key that outlive the process. Every write is
// committed before the call returns, so a killed game loses nothing it has written. Main thread.
// Where the values live is up to a PrefsBackend: a database file natively, memory as fallback.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, std::string>;
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;

// One write: a new value for a key, or its removal when value is empty.
struct PrefsChange {
  std::string key;
  std::optional<PrefsValue> value;
};

// Applies changes to values in order: later changes of a key win.
void MergeChanges(PrefsMap& values, std::span<const PrefsChange> changes);

class PrefsBackend {
public:
  virtual ~PrefsBackend() = default;

  // Every value kept, read once when the store opens.
  virtual PrefsMap LoadAll() = 0;
  // Keeps all the changes or none of them, and they are safe from a process kill when this
  // returns. Returns false, after logging why, when they could not be kept.
  virtual bool Apply(std::span<const PrefsChange> changes) = 0;
};

// Values that last as long as the process: the fallback when no file can be used, and for tests.
class MemoryPrefsBackend final : public PrefsBackend {
public:
  MemoryPrefsBackend() = default;
  explicit MemoryPrefsBackend(PrefsMap values) : values_(std::move(values)) {}

  PrefsMap LoadAll() override { return values_; }
  bool Apply(std::span<const PrefsChange> changes) override;

private:
  PrefsMap values_;
};

// The backend of this platform for a data folder: the SQLite file natively, the browser's storage
// in a page (one store per site, whatever the folder). Never null.
std::unique_ptr<PrefsBackend> OpenPlatformPrefsBackend(const std::filesystem::path& dataFolder);

class PrefsStore final {
public:
  class Transaction;

  // The store of a data folder (created if missing). Never fails: a file that cannot be used is
  // moved aside and logged, and the store starts empty; if even that is impossible it keeps
  // values in memory for this run.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataFolder);

  explicit PrefsStore(std::unique_ptr<PrefsBackend> backend);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key holding the other type reads as absent, so the default comes back.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  // Each returns whether the write is kept. When the backend refuses it (it logs why) the store
  // goes on reading what the backend holds, so nothing later is derived from a value that is not
  // there. Inside a transaction they only queue the write; the transaction's Commit tells.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);

  // Writes until the returned scope ends are kept together: both or neither.
  [[nodiscard]] Transaction BeginTransaction();

private:
  const PrefsValue* Find(std::string_view key) const;
  bool Write(std::string_view key, std::optional<PrefsValue> value);
  bool Commit(std::span<const PrefsChange> changes);
  bool EndTransaction(bool unwinding);

  std::unique_ptr<PrefsBackend> backend_;
  PrefsMap values_;  // exactly what the backend holds
  // Writes of the open transaction, by key; an empty value is a removal.
  std::map<std::string, std::optional<PrefsValue>, std::less<>> pending_;
  int transactionDepth_ = 0;
  bool transactionAborted_ = false;
};

// Writes made while a Transaction lives are committed together when the outermost one ends
// normally (by Commit or by leaving its scope); nested scopes join the outermost. Reads in the
// scope see the pending writes. If any scope is left by an exception the whole transaction is
// dropped (and logged), since its writes were meant to land together with ones that never
// happened. A transaction the backend refuses is dropped from memory as well.
class PrefsStore::Transaction final {
public:
  explicit Transaction(PrefsStore& store);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Ends this scope now. The outermost scope commits and returns whether every write was kept
  // (false: none of them was, in memory either). A nested scope only joins the outermost one,
  // whose outcome is not known yet, and returns true.
  bool Commit();

private:
  PrefsStore& store_;
  int uncaughtAtStart_ = 0;
  bool ended_ = false;
};

}  // namespace engine
