// The store keeps every value in memory (there are few and they are small) and hands each write,
// or each transaction's writes, to the backend before returning.
#include "platform/core/prefs_store.h"

#include <cassert>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace engine {

// An int may replace a string under the same key and the reverse, and removing an absent key does
// nothing. The store and backends share this function, so both sides end up with the same map.
void MergeChanges(PrefsMap& values, std::span<const PrefsChange> changes) {
  for (const PrefsChange& change : changes) {
    if (change.value) {
      values.insert_or_assign(change.key, *change.value);
    } else if (const auto it = values.find(change.key); it != values.end()) {
      values.erase(it);
    }
  }
}

bool MemoryPrefsBackend::Apply(std::span<const PrefsChange> changes) {
  MergeChanges(values_, changes);
  return true;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& dataFolder) {
  return std::make_unique<PrefsStore>(OpenPlatformPrefsBackend(dataFolder));
}

// backend_ is declared before values_, so it is already set when LoadAll runs here; swapping the
// members would call through an unset pointer.
PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend)
    : backend_(std::move(backend)), values_(backend_->LoadAll()) {}

PrefsStore::~PrefsStore() {
  // A live Transaction holds a reference to the store and its destructor would still call into it.
  assert(transactionDepth_ == 0 && "PrefsStore destroyed inside one of its transactions");
}

// The pointer leads into one of the maps and holds only until the next write, so the getters copy
// the value out at once.
const PrefsValue* PrefsStore::Find(std::string_view key) const {
  if (transactionDepth_ > 0) {
    // An entry without a value is a queued removal and must hide the stored one: with a=1 stored
    // and a deleted in the scope, GetInt("a", 5) gives 5.
    if (const auto it = pending_.find(key); it != pending_.end())
      return it->second ? &*it->second : nullptr;
  }
  const auto it = values_.find(key);
  return it != values_.end() ? &it->second : nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const PrefsValue* value = Find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefsValue* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
  return Write(key, PrefsValue(value));
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, PrefsValue(std::string(value)));
}

bool PrefsStore::DeleteKey(std::string_view key) {
  return Write(key, std::nullopt);
}

bool PrefsStore::Write(std::string_view key, std::optional<PrefsValue> value) {
  if (transactionDepth_ > 0) {
    // One entry per key: setting a to 1, then to 2, sends the backend a single change, a=2.
    pending_.insert_or_assign(std::string(key), std::move(value));
    return true;
  }
  const PrefsChange change{std::string(key), std::move(value)};
  return Commit(std::span(&change, 1));
}

bool PrefsStore::Commit(std::span<const PrefsChange> changes) {
  // Memory follows the backend only: a change it refused (and logged) must not be read back,
  // or later writes would store state derived from it, and a "both or neither" pair would end
  // up as one of the two.
  if (!backend_->Apply(changes)) return false;
  MergeChanges(values_, changes);
  return true;
}

PrefsStore::Transaction PrefsStore::BeginTransaction() {
  return Transaction(*this);
}

bool PrefsStore::EndTransaction(bool unwinding) {
  assert(transactionDepth_ > 0 && "transaction ended twice");
  // The flag outlives the nested scope, so an outer Commit still fails when the exception was
  // caught in between.
  if (unwinding) transactionAborted_ = true;
  if (--transactionDepth_ > 0) return true;

  // Depth is 0 and the queue is emptied before anything can fail, so the next transaction starts
  // with no leftovers.
  auto pending = std::exchange(pending_, {});
  if (std::exchange(transactionAborted_, false)) {
    Log("Prefs: a transaction was left by an exception; its " + std::to_string(pending.size()) +
        " write(s) were dropped");
    return false;
  }
  if (pending.empty()) return true;

  std::vector<PrefsChange> changes;
  changes.reserve(pending.size());
  // Changes go out in key order, not write order, which is harmless as no key occurs twice.
  for (auto& [key, value] : pending) changes.push_back({key, std::move(value)});
  return Commit(changes);
}

PrefsStore::Transaction::Transaction(PrefsStore& store)
    : store_(store), uncaughtAtStart_(std::uncaught_exceptions()) {
  ++store_.transactionDepth_;
}

PrefsStore::Transaction::~Transaction() {
  // Comparing counts lets a scope opened during unwinding end normally: 1 at its start and 1 at
  // its end means no new exception.
  if (!ended_) store_.EndTransaction(std::uncaught_exceptions() > uncaughtAtStart_);
}

bool PrefsStore::Transaction::Commit() {
  assert(!ended_ && "transaction committed twice");
  // Set first, so the destructor does not lower the depth a second time.
  ended_ = true;
  return store_.EndTransaction(false);
}

}  // namespace engine
