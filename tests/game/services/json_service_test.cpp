// JSONService as a caller sees it: an object saved under a key comes back equal, a missing or
// damaged file gives the default with a clear line, and a key that is not a plain file name is
// refused before anything touches the disk.
#include "game/services/json_service.h"

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

struct Profile {
  std::string name;
  int coins = 0;
  std::vector<std::string> owned;
  friend bool operator==(const Profile&, const Profile&) = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, name, coins, owned)

struct Note {
  int id = 0;
  std::string text;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Note, id, text)

class JSONServiceTest : public engine::testing::TestWorld {
protected:
  fs::path File(const std::string& name) const { return dataFolder() / name; }
  std::vector<std::string> FilesInData() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dataFolder()))
      if (e.path().extension() == ".json" || e.path().extension() == ".tmp")
        names.push_back(e.path().lexically_relative(dataFolder()).string());
    return names;
  }
};

TEST_F(JSONServiceTest, SaveThenGetReturnsAnEqualObjectAndLogsBothSides) {
  const Profile saved{"ava", 1500, {"hero1", "stick2"}};
  ASSERT_TRUE(JSONService::Save(saved, "profile"));
  const std::string path = File("profile.json").string();
  const std::string text = R"({"coins":1500,"name":"ava","owned":["hero1","stick2"]})";
  EXPECT_TRUE(log().Contains("Game JSONService - Saved data: " + text));
  EXPECT_TRUE(log().Contains("Game JSONService - Saved with key: profile in " + path));

  log().Clear();
  EXPECT_EQ(JSONService::Get<Profile>("profile"), saved);
  EXPECT_TRUE(log().Contains("Game JSONService - Read " + text));

  // A second save replaces the file whole and leaves no temporary file behind.
  ASSERT_TRUE(JSONService::Save(Profile{"mia", 3, {}}, "profile"));
  EXPECT_EQ(JSONService::Get<Profile>("profile"), (Profile{"mia", 3, {}}));
  EXPECT_EQ(FilesInData(), std::vector<std::string>{"profile.json"});
}

TEST_F(JSONServiceTest, MissingFileGivesTheDefaultAndSaysWhere) {
  EXPECT_EQ(JSONService::Get<Profile>("never_saved"), Profile{});
  EXPECT_EQ(log().lines(), std::vector<std::string>{"Game JSONService - File does not exist in " +
                                                    File("never_saved.json").string()});
}

TEST_F(JSONServiceTest, KeysThatAreNotPlainFileNamesAreRefusedAndNothingIsWritten) {
  const fs::path outside = dataFolder().parent_path() / "escaped.json";
  for (const std::string& key :
       std::vector<std::string>{"", "../escaped", "a/b", "a\\b", "..", "x..y", "tab\there",
                                "c:drive", std::string(201, 'k')}) {
    SCOPED_TRACE("key \"" + key + "\"");
    log().Clear();
    EXPECT_FALSE(JSONService::Save(Profile{"x", 1, {}}, key));
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_TRUE(log().lines()[0].starts_with("Game JSONService - Refused key \""));
    EXPECT_TRUE(log().lines()[0].ends_with("; nothing saved"));

    log().Clear();
    EXPECT_EQ(JSONService::Get<Profile>(key), Profile{});
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_TRUE(log().lines()[0].ends_with("; nothing read"));
  }
  EXPECT_TRUE(FilesInData().empty());
  EXPECT_FALSE(fs::exists(outside));
}

TEST_F(JSONServiceTest, RefusalNamesTheReason) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Game JSONService - Refused key \"\": it is empty; nothing saved"},
      {"a/b", "Game JSONService - Refused key \"a/b\": it holds a path separator; nothing saved"},
      {"..", "Game JSONService - Refused key \"..\": it holds \"..\"; nothing saved"},
      {"bell\a",
       "Game JSONService - Refused key \"bell?\": it is not a plain file name; nothing saved"},
  };
  for (const auto& [key, line] : cases) {
    log().Clear();
    JSONService::Save(1, key);
    EXPECT_EQ(log().lines(), std::vector<std::string>{line});
  }
}

