// The preference store on storage that fails beneath SQLite (a full disk, a failing device, failing
// syncs), driven through the real game: a win, a collect, an item bought with coins and a coin
// pack's credit. After each failure the game plays on, the log says so once, memory equals disk,
// and once the storage works again a restarted game has everything the player had before.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "app/autopilot.h"
#include "app/session.h"
#include "game/economy/store_manager.h"
#include "game/flow/controller.h"
#include "game/flow/global_data.h"
#include "game/flow/ui_controller.h"
#include "game/ui/ui_game_over.h"
#include "platform/core/core.h"
#include "platform/core/prefs_sqlite.h"
#include "platform/services/purchasing.h"
#include "support/failing_vfs.h"
#include "support/test_world.h"

namespace {

using engine::testing::FailingVfs;
using engine::testing::TempFolder;
using Values = std::map<std::string, std::variant<long long, std::string>>;

enum class Flow { Win, Collect, CoinPurchase, PackCredit };

struct Case {
  const char* name;
  Flow flow;
  FailingVfs::Fault fault;
};

const char* kCoinPack = "com.brindlow.gate.rush.coin_pack_1000";
const char* kItem = "stick2";  // 250 coins in the shipped shop

class FailingStorage : public ::testing::TestWithParam<Case> {
protected:
  FailingStorage() { engine::ResetProcessStatics(); }
  ~FailingStorage() override {
    session.reset();
    engine::ResetProcessStatics();
  }

  void Start() {
    session.reset();
    engine::ResetProcessStatics();
    log.reset();  // captures nest: the old one goes before the new one starts
    log = std::make_unique<engine::LogCapture>();
    SessionConfig config;
    config.dataFolder = data.path();
    config.seed = 3;
    session = std::make_unique<Session>(std::move(config));
    ASSERT_TRUE(session->ok());
    pilot = std::make_unique<Autopilot>(AutopilotPolicy::Perfect);
  }

  template <class F>
  bool PlayUntil(F&& done, double seconds = 200) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (done()) return true;
      pilot->Step();
      session->Tick(1.0 / 60);
    }
    return done();
  }
  bool PlayLevels(std::size_t n) {
    const std::size_t goal = pilot->reports().size() + n;
    return PlayUntil([&] { return pilot->reports().size() >= goal; });
  }
  static bool OnResultScreen() {
    Controller* hub = Controller::self->get();
    return hub && hub->uiController && hub->uiController->gameOver &&
           hub->uiController->gameOver->activeInHierarchy();
  }

  // Everything the database file holds, read past the shim and the store.
  Values Disk() const {
    Values values;
    sqlite3* db = nullptr;
    const auto file = data.path() / engine::SqlitePrefsBackend::kFileName;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, "unix"), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      if (sqlite3_column_type(select, 1) == SQLITE_INTEGER)
        values[key] = sqlite3_column_int64(select, 1);
      else
        values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return values;
  }

  // The running game's store agrees with the file on every key either may hold.
  void ExpectMemoryEqualsDisk(const char* when) const {
    const Values disk = Disk();
    for (const auto& [key, value] : disk) {
      if (const auto* number = std::get_if<long long>(&value))
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), *number) << key << " " << when;
      else
        EXPECT_EQ(engine::Prefs::GetString(key, "?"), std::get<std::string>(value))
            << key << " " << when;
    }
    for (const char* key : {"Level", "VIRTUAL_CURRENCY", kItem, "PrefabLevelIndex"})
      if (!disk.count(key)) {
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key << " " << when;
      }
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->Tick(1.0 / 60);
  }
  static std::vector<std::string> Unfinished() {
    return engine::PurchasingService::Current().UnfinishedPurchases();
  }

  int FailureLines() const {
    int n = 0;
    for (const auto& line : log->lines()) n += line.rfind("Prefs: could not save", 0) == 0;
    return n;
  }

  FailingVfs vfs;  // before the session, so the store's file is opened through it
  TempFolder data;
  std::unique_ptr<engine::LogCapture> log;
  std::unique_ptr<Session> session;
  std::unique_ptr<Autopilot> pilot;
};

