// Plays the game through the scripted pointer only, as a finger would: presses Play, steers by
// dragging towards the gate it wants (run-through levels), slides over the hangers and lifts
// over the one it wants (pick levels), and collects the coins on the result screen. It looks at
// the screen (the scene) to decide, never at the game's internals to act.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

class GatesView;
class GateView;
class LevelView;

enum class AutopilotPolicy { Perfect, Random };

// What one finished level looked like.
struct LevelReport {
  int level = 0;  // the number shown to the player (index + 1)
  std::string scene;
  bool random = false;
  bool pick = false;
  int matched = 0;
  int target = 0;
  bool win = false;
  int coins = 0;         // balance once the result screen was left
  double seconds = 0.0;  // game time from Play to the result
};

// Moments a watcher may want to act on, told just before the pointer acts (so a process killed
// after the act has always told it first).
enum class AutopilotMoment {
  Collect,  // about to press the result screen's collect button (a won level's coins)
  Retry,    // about to press the result screen's retry button (a lost level)
  Buy,      // about to press a coin pack's button
  Bought,   // the balance rose by the pack's coins after a Buy
};

class Autopilot {
public:
  explicit Autopilot(AutopilotPolicy policy) : policy_(policy) {}

  // Coins of the pack bought from the menu's coin offers, when buying is on.
  static constexpr int kPackCoins = 1000;

  // Decides and moves the pointer for the coming frame; call before each engine tick.
  void Step();
  // Reports of the levels finished so far (a level counts once the next one has opened).
  const std::vector<LevelReport>& reports() const { return reports_; }
  std::size_t levelsFinished() const { return levelsFinished_; }
  // Off: reports go only to onLevel, so that a run of any length keeps the same memory.
  void KeepReports(bool keep) { keepReports_ = keep; }
  std::function<void(const LevelReport&)> onLevel;
  std::function<void(AutopilotMoment)> onMoment;

  // Later plays use this policy (the one in progress keeps its own choices).
  void SetPolicy(AutopilotPolicy policy) { policy_ = policy; }
  // Before every n-th play (0: never) the pilot opens the coin offers on the menu, buys the
  // 1000-coin pack and closes the offers again.
  void BuyCoinsEvery(int plays) { buyEvery_ = plays; }

private:
  enum class Phase { Menu, Buying, Playing, Result, Leaving };
  enum class BuyStep { OpenOffers, PressPack, AwaitCoins, CloseOffers };
  void StepMenu();
  void StepBuying();
  void Tell(AutopilotMoment moment);
  void StepPlaying();
  void StepResult();
  void Click(engine::Vector2 screen);
  bool Clicking();
  void Steer();
  void Pick();
  GateView* Choose(GatesView& row);
  const std::vector<engine::Ref<GatesView>>& Rows();

  AutopilotPolicy policy_;
  Phase phase_ = Phase::Menu;
  int clickFrames_ = 0;
  engine::Vector2 clickAt_{0, 0};
  bool steering_ = false;
  std::vector<engine::Vector2> pickPath_;
  int pickStep_ = 0;
  int waitFrames_ = 0;
  const GatesView* chosenRow_ = nullptr;
  GateView* chosenGate_ = nullptr;
  int sceneSerial_ = -1;
  double playStarted_ = 0.0;
  LevelReport pending_;
  bool hasPending_ = false;
  std::vector<LevelReport> reports_;
  // Looked up once per level rather than every frame.
  std::vector<engine::Ref<GatesView>> rows_;
  int rowsSerial_ = -2;
  engine::Ref<LevelView> rowsLevel_;
  std::size_t levelsFinished_ = 0;
  bool keepReports_ = true;
  int buyEvery_ = 0;
  int playsStarted_ = 0;
  bool boughtForPlay_ = false;
  BuyStep buyStep_ = BuyStep::OpenOffers;
  int balanceBeforeBuy_ = 0;
  int buyFrames_ = 0;
};
