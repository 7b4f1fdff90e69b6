// Scores: the best score kept across runs, the celebration threshold, the play-screen texts and
// the icon beside a growing number.
#include "game/ui/score_manager.h"

#include "game/ui/ui_game_play.h"
#include "game/ui/ui_game_play_score.h"
#include "game/ui/ui_score.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace {

// Checks the score rules and the displays that follow them. The current score is a static of
// ScoreManager and the best score lives in Prefs, so tests set either directly and read the
// results through static calls. Scoring needs a live UIGamePlay, which only the test concerned
// builds; the icon test uses UIScore alone and steps frames for it to notice a new text.
class ScoreTest : public engine::testing::TestWorld {
protected:
  ScoreManager& scores = engine::GameObject::Create("Scores").AddComponent<ScoreManager>();
};

TEST_F(ScoreTest, OnlyAHigherScoreIsStoredAndOnlyAboveFiveIsItCelebrated) {
  struct Case {
    int stored, score;
    int storedAfter;
    bool celebrated;
  };
  // Being stored and being celebrated are separate outcomes: 5 over 0 is stored quietly, 6 over 5
  // is both, and 6 against 6 is above five but no improvement, so nothing is celebrated.
  const Case cases[] = {
      {0, 0, 0, false}, {0, 5, 5, false}, {5, 6, 6, true}, {6, 6, 6, false}, {20, 10, 20, false},
  };
  for (const Case& c : cases) {
    // Both inputs are set afresh for each case, because the stored best and the static score would
    // otherwise carry over from the case before.
    engine::Prefs::SetInt("best_score_key", c.stored);
    ScoreManager::score = c.score;
    bool celebrated = false;
    ScoreManager::SetBestScore([&celebrated](bool) { celebrated = true; });
    EXPECT_EQ(ScoreManager::GetBestScore(), c.storedAfter) << c.stored << " " << c.score;
    EXPECT_EQ(celebrated, c.celebrated) << c.stored << " " << c.score;
  }
}

TEST_F(ScoreTest, TheBestScoreSurvivesARestartAndTheCurrentScoreDoesNot) {
  ScoreManager::score = 30;
  ScoreManager::SetBestScore(nullptr);
  Restart();
  EXPECT_EQ(ScoreManager::GetBestScore(), 30);
  EXPECT_EQ(ScoreManager::score, 0);
}

TEST_F(ScoreTest, ScoringCountsOnlyWhileThePlayScreenIsLiveAndShowsOnIt) {
  // No play screen exists yet, so this call must leave the score at 0.
  ScoreManager::IncreaseScore(3);
  EXPECT_EQ(ScoreManager::score, 0);

  engine::GameObject& hud = engine::GameObject::Create("GamePlay");
  UIGamePlay& play = hud.AddComponent<UIGamePlay>();
  play.score = &engine::GameObject::Create("Score", &hud.transform()).AddComponent<engine::Text>();
  UIGamePlayScore& texts = hud.AddComponent<UIGamePlayScore>();
  texts.currentScoreText = &engine::GameObject::Create("Current").AddComponent<engine::Text>();
  texts.bestScoreText = &engine::GameObject::Create("Best").AddComponent<engine::Text>();

  ScoreManager::IncreaseScore(3);  // the argument does not count: always 10
  ScoreManager::IncreaseScore(3);
  EXPECT_EQ(ScoreManager::score, 20);
  EXPECT_EQ(texts.currentScoreText->text, "20");
  play.UpdateScore();
  EXPECT_EQ(play.score->text, "20");
  // The update calls return the text they show: a fraction is kept, and a whole number gets no
  // decimals.
  EXPECT_EQ(UIGamePlayScore::UpdateCurrentScore(12.5), "12.5");
  EXPECT_EQ(UIGamePlayScore::UpdateBestScore(40), "40");
  EXPECT_EQ(texts.bestScoreText->text, "40");

  ScoreManager::ResetScore();
  EXPECT_EQ(ScoreManager::score, 0);
}

TEST_F(ScoreTest, TheCelebrationPlaysItsSoundAndLastsFourSeconds) {
  bool done = false;
  // The closure stays in a named local because the coroutine reaches scores and done through it; a
  // temporary lambda would be gone before the routine resumed.
  auto celebrate = [&]() -> engine::Routine {
    co_await scores.CelebrateBestScore();
    done = true;
  };
  scores.StartCoroutine(celebrate());
  // No frame has run yet, so the flag must be set in the part of the routine that StartCoroutine
  // runs at once.
  EXPECT_TRUE(ScoreManager::isCelebrated);
  RunFor(3.9);
  EXPECT_FALSE(done);
  RunFor(0.2);
  EXPECT_TRUE(done);
}

TEST_F(ScoreTest, TheIconMovesLeftOfTheNumberOnlyWhenItsLengthChanges) {
  engine::GameObject& icon = engine::GameObject::Create("Icon");
  icon.transform().SetLocalPosition({0, 7, 0});
  engine::GameObject& holder = engine::GameObject::Create("Number");
  UIScore& score = holder.AddComponent<UIScore>();
  score.icon = &icon;
  score.text = &holder.AddComponent<engine::Text>();
  score.textSize = 10;
  score.xOffset = 4;

  score.text->text = "42";
  Step();
  // The offset is one character wider than the text: two digits give 3 * 10 + 4 = 34 to the left,
  // and "100" below gives 4 * 10 + 4 = 44.
  EXPECT_EQ(icon.transform().localPosition().x, -34.0f);  // -3 * 10 - 4
  EXPECT_EQ(icon.transform().localPosition().y, 7.0f);
  // 99 is a marker: had the icon been placed again for "57", x would be back at -34.
  icon.transform().SetLocalPosition({99, 7, 0});
  score.text->text = "57";  // same length: left alone
  Step();
  EXPECT_EQ(icon.transform().localPosition().x, 99.0f);
  score.text->text = "100";
  Step();
  EXPECT_EQ(icon.transform().localPosition().x, -44.0f);
}

}  // namespace
