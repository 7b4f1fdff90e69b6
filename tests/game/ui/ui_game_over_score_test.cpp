// The score texts of the result screen.
#include "game/ui/ui_game_over_score.h"

#include "platform/ui/text.h"
#include "support/test_world.h"

namespace {

// Checks that each score reaches both texts of its pair and that numbers turn into their shortest
// readable form. The update functions are called on the class and look for the screen themselves:
// without one they return null, otherwise the first text of the pair.
class UIGameOverScoreTest : public engine::testing::TestWorld {};

TEST_F(UIGameOverScoreTest, EachValueGoesToBothTextsOfItsPair) {
  EXPECT_EQ(UIGameOverScore::UpdateCurrentScore(3), nullptr);  // no screen yet: nothing to do
  EXPECT_EQ(UIGameOverScore::UpdateBestScore(3), nullptr);

  engine::GameObject& go = engine::GameObject::Create("Score");
  auto text = [&go](const char* name) {
    return &engine::GameObject::Create(name, &go.transform()).AddComponent<engine::Text>();
  };
  UIGameOverScore& score = go.AddComponent<UIGameOverScore>();
  score.currentScoreText = text("Current");
  score.currentScoreText2 = text("Current2");
  score.bestScoreText = text("Best");
  score.bestScoreText2 = text("Best2");

  EXPECT_EQ(UIGameOverScore::UpdateCurrentScore(12.5), score.currentScoreText.get());
  EXPECT_EQ(score.currentScoreText->text, "12.5");
  EXPECT_EQ(score.currentScoreText2->text, "12.5");
  EXPECT_EQ(UIGameOverScore::UpdateBestScore(40), score.bestScoreText.get());
  EXPECT_EQ(score.bestScoreText->text, "BEST 40");
  EXPECT_EQ(score.bestScoreText2->text, "BEST 40");
}

TEST(UIGameOverScoreText, IsTheShortestTextThatReadsBack) {
  // 12 gets no trailing ".0", 0.1 does not spill into its longer binary value, and 1e20 takes the
  // exponent form because it is shorter than 21 digits.
  const std::pair<double, const char*> cases[] = {{0, "0"},     {12, "12"},       {12.5, "12.5"},
                                                  {0.1, "0.1"}, {-3.25, "-3.25"}, {1e20, "1e+20"}};
  for (const auto& [value, text] : cases)
    EXPECT_EQ(UIGameOverScore::DecimalText(value), text) << value;
}

}  // namespace
