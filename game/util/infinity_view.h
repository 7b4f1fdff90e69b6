// One tile of the endless floor. It notices when its tile has been moved and announces it once
// the tile has stayed put for a short settle time, so listeners (scenery on the tile, say)
// refresh once per move instead of on every frame of one.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class InfinityView final : public engine::Behaviour {
public:
  static constexpr float kSettleSeconds = 0.2f;  // game time

  using Change = engine::Event<InfinityView&>;
  // A tile's move has settled.
  static inline engine::Static<Change> OnChange;

  bool check = true;                              // a move was seen and is settling
  bool firstTime = true;                          // no position recorded yet
  float dt = 0.0f;                                // settle progress, 1 = settled
  engine::Vector3 currentVect{0, 0, 0};           // position at the last announcement
  engine::Vector3 lastVect{0, 0, 0};              // the one before it
  engine::Vector3 lastPosition{0, 0, 0};          // last recorded position
  engine::Ref<engine::GameObject> attachedFloor;  // a scene setting nothing reads

  void Update() override;
  // Forgets a settle under way; the floor calls it whenever it lays its tiles out.
  void Check();

private:
  // A tile at rest was found still at this transform stamp (0: not since its last move), with
  // these records: while nothing moves it and they stay, it stays still, which is most frames.
  std::uint64_t stillSince_ = 0;
  engine::Vector3 stillLastPosition_{0, 0, 0};
  bool stillFirstTime_ = false;
};