TEST_F(JSONServiceTest, DamagedFilesGiveTheDefaultWithALine) {
  const std::pair<std::string, std::string> cases[] = {
      {"truncated", R"({"name":"ava","coi)"},  // cut short by a crash of an older writer
      {"wrong_shape", R"({"name":42})"},       // valid JSON that does not map onto the type
      {"not_json", "hello"},
      // Numbers no int field can take: converting them would be undefined (fuzz finding).
      {"coins_beyond_64_bits", R"({"name":"ava","coins":22222222222222222222})"},
      {"coins_beyond_int", R"({"name":"ava","coins":3.5e9})"},
  };
  for (const auto& [key, text] : cases) {
    SCOPED_TRACE(key);
    std::ofstream(File(key + ".json")) << text;
    log().Clear();
    EXPECT_EQ(JSONService::Get<Profile>(key), Profile{});
    EXPECT_TRUE(log().Contains("Game JSONService - Read " + text));
    EXPECT_TRUE(log().ContainsSubstring("using the default value"));
  }
}

// Files may not grow past a few bytes while it lives, so a save fails part-way through its write
// as on a full disk.
class TinyFileLimit {
public:
  TinyFileLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing us
    rlimit tiny = saved_;
    tiny.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~TinyFileLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  TinyFileLimit(const TinyFileLimit&) = delete;
  TinyFileLimit& operator=(const TinyFileLimit&) = delete;

private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(JSONServiceTest, AFailedSaveKeepsTheEarlierFile) {
  ASSERT_TRUE(JSONService::Save(Profile{"ava", 1, {}}, "keep"));
  log().Clear();
  {
    const TinyFileLimit limit;
    EXPECT_FALSE(JSONService::Save(Profile{"mia", 2, {}}, "keep"));
  }
  EXPECT_TRUE(
      log().ContainsSubstring("Game JSONService - Could not save " + File("keep.json").string()));
  EXPECT_FALSE(log().ContainsSubstring("Saved with key"));
  EXPECT_EQ(JSONService::Get<Profile>("keep"), (Profile{"ava", 1, {}}));
  EXPECT_EQ(FilesInData(), std::vector<std::string>{"keep.json"});  // no temporary file left
}

TEST_F(JSONServiceTest, ASaveWritesThroughNoLinkPlantedBesideTheFile) {
  const fs::path victim =
      dataFolder().parent_path() / ("victim-" + dataFolder().filename().string());
  std::ofstream(victim) << "not yours";
  // Links at the temporary names a writer might pick, to a file outside the data folder.
  for (const char* name : {"profile.json.tmp", "profile.json.tmp.tmp", "profile.tmp"})
    fs::create_symlink(victim, File(name));

  ASSERT_TRUE(JSONService::Save(Profile{"ava", 1, {}}, "profile"));
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not yours");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File("profile.json"))));
  EXPECT_EQ(JSONService::Get<Profile>("profile"), (Profile{"ava", 1, {}}));
  fs::remove(victim);
}

TEST_F(JSONServiceTest, ReadAndFromJsonMapText) {
  EXPECT_EQ(JSONService::Read<Profile>(R"({"name":"zoe","coins":7,"owned":[]})"),
            (Profile{"zoe", 7, {}}));
  EXPECT_EQ(JSONService::FromJson<int>("12"), 12);
  EXPECT_EQ(JSONService::FromJson<int>("\"twelve\""), 0);
}

TEST_F(JSONServiceTest, ToJsonWrapsTheArrayInNotes) {
  EXPECT_EQ(JSONService::ToJson(std::vector<Note>{}), R"({"Notes":[]})");
  EXPECT_EQ(JSONService::ToJson(std::vector<Note>{{1, "a"}, {2, "b"}}),
            R"({"Notes":[{"id":1,"text":"a"},{"id":2,"text":"b"}]})");
  EXPECT_EQ(JSONService::ToJson(std::vector<int>{1}, true),
            "{\n    \"Notes\": [\n        1\n    ]\n}");
}

}  // namespace
