// The runner character of a level: rides the track, wears one item from each row of gates,
// records what it took and, at the end of the track, judges the outfit against the target
// figure and runs the finish presentation before the play ends.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/runner/character_view.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/media/fwd.h"
#include "platform/scene/fwd.h"

class CharacterPoseView;
class EmojiManager;
class GateView;

class PlayerView final : public CharacterView {
public:
  using Variation = std::vector<engine::Ref<engine::GameObject>>;
  static constexpr float kWornScale = 1.1f;  // an item's scale once it has popped on

  // The track follower on the character; taken from the character's own object at creation
  // when the scene leaves it empty, and paused there so the character waits at the start until
  // StartMoving. The level scene wires its onEndReached to OnEndReach.
  engine::Ref<engine::SplineFollower> splineFollower;
  engine::Ref<engine::Transform> holder;  // carries the model; its Animation plays at the finish
  engine::Ref<engine::ParticleSystem> selectEffect;  // played whenever an item is put on

  // One list per outfit slot (CostumeType VAR1 ... VAR9): the slot's mutually exclusive costume
  // objects. Object names are the item identities and are unique across the nine lists.
  Variation var1, var2, var3, var4, var5, var6, var7, var8, var9;

  bool enableWait = false;  // pick mode: halt at each row and wait for a picked hanger
  engine::Ref<EmojiManager> emojiManager;
  engine::Ref<CharacterPoseView> poseView;     // optional: the body's reach and finish reactions
  std::vector<std::string> collectedItems;     // every item put on, in order, never removed
  std::vector<std::string> targetItems;        // filled by IsWin from the target figure
  engine::Ref<engine::GameObject> sideFloors;  // optional scenery shown at the finish

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Starts or resumes the track follower.
  void StartMoving();
  // The player picked the hanger of gateView (pick mode): takes the gate, closes its row and
  // rides on 0.5 s later.
  void OnSelect(GateView& gateView);
  // Clears the slot, records toEnable's name and pops it on (scale 0 -> 1.2 -> 1.1).
  void ApplyEnabler(Variation& variation, engine::GameObject& toEnable);
  // Frames an item change: toCheckGate, the select effect and sounds, 0.5 s, onFinished.
  engine::Routine ChangeEffect(std::function<void()> toCheckGate = {},
                               std::function<void()> onFinished = {});
  // End of the track: judge, present and end the play 1.2 s later.
  void OnEndReach();
  // The outfit judgement: at least 60 % of the target's pieces were collected.
  bool IsWin();
  // Whether the name reads like a clothing item ("shoe", "top", "cap", ...).
  static bool IsItem(std::string_view itemName);

  // The nine slot lists in slot order, var1 first.
  std::array<Variation*, 9> Variations();

private:
  engine::Routine StartCameraCircling();
  engine::Routine EndPlayAfterDelay(bool win);

  bool endReached_ = false;  // the finish runs once even if the follower reports the end again
};
