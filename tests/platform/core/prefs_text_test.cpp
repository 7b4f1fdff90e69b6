// The browser's preference backend over a slot in memory: values come back with their types,
// every write reaches the slot whole before it returns, a failed write leaves the slot (and what
// the store reads) as it was,
// and damaged data is kept aside with a log line while the game starts from defaults.
#include "platform/core/prefs_text.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"

namespace engine {
namespace {

// Storage shared between the slot the backend owns and the test.
struct Storage {
  // The live text sits under "prefs" and copies of damaged text under "prefs.damaged-N". A test
  // can plant text here before opening a store, or check what was left behind.
  std::map<std::string, std::string> items;
  // While set, Write and KeepAside both fail with QuotaExceededError and leave the items
  // untouched; Read still works.
  bool full = false;
  // Counts successful Write calls only. Refused writes and KeepAside don't move it, so a
  // difference between two readings is the number of saves.
  int writes = 0;
};

// Holds a reference to the Storage, not a copy, so several slots can work on the same items. The
// Storage must outlive every store opened over it, which is why each test declares it first.
class FakeSlot final : public PrefsTextSlot {
public:
  explicit FakeSlot(Storage& storage) : storage_(storage) {}
  std::string name() const override { return "the test slot"; }
  std::optional<std::string> Read() override {
    const auto it = storage_.items.find("prefs");
    if (it == storage_.items.end()) return std::nullopt;
    return it->second;
  }
  bool Write(std::string_view text, std::string& error) override {
    if (storage_.full) {
      error = "QuotaExceededError";
      return false;
    }
    ++storage_.writes;
    storage_.items["prefs"] = std::string(text);
    return true;
  }
  std::string KeepAside(std::string_view text, std::string& error) override {
    if (storage_.full) {
      error = "QuotaExceededError";
      return {};
    }
    // Takes the first free number, so an earlier copy is never overwritten: with "prefs.damaged-1"
    // present, n = 1 is skipped and the text lands in "prefs.damaged-2".
    for (int n = 1;; ++n) {
      const std::string key = "prefs.damaged-" + std::to_string(n);
      if (storage_.items.count(key)) continue;
      storage_.items[key] = std::string(text);
      return key;
    }
  }

private:
  Storage& storage_;
};

// Each call builds a new slot and store over the same Storage. A second call therefore acts as a
// reopen: it can see only what has reached the items, not what another store holds in memory.
std::unique_ptr<PrefsStore> OpenStore(Storage& storage) {
  return std::make_unique<PrefsStore>(TextPrefsBackend::Open(std::make_unique<FakeSlot>(storage)));
}

TEST(PrefsTextTest, ValuesSurviveAReopenWithTheirTypes) {
  Storage storage;
  {
    auto store = OpenStore(storage);
    store->SetInt("VIRTUAL_CURRENCY", 350);
    store->SetString("name", "Zoë \"quoted\"\n");
    // The lowest 32-bit integer, written as a subtraction because 2147483648 doesn't fit an int
    // and negating it would give a wider type.
    store->SetInt("negative", -2147483647 - 1);
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  auto store = OpenStore(storage);
  EXPECT_EQ(store->GetInt("VIRTUAL_CURRENCY"), 350);
  EXPECT_EQ(store->GetString("name"), "Zoë \"quoted\"\n");
  EXPECT_EQ(store->GetInt("negative"), -2147483647 - 1);
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetString("VIRTUAL_CURRENCY", "d"), "d");  // the other type reads as absent
}

TEST(PrefsTextTest, EachWriteIsInTheSlotWhenItReturnsAndATransactionIsOneWrite) {
  Storage storage;
  auto store = OpenStore(storage);
  store->SetInt("a", 1);
  EXPECT_EQ(OpenStore(storage)->GetInt("a"), 1);  // a second reader sees it at once
  // Read after the first SetInt, so the comparisons below count only what the transaction writes.
  const int before = storage.writes;
  {
    auto transaction = store->BeginTransaction();
    store->SetInt("coins", 500);
    store->SetInt("item_bought", 1);
    // While the transaction is open, both changes must stay out of the slot; a second store must
    // not see half a purchase.
    EXPECT_EQ(storage.writes, before);
    EXPECT_FALSE(OpenStore(storage)->HasKey("coins"));
  }
  // The transaction is never committed by name: leaving the scope saves it, with both keys in a
  // single write.
  EXPECT_EQ(storage.writes, before + 1);
  auto reread = OpenStore(storage);
  EXPECT_EQ(reread->GetInt("coins"), 500);
  EXPECT_EQ(reread->GetInt("item_bought"), 1);
}

TEST(PrefsTextTest, AFailedWriteLeavesTheSlotAsItWasAndIsLogged) {
  Storage storage;
  auto store = OpenStore(storage);
  store->SetInt("coins", 100);
  // Room runs out only after coins = 100 has been saved, so there is an older value to fall back
  // to.
  storage.full = true;
  LogCapture log;
  {
    auto transaction = store->BeginTransaction();
    store->SetInt("coins", 600);
    store->SetInt("item_bought", 1);
    // Commit is called explicitly because its result is needed; ending the scope would report the
    // failure only through the log.
    EXPECT_FALSE(transaction.Commit());
  }
  EXPECT_TRUE(log.Contains(
      "Prefs: could not save 2 change(s) to the test slot (QuotaExceededError); the values "
      "stored before stay"));
  // A write outside a transaction is refused in the same way and reports it through its return
  // value.
  EXPECT_FALSE(store->SetInt("coins", 700));
  EXPECT_EQ(store->GetInt("coins"), 100);  // the store reads what is kept
  EXPECT_FALSE(store->HasKey("item_bought"));
  storage.full = false;
  auto reread = OpenStore(storage);
  EXPECT_EQ(reread->GetInt("coins"), 100);  // neither write of the transaction landed
  EXPECT_FALSE(reread->HasKey("item_bought"));
}

TEST(PrefsTextTest, DamagedDataIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    std::string text;
    std::string problem;
  };
  // The cases fail one check after another: cut-off JSON, valid JSON that isn't a store, a version
  // other than 1, and values that aren't an object.
  const std::vector<Case> cases = {
      {"{\"format\":\"hangerline-prefs\",\"vers", "is not JSON"},
      {"[1,2,3]", "is not a preference store"},
      {"{\"format\":\"hangerline-prefs\",\"version\":7,\"values\":{}}",
       "has format version 7, expected 1"},
      {"{\"format\":\"hangerline-prefs\",\"version\":1,\"values\":3}", "has no values"},
  };
  for (const Case& c : cases) {
    Storage storage;
    storage.items["prefs"] = c.text;
    // Occupies the first number, so the new copy has to go to "prefs.damaged-2" and the older one
    // must survive.
    storage.items["prefs.damaged-1"] = "an older one";
    LogCapture log;
    auto store = OpenStore(storage);
    EXPECT_FALSE(store->HasKey("coins")) << c.text;
    EXPECT_TRUE(log.Contains("Prefs: the test slot " + c.problem +
                             "; kept it as prefs.damaged-2 and started an empty store"))
        << c.text;
    EXPECT_EQ(storage.items["prefs.damaged-2"], c.text);
    EXPECT_EQ(storage.items["prefs.damaged-1"], "an older one");
    // Once the damaged text is kept aside, the slot is free to be overwritten, so the new store
    // must save normally.
    store->SetInt("coins", 5);
    EXPECT_EQ(OpenStore(storage)->GetInt("coins"), 5);
  }
}

TEST(PrefsTextTest, DamagedDataThatCannotBeKeptAsideIsLeftAlone) {
  Storage storage;
  storage.items["prefs"] = "not json";
  // Set before opening, because the damaged text is found and kept aside during the open.
  storage.full = true;
  LogCapture log;
  auto store = OpenStore(storage);
  EXPECT_TRUE(log.Contains(
      "Prefs: the test slot is not JSON; could not keep it aside (QuotaExceededError), keeping "
      "values in memory for this run"));
  // Even with room again, this store must go on working in memory only. Saving coins now would
  // replace the only copy of the damaged text.
  storage.full = false;
  store->SetInt("coins", 5);
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(storage.items["prefs"], "not json");
}

TEST(PrefsTextTest, ForeignValuesReadAsAbsent) {
  Storage storage;
  // Two of the six values are usable. The big one is 2^32, too large for 32 bits, and with the
  // real, the flag and the null it makes the 4 values in the log line.
  storage.items["prefs"] =
      "{\"format\":\"hangerline-prefs\",\"version\":1,\"values\":{\"ok\":3,\"big\":4294967296,"
      "\"real\":1.5,\"flag\":true,\"none\":null,\"text\":\"t\"}}";
  LogCapture log;
  auto store = OpenStore(storage);
  EXPECT_EQ(store->GetInt("ok"), 3);
  EXPECT_EQ(store->GetString("text"), "t");
  for (const char* key : {"big", "real", "flag", "none"}) EXPECT_FALSE(store->HasKey(key)) << key;
  EXPECT_TRUE(log.Contains(
      "Prefs: the test slot holds 4 value(s) that are neither a 32-bit integer nor text; they "
      "read as absent"));
}

}  // namespace
}  // namespace engine
