// The stand-ins' later answers: each waits its own frames, at least one, and an answer given now
// may add the next without being given in the same frame.
#include "platform/services/later_answers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::LaterAnswers;

TEST(LaterAnswers, EachWaitsItsOwnFramesAndNoneIsGivenInTheFrameItIsAdded) {
  LaterAnswers<std::string> answers;
  answers.Add("two", 2);
  answers.Add("now", 0);  // at least one frame all the same
  answers.Add("one", 1);
  EXPECT_EQ(answers.TakeDue(), (std::vector<std::string>{"now", "one"}));
  EXPECT_EQ(answers.TakeDue(), (std::vector<std::string>{"two"}));
  EXPECT_TRUE(answers.TakeDue().empty());
  EXPECT_EQ(answers.size(), 0u);
}

TEST(LaterAnswers, AnAnswerThatAsksForTheNextLeavesItForALaterFrame) {
  LaterAnswers<std::function<void()>> answers;
  int given = 0;
  answers.Add(
      [&] {
        ++given;
        answers.Add([&] { ++given; }, 1);
      },
      1);
  for (auto& answer : answers.TakeDue()) answer();
  EXPECT_EQ(given, 1);
  EXPECT_EQ(answers.size(), 1u);
  for (auto& answer : answers.TakeDue()) answer();
  EXPECT_EQ(given, 2);
}

}  // namespace