TEST_P(FailingStorage, TheGameGoesOnAndNothingHeldBeforeIsLost) {
  const Case c = GetParam();
  Start();
  // What the player has before the failure: a won level, its coins, and enough for the item.
  ASSERT_TRUE(PlayLevels(1));
  StoreManager::GiveProduct("VIRTUAL_CURRENCY", 400);
  const Values before = Disk();
  ASSERT_EQ(std::get<long long>(before.at("Level")), 1);
  ASSERT_EQ(std::get<long long>(before.at("VIRTUAL_CURRENCY")), 500);

  // Every write (or sync) of the act fails; the storage recovers right after it.
  const auto arm = [&] { vfs.FailNext(c.fault, 1000); };
  switch (c.flow) {
    case Flow::Win:
      ASSERT_TRUE(PlayUntil([] { return GlobalData::isInGamePlay.get(); }));
      arm();
      ASSERT_TRUE(PlayUntil(OnResultScreen));
      break;
    case Flow::Collect:
      ASSERT_TRUE(PlayUntil(OnResultScreen));
      arm();
      ASSERT_TRUE(PlayLevels(1));
      break;
    case Flow::CoinPurchase:
      arm();
      StoreManager::Buy(kItem);
      break;
    case Flow::PackCredit: {
      ASSERT_TRUE(StoreManager::IsInitialized());
      arm();
      StoreManager::Buy(kCoinPack);  // as the pack's button does; the service pays a frame later
      Frames(10);
      const bool stored = c.fault == FailingVfs::Fault::SyncError;
      // Paid but not credited stays unfinished with the service, to be delivered again.
      EXPECT_EQ(Unfinished().size(), stored ? 0u : 1u);
      break;
    }
  }
  vfs.Recover();
  const int lines = FailureLines();
  if (c.fault == FailingVfs::Fault::SyncError) {
    // Commits to the write-ahead log do not sync; nothing the game wrote was refused.
    EXPECT_EQ(lines, 0);
  } else {
    EXPECT_GT(vfs.failed(), 0);
    EXPECT_EQ(lines, 1) << "one failed write, told once";
  }
  ExpectMemoryEqualsDisk("after the failure");

  // The game goes on: the next level is played and stored.
  ASSERT_TRUE(PlayLevels(1)) << "the game did not go on after the failure";
  EXPECT_EQ(FailureLines(), lines) << "the failure was told again";
  ExpectMemoryEqualsDisk("after playing on");

  // A restart on the recovered storage keeps everything held before the failure.
  const Values beforeRestart = Disk();
  Start();
  ExpectMemoryEqualsDisk("after the restart");
  const Values after = Disk();
  for (const auto& [key, value] : before) {
    ASSERT_TRUE(after.count(key)) << key << " was lost";
    if (const auto* number = std::get_if<long long>(&value)) {
      const bool spent = key == "VIRTUAL_CURRENCY" && c.flow == Flow::CoinPurchase;
      if (!spent) {
        EXPECT_GE(std::get<long long>(after.at(key)), *number) << key << " went down";
      }
    }
  }
  EXPECT_EQ(after, beforeRestart) << "the restart changed what was stored";
  // A purchase is whole or not at all: the item owned exactly when its coins were paid.
  if (c.flow == Flow::CoinPurchase) {
    const bool owned = after.count(kItem) > 0;
    EXPECT_EQ(std::get<long long>(after.at("VIRTUAL_CURRENCY")),
              std::get<long long>(beforeRestart.at("VIRTUAL_CURRENCY")));
    EXPECT_EQ(owned, c.fault == FailingVfs::Fault::SyncError);
  }
  // A pack left pending is delivered again at the start and credited once.
  if (c.flow == Flow::PackCredit) {
    const long long coins = std::get<long long>(after.at("VIRTUAL_CURRENCY"));
    const bool pending = c.fault != FailingVfs::Fault::SyncError;
    Frames(30);
    EXPECT_TRUE(Unfinished().empty());
    EXPECT_EQ(engine::Prefs::GetInt("VIRTUAL_CURRENCY"), coins + (pending ? 1000 : 0));
    ExpectMemoryEqualsDisk("after the pack was delivered again");
  }
}

const Case kCases[] = {
    {"WinOnFullDisk", Flow::Win, FailingVfs::Fault::DiskFull},
    {"WinOnWriteError", Flow::Win, FailingVfs::Fault::WriteError},
    {"WinOnSyncError", Flow::Win, FailingVfs::Fault::SyncError},
    {"CollectOnFullDisk", Flow::Collect, FailingVfs::Fault::DiskFull},
    {"CollectOnWriteError", Flow::Collect, FailingVfs::Fault::WriteError},
    {"CollectOnSyncError", Flow::Collect, FailingVfs::Fault::SyncError},
    {"CoinPurchaseOnFullDisk", Flow::CoinPurchase, FailingVfs::Fault::DiskFull},
    {"CoinPurchaseOnWriteError", Flow::CoinPurchase, FailingVfs::Fault::WriteError},
    {"CoinPurchaseOnSyncError", Flow::CoinPurchase, FailingVfs::Fault::SyncError},
    {"PackCreditOnFullDisk", Flow::PackCredit, FailingVfs::Fault::DiskFull},
    {"PackCreditOnWriteError", Flow::PackCredit, FailingVfs::Fault::WriteError},
    {"PackCreditOnSyncError", Flow::PackCredit, FailingVfs::Fault::SyncError},
};

INSTANTIATE_TEST_SUITE_P(Storage, FailingStorage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
