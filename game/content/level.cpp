// Reading a level file, then the rules that make it playable: rows spaced along the track, gates
// on the road and apart, a target that can be both won and lost.
#include "game/content/level.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using nlohmann::json;

// Builds a LevelData from one JSON document in two stages. LoadLevel parses the file, then
// ReadTrack, ReadRows and ReadTarget fill the fields and report what is absent or of the wrong
// kind. Only when that stage adds no error does CheckLevel judge the level as a whole, because its
// rules compare fields that could otherwise still hold defaults. CheckLevel carries on after most
// problems, so one load can report several. Its win and lose rules rest on BestPossibleMatches and
// WorstPossibleMatches.
void CheckLevel(const LevelData& level, const Wardrobe& wardrobe, JsonChecker& c) {
  const float length = TrackLength(level.track);
  float previous = 0.0f;
  for (std::size_t r = 0; r < level.rows.size(); ++r) {
    const RowData& row = level.rows[r];
    const std::string path = "rows[" + std::to_string(r) + "].";
    // With previous starting at 0, a first row at 4 is refused and one at 4.5 passes. A refused
    // row still becomes previous, so the next row is measured from where the file puts it.
    if (row.distance <= previous + 4.0f)
      c.Error(path + "distance", "must lie at least 4 units past the previous row or the start");
    // Keeps 6 units of track after a row: on a track 100 long, a row at 94 passes and one at 94.5
    // does not.
    if (row.distance > length - 6.0f)
      c.Error(path + "distance", "lies beyond the end of the track (length " +
                                     std::to_string(static_cast<int>(length)) + ")");
    previous = row.distance;
    if (row.gates.size() < 2 || row.gates.size() > 3)
      c.Error(path + "gates", "a row has 2 or 3 gates");
    if (level.mode == LevelMode::Pick && !row.haltBefore)
      c.Error(path + "haltBefore", "a row of a pick level needs a halt volume before it");
    // The range holds in both modes: a run level may leave haltBefore out, but a value that is
    // given must still fit.
    if (row.haltBefore && (*row.haltBefore < 1.0f || *row.haltBefore > 10.0f))
      c.Error(path + "haltBefore", "must be between 1 and 10 units");
    for (std::size_t g = 0; g < row.gates.size(); ++g) {
      const GateData& gate = row.gates[g];
      const std::string gpath = path + "gates[" + std::to_string(g) + "].";
      if (!wardrobe.Find(gate.item))
        c.Error(gpath + "item", "\"" + gate.item + "\" is not in the wardrobe");
      // The offset runs to either side of the centre line, so its size is compared; a gate exactly
      // on the edge passes.
      if (std::abs(gate.x) > level.roadHalfWidth)
        c.Error(gpath + "x", "stands outside the road (half-width " +
                                 std::to_string(static_cast<int>(level.roadHalfWidth)) + ")");
      // Looking only at earlier gates reports each overlapping pair once, against the later gate.
      // Gates at -1 and 0.5 are 1.5 apart and pass; at -1 and 0.25 they overlap.
      for (std::size_t h = 0; h < g; ++h)
        if (std::abs(row.gates[h].x - gate.x) < 1.5f)
          c.Error(gpath + "x", "overlaps gate " + std::to_string(h) + " of the same row");
    }
  }
  if (level.rows.size() < 3 || level.rows.size() > 6) c.Error("rows", "a level has 3 to 6 rows");

  // An empty target ends the check here, because the shares below divide by the number of pieces.
  if (level.target.pieces.empty()) {
    c.Error("target.pieces", "the target wears no piece");
    return;
  }
  if (level.target.pieces.size() < 3 || level.target.pieces.size() > 6)
    c.Error("target.pieces", "the target wears 3 to 6 pieces");
  std::set<int> slots;
  for (std::size_t p = 0; p < level.target.pieces.size(); ++p) {
    const std::string path = "target.pieces[" + std::to_string(p) + "]";
    const WardrobeItem* item = wardrobe.Find(level.target.pieces[p]);
    if (!item) {
      c.Error(path, "\"" + level.target.pieces[p] + "\" is not in the wardrobe");
      continue;
    }
    // The same item listed twice is caught here too, since it brings the same slot again.
    if (!slots.insert(static_cast<int>(item->slot)).second)
      c.Error(path, "\"" + item->name + "\" shares its slot with another piece of the target");
  }
  const auto pieces = static_cast<float>(level.target.pieces.size());
  // The winning share is 0.6 of the pieces. With 4 pieces, a best result of 2 gives 0.5 and is
  // refused, while 3 gives 0.75 and passes. The worst result must stay below the same share, so
  // for those 4 pieces it may be at most 2.
  if (static_cast<float>(BestPossibleMatches(level)) / pieces < 0.6f)
    c.Error("rows", "the level cannot be won: too few rows offer a target piece");
  if (static_cast<float>(WorstPossibleMatches(level)) / pieces >= 0.6f)
    c.Error("rows", "the level cannot be lost: every choice wins");
}

