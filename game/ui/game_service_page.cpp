// The game-service pages. Achievement ids read as their score threshold ("SCORE 75").
#include "game/ui/game_service_page.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/services/game_service.h"
#include "platform/ui/text.h"

namespace {
// Each Open reads the records afresh and turns them into row texts before the page is switched on.
// An achievement is named by what follows the last underscore: "hangerline_score_75" at 100 reads
// "SCORE 75  100%", while an id without an underscore is shown whole.
std::string RowText(GameServicePage::Kind kind, const engine::GameService::Row& row) {
  const long long value = std::llround(row.value);
  if (kind == GameServicePage::Kind::Leaderboard) return "BEST  " + std::to_string(value);
  const std::size_t cut = row.id.find_last_of('_');
  const std::string name = cut == std::string::npos ? row.id : "SCORE " + row.id.substr(cut + 1);
  return name + "  " + std::to_string(value) + "%";
}
}  // namespace

void GameServicePage::Open() {
  auto& service = engine::GameService::Current();
  const auto records = kind == Kind::Leaderboard ? service.Scores() : service.Achievements();
  // Records beyond the last row are not shown, and an unassigned row still uses up its record.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (engine::Text* row = rows[i].get())
      row->text = i < records.size() ? RowText(kind, records[i]) : "";
  if (engine::Text* empty = emptyText.get()) empty->gameObject().SetActive(records.empty());
  gameObject().SetActive(true);
}

void GameServicePage::Close() {
  gameObject().SetActive(false);
}
