// The observed list: which operation announces what, and that a failing operation announces
// nothing.
#include "game/util/observed_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class ObservedListTest : public ::testing::Test {
protected:
  ObservedListTest() {
    // Both handlers write to the same log, so a test sees the kind, number and order of
    // announcements together.
    list.Changed.Add([this](int i) { events.push_back("Changed(" + std::to_string(i) + ")"); });
    list.Updated.Add([this] { events.push_back("Updated"); });
  }
  // Empties the log as it reads it, so each check sees only what happened since the last one.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  ObservedList<int> list{10, 20, 30, 40};
  std::vector<std::string> events;
};

// The cases share one list and build on each other, so their order matters: each expected content
// starts from the one before. RemoveRange(1, 2) takes an index and a count, turning 10, 30, 40,
// 50... into 10, 50...
TEST_F(ObservedListTest, EveryChangeOfMembershipOrOrderAnnouncesUpdatedOnce) {
  const std::vector<int> more = {1, 2, 3};
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<int> after;
  } cases[] = {
      {"Add", [&] { list.Add(50); }, {10, 20, 30, 40, 50}},
      {"Remove", [&] { list.Remove(20); }, {10, 30, 40, 50}},
      {"Remove of an absent item", [&] { list.Remove(99); }, {10, 30, 40, 50}},
      {"AddRange", [&] { list.AddRange(more); }, {10, 30, 40, 50, 1, 2, 3}},
      {"RemoveRange", [&] { list.RemoveRange(1, 2); }, {10, 50, 1, 2, 3}},
      {"Insert", [&] { list.Insert(0, 7); }, {7, 10, 50, 1, 2, 3}},
      {"Insert at the end", [&] { list.Insert(6, 8); }, {7, 10, 50, 1, 2, 3, 8}},
      {"InsertRange", [&] { list.InsertRange(2, more); }, {7, 10, 1, 2, 3, 50, 1, 2, 3, 8}},
      {"RemoveAll", [&] { list.RemoveAll([](int v) { return v < 5; }); }, {7, 10, 50, 8}},
      {"Clear", [&] { list.Clear(); }, {}},
  };
  for (const auto& c : cases) {
    c.change();
    // Exactly one entry: a bulk call announces once, not per item, and removing an absent item
    // still announces.
    EXPECT_EQ(Take(), std::vector<std::string>{"Updated"}) << c.what;
    EXPECT_EQ(list.items(), c.after) << c.what;
  }
}

TEST_F(ObservedListTest, WritingAnElementAnnouncesChangedWithItsIndexAndReadingNothing) {
  list[2] = 33;
  EXPECT_EQ(Take(), std::vector<std::string>{"Changed(2)"});
  EXPECT_EQ(list.items(), (std::vector<int>{10, 20, 33, 40}));
  // Reading through the non-const list must stay as silent as through the const view.
  const int read = list[2];
  const ObservedList<int>& view = list;
  EXPECT_EQ(read + view[3], 73);
  EXPECT_EQ(list.IndexOf(33), 2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ObservedListTest, AnIndexOutsideTheListFailsBeforeAnyAnnouncement) {
  EXPECT_THROW(list[4] = 1, std::out_of_range);
  EXPECT_THROW(list[-1] = 1, std::out_of_range);
  // Position 4, the end, would still be valid for an insert; 5 is the first that is not.
  EXPECT_THROW(list.Insert(5, 1), std::out_of_range);
  // The start is valid, but 3 + 2 = 5 passes the end of four items.
  EXPECT_THROW(list.RemoveRange(3, 2), std::out_of_range);
  EXPECT_THROW(list.InsertRange(-1, std::vector<int>{1}), std::out_of_range);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(list.items(), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(ObservedListTest, AHandlerMayUnsubscribeWhileTheListAnnounces) {
  engine::Event<>::Token once = 0;
  int calls = 0;
  // Captured by reference, so the handler sees the token assigned here by the time it first runs.
  once = list.Updated.Add([&] {
    ++calls;
    list.Updated.Remove(once);
  });
  list.Add(1);
  list.Add(2);
  EXPECT_EQ(calls, 1);
  // The fixture's own handler hears both adds, although the other one removed itself during the
  // first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Updated", "Updated"}));
}

}  // namespace
