// Shared assets: made once per key and type by the current engine, handed to every later caller,
// and released with the engine; without an engine each request makes its own.
#include "platform/core/resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/core.h"

namespace engine {
namespace {

struct Picture {
  std::string what;
};
struct Tune {
  std::string what;
};

TEST(SharedAssetsTest, AKeyIsMadeOnceForItsTypeAndReleasedWithTheEngine) {
  std::weak_ptr<Picture> kept;
  {
    Engine engine;
    int made = 0;
    auto make = [&made] {
      ++made;
      return std::make_shared<Picture>(Picture{"coin"});
    };
    const auto first = Resources::Shared<Picture>("coin", make);
    const auto again = Resources::Shared<Picture>("coin", make);
    EXPECT_EQ(first, again);
    EXPECT_EQ(made, 1);
    // The same key for another type is another asset.
    const auto tune =
        Resources::Shared<Tune>("coin", [] { return std::make_shared<Tune>(Tune{"ka-ching"}); });
    EXPECT_EQ(tune->what, "ka-ching");
    EXPECT_NE(Resources::Shared<Picture>("star", make), first);
    EXPECT_EQ(made, 2);
    kept = first;
  }
  EXPECT_TRUE(kept.expired());

  // No engine: nothing to keep it in, so each request gets a fresh one.
  ASSERT_FALSE(Engine::Exists());
  const auto a = Resources::Shared<Picture>("coin", [] { return std::make_shared<Picture>(); });
  const auto b = Resources::Shared<Picture>("coin", [] { return std::make_shared<Picture>(); });
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace engine
