// A built-in screen of the game service drawn as a page of the game: the leaderboard (the best
// score kept for each board) or the achievements (each one's progress), one row per record, with
// a close button bound to Close.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"

class GameServicePage final : public engine::Component {
public:
  enum class Kind { Leaderboard, Achievements };

  Kind kind = Kind::Leaderboard;
  std::vector<engine::Ref<engine::Text>> rows;  // filled from the top; unused rows are blank
  engine::Ref<engine::Text> emptyText;          // shown when there is no record

  // Fills the rows from the game service and switches the page on.
  void Open();
  void Close();
};
