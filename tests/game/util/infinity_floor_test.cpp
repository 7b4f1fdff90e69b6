// The endless floor: the block of nine follows the object tile by tile, borders belong to the
// tile scanned first, and tiles announce a move once it has settled, a move undone in time not
// at all.
#include "game/util/infinity_floor.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/util/infinity_view.h"
#include "platform/core/core.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kSize = 10.0f;

class InfinityFloorTest : public engine::testing::TestWorld {
protected:
  InfinityFloorTest() {
    engine::DeferredWake wake;  // fields first, as the scene sets them
    player = &GameObject::Create("Player");
    player->transform().SetPosition({5, 0, 5});
    GameObject& ground = GameObject::Create("Ground");
    floor = &ground.AddComponent<InfinityFloor>();
    floor->PlayerObject = player;
    floor->size = kSize;
    for (int k = 0; k < 9; ++k) {
      GameObject& tile = GameObject::Create("Tile " + std::to_string(k), &ground.transform());
      tile.transform().SetPosition({0, 2, 0});  // the centre tile's place; the rest is laid out
      floor->floorViews[k] = &tile.AddComponent<InfinityView>();
    }
    InfinityView::OnChange->Add([this](InfinityView& v) { ++announced[&v]; });
  }

  Vector3 At(int i, int j) const { return floor->Cell(i, j)->transform().position(); }
  int Announcements() const {
    int n = 0;
    for (const auto& [view, count] : announced) n += count;
    return n;
  }
  // Every cell sits where the layout puts it round the centre.
  void ExpectBlockAroundCentre() const {
    const Vector3 centre = At(1, 1);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(At(i, j), (centre + Vector3{(i - 1) * kSize, 0, (1 - j) * kSize})) << i << j;
  }

  GameObject* player = nullptr;
  InfinityFloor* floor = nullptr;
  std::map<InfinityView*, int> announced;
};

TEST_F(InfinityFloorTest, OneTileLengthAlongXMovesOnlyTheColumnLeftBehind) {
  Step();
  ExpectBlockAroundCentre();
  EXPECT_EQ(At(0, 0), (Vector3{-10, 2, 10}));  // cell [i][j] is floorViews[3i + j]
  EXPECT_EQ(floor->Cell(0, 2), floor->floorViews[2].get());
  std::map<InfinityView*, Vector3> before;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) before[floor->Cell(i, j)] = At(i, j);
  InfinityView* right = floor->Cell(2, 1);
  const std::vector<InfinityView*> left = {floor->Cell(0, 0), floor->Cell(0, 1), floor->Cell(0, 2)};

  player->transform().SetPosition({15, 0, 5});
  Step();
  EXPECT_EQ(floor->Cell(1, 1), right);
  ExpectBlockAroundCentre();
  for (const auto& [tile, was] : before) {
    const Vector3 now = tile->transform().position();
    const bool jumped = std::find(left.begin(), left.end(), tile) != left.end();
    // The old left column (x -10) is now the right one, two tiles ahead of the old centre.
    EXPECT_EQ(now, (jumped ? was + Vector3{3 * kSize, 0, 0} : was)) << tile->gameObject().name;
  }
}

TEST_F(InfinityFloorTest, TheBlockFollowsAWalkAndBordersGoToTheTileScannedFirst) {
  Step();
  // On the border with the right tile: the centre is scanned first, nothing moves.
  player->transform().SetPosition({10, 0, 5});
  InfinityView* centre = floor->Cell(1, 1);
  Step();
  EXPECT_EQ(floor->Cell(1, 1), centre);
  // On the border with the left tile: the left one is scanned first and becomes the centre.
  InfinityView* left = floor->Cell(0, 1);
  player->transform().SetPosition({0, 0, 5});
  Step();
  EXPECT_EQ(floor->Cell(1, 1), left);
  EXPECT_EQ(At(1, 1), (Vector3{-10, 2, 0}));

  // A long diagonal walk: the centre is always the tile under the player.
  for (int k = 0; k < 120; ++k) {
    player->transform().SetPosition({-3.0f * k, 0, 2.5f * k});
    Step();
    const Vector3 c = At(1, 1);
    const Vector3 p = player->transform().position();
    ASSERT_TRUE(c.x <= p.x && p.x <= c.x + kSize && c.z <= p.z && p.z <= c.z + kSize) << k;
  }
  ExpectBlockAroundCentre();
}

TEST_F(InfinityFloorTest, EachTileAnnouncesOncePerSettledMoveAndOffTheFloorTheBlockStays) {
  RunFor(0.15);
  EXPECT_EQ(Announcements(), 0);
  RunFor(0.15);  // 0.2 s after start every tile has said where it is, once
  EXPECT_EQ(Announcements(), 9);
  EXPECT_EQ(announced.size(), 9u);

  announced.clear();
  InfinityView* jumping = floor->Cell(0, 1);
  player->transform().SetPosition({15, 0, 5});
  RunFor(0.15);
  EXPECT_EQ(Announcements(), 0);
  RunFor(0.15);
  EXPECT_EQ(Announcements(), 3);  // only the column that moved
  EXPECT_EQ(announced[jumping], 1);
  EXPECT_EQ(jumping->lastVect, (Vector3{-10, 2, 0}));
  EXPECT_EQ(jumping->currentVect, (Vector3{20, 2, 0}));

  // Far off the floor: laid out round the same centre every frame, and silent.
  announced.clear();
  const Vector3 centre = At(1, 1);
  player->transform().SetPosition({500, 0, 500});
  RunFor(1.0);
  EXPECT_EQ(At(1, 1), centre);
  ExpectBlockAroundCentre();
  EXPECT_EQ(Announcements(), 0);
}

TEST_F(InfinityFloorTest, ATileMovedAndMovedBackWithinTheSettleTimeAnnouncesNothing) {
  RunFor(0.3);
  announced.clear();
  // Over the border and back within 0.1 s: the column jumps ahead and back again.
  player->transform().SetPosition({15, 0, 5});
  Step(6);
  player->transform().SetPosition({5, 0, 5});
  Step();
  ExpectBlockAroundCentre();
  RunFor(1.0);
  EXPECT_EQ(Announcements(), 0);

  // A tile on its own, moved and put back: silent; the next real move still settles first.
  InfinityView& tile = *floor->floorViews[0];
  floor->SetEnabled(false);
  const Vector3 home = tile.transform().position();
  tile.transform().SetPosition(home + Vector3{1, 0, 0});
  Step(5);
  tile.transform().SetPosition(home);
  RunFor(1.0);
  EXPECT_EQ(Announcements(), 0);
  tile.transform().SetPosition(home + Vector3{0, 0, 3});
  Step();
  EXPECT_EQ(Announcements(), 0);
  RunFor(0.3);
  EXPECT_EQ(announced[&tile], 1);
  EXPECT_EQ(tile.currentVect, (home + Vector3{0, 0, 3}));
}

// A tile at rest for many frames still sees a move that reaches it only through its parent.
TEST_F(InfinityFloorTest, ATileAtRestNoticesWhenItsParentCarriesItAway) {
  RunFor(1.0);
  announced.clear();
  floor->SetEnabled(false);
  InfinityView& tile = *floor->floorViews[4];
  const Vector3 before = tile.transform().position();
  floor->transform().SetPosition({0, 0, 7});
  RunFor(0.3);
  EXPECT_EQ(Announcements(), 9);
  EXPECT_EQ(tile.lastVect, before);
  EXPECT_EQ(tile.currentVect, (before + Vector3{0, 0, 7}));
  RunFor(1.0);
  EXPECT_EQ(Announcements(), 9);  // and says it once
}

}  // namespace
