// The singleton lookup: a missing instance is reported on every access, a present one is found
// and kept until it is destroyed.
#include "game/util/singleton.h"

#include "platform/core/core.h"
#include "support/test_world.h"

namespace {

class Scoreboard final : public Singleton<Scoreboard> {
public:
  int points = 0;
};

class SingletonTest : public engine::testing::TestWorld {};

TEST_F(SingletonTest, NoInstanceIsReportedOnEveryAccessUntilOneExists) {
  const std::string missing =
      "An instance of (anonymous namespace)::Scoreboard is needed in the scene, but there is none.";
  EXPECT_EQ(Scoreboard::Instance(), nullptr);
  EXPECT_EQ(Scoreboard::Instance(), nullptr);
  int reported = 0;
  for (const auto& line : log().lines()) reported += line == missing;
  EXPECT_EQ(reported, 2);

  // An inactive one does not count.
  auto& hidden = engine::GameObject::Create("Hidden", nullptr, false).AddComponent<Scoreboard>();
  EXPECT_EQ(Scoreboard::Instance(), nullptr);

  auto& board = engine::GameObject::Create("Board").AddComponent<Scoreboard>();
  EXPECT_EQ(Scoreboard::Instance(), &board);
  // Kept: a second one found later does not replace it.
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(Scoreboard::Instance(), &board);

  engine::Destroy(board.gameObject());
  Step();
  EXPECT_EQ(Scoreboard::Instance(), &hidden);
}

}  // namespace