void ReadTrack(const json& doc, LevelData& level, JsonChecker& c) {
  const json* track = c.Need(doc, "track", "");
  if (!track) return;
  if (!track->is_array() || track->size() < 2) {
    c.Error("track", "needs at least two points");
    return;
  }
  for (std::size_t i = 0; i < track->size(); ++i) {
    const json& p = (*track)[i];
    // Kind and size are tested before p[0] to p[2] are read, because operator[] on a const json
    // array does not check its bounds.
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
        !p[2].is_number()) {
      c.Error("track[" + std::to_string(i) + "]", "must be [x, y, z]");
      continue;
    }
    level.track.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  }
}

void ReadRows(const json& doc, LevelData& level, JsonChecker& c) {
  // The rule accepts a list of any length, even an empty one; the limit of 3 to 6 rows is left to
  // CheckLevel.
  c.EachEntry(doc, "rows", "", {0, ListRule{}.max, "must be a list"},
              [&](const json& row, const std::string& rpath) {
                RowData data;
                if (auto d = c.Number(row, "distance", rpath)) data.distance = *d;
                // Number reports an absent key as an error, so this optional field is looked for
                // first.
                if (row.is_object() && row.contains("haltBefore"))
                  if (auto h = c.Number(row, "haltBefore", rpath)) data.haltBefore = *h;
                // A gate list of the wrong kind is left empty; the row check names it.
                if (const json* gates = c.Need(row, "gates", rpath); gates && gates->is_array()) {
                  for (std::size_t g = 0; g < gates->size(); ++g) {
                    const std::string gpath = rpath + "gates[" + std::to_string(g) + "].";
                    GateData gate;
                    if (auto item = c.String((*gates)[g], "item", gpath)) gate.item = *item;
                    if (auto x = c.Number((*gates)[g], "x", gpath)) gate.x = *x;
                    // A gate with a faulty field is still added, so positions in data.gates match
                    // those in the file.
                    data.gates.push_back(gate);
                  }
                }
                level.rows.push_back(data);
              });
}

void ReadTarget(const json& doc, LevelData& level, JsonChecker& c) {
  const json* target = c.Need(doc, "target", "");
  if (!target) return;
  if (auto n = c.String(*target, "name", "target.")) level.target.name = *n;
  c.EachEntry(*target, "pieces", "target.", {0, ListRule{}.max, "must be a list of item names"},
              [&](const json& p, const std::string&) {
                if (p.is_string()) level.target.pieces.push_back(p.get<std::string>());
              });
}

}  // namespace

std::optional<LevelData> LoadLevel(const std::filesystem::path& path, int index,
                                   const Wardrobe& wardrobe, std::vector<ContentError>& errors) {
  const std::string name = "levels/" + path.filename().string();
  auto doc = ReadJsonFile(path, name, errors);
  if (!doc) return std::nullopt;
  JsonChecker c(name, errors);
  LevelData level;
  level.file = name;
  level.index = index;
  // The errors list belongs to the caller and may already hold problems from other files, so the
  // count is compared later instead of testing for an empty list.
  const std::size_t before = errors.size();
  if (auto mode = c.String(*doc, "mode", "")) {
    if (*mode == "run")
      level.mode = LevelMode::Run;
    else if (*mode == "pick")
      level.mode = LevelMode::Pick;
    else
      c.Error("mode", "must be \"run\" or \"pick\", not \"" + *mode + "\"");
  }
  if (auto speed = c.Number(*doc, "speed", "")) {
    // An out-of-range speed is stored all the same; the reported error is what keeps CheckLevel
    // from running.
    if (*speed < 2.0f || *speed > 30.0f) c.Error("speed", "must be between 2 and 30");
    level.speed = *speed;
  }
  // The key may be left out, and the level then keeps the default half-width of 5.
  if (doc->contains("roadHalfWidth")) {
    if (auto w = c.Number(*doc, "roadHalfWidth", "")) level.roadHalfWidth = *w;
  }
  ReadTrack(*doc, level, c);
  ReadRows(*doc, level, c);
  ReadTarget(*doc, level, c);
  if (errors.size() == before) CheckLevel(level, wardrobe, c);
  return level;
}

// Adds up the distances between neighbouring points. The loop starts at the second point, so no
// points or a single one give 0.
float TrackLength(const std::vector<engine::Vector3>& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i)
    length += engine::Distance(points[i - 1], points[i]);
  return length;
}

// Counts rows, not gates: the break lets a row add one match even when several of its gates offer
// target pieces. For a target of cap and bag, the rows (cap, bag), (cap, bob) and (tee, coat) give
// 2.
int BestPossibleMatches(const LevelData& level) {
  int matches = 0;
  for (const RowData& row : level.rows)
    for (const GateData& gate : row.gates)
      if (std::find(level.target.pieces.begin(), level.target.pieces.end(), gate.item) !=
          level.target.pieces.end()) {
        ++matches;
        break;
      }
  return matches;
}

// Counts the rows where every gate offers a target piece, so a match cannot be dodged. For a
// target of cap and bag, the rows (cap, bag), (cap, bob) and (tee, coat) give 1, from the first
// row.
int WorstPossibleMatches(const LevelData& level) {
  int matches = 0;
  for (const RowData& row : level.rows) {
    bool avoidable = false;
    for (const GateData& gate : row.gates)
      if (std::find(level.target.pieces.begin(), level.target.pieces.end(), gate.item) ==
          level.target.pieces.end())
        avoidable = true;
    // A row without gates offers nothing to take, so it must not count as a forced match.
    if (!avoidable && !row.gates.empty()) ++matches;
  }
  return matches;
}
