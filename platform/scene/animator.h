// The Animator component: plays the states of an AnimatorController on one layer (layer 0), moves
// between them through transitions on triggers and conditions, cross-fades, and reports what it
// plays. It advances with scaled game time after the routines of each frame (AnimationSystem);
// unknown state and parameter names are logged and ignored. It may leave its pose unwritten
// while nothing under it is drawn (cullingMode).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/animation_binding.h"
#include "platform/scene/animator_controller.h"

namespace engine {

enum class AnimatorCullingMode {
  AlwaysAnimate,  // writes its pose every frame
  // Writes no transform while no renderer (mesh, sprite or text mesh; UI graphics do not
  // count) on its object or below was put on the window's draw list in the last frame; a
  // headless run draws nothing. States, times, transitions, triggers and value curves go on as
  // always, and the first frame after enabling is always written. Only for objects whose
  // transforms no game logic reads.
  CullUpdateTransforms,
};

struct AnimatorStateInfo {
  std::string name;             // empty when nothing plays
  float normalizedTime = 0.0f;  // 1 per pass through the state; keeps growing past the end
  float length = 0.0f;          // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;  // the state's own speed

  // The state's name, or the same name prefixed by the layer ("Base Layer.Idle").
  bool IsName(std::string_view stateName) const;
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0.0f;  // progress of the cross-fade, 0 to 1
  float duration = 0.0f;        // seconds
};

class Animator final : public Behaviour {
public:
  float speed = 1.0f;            // multiplies every state's playback
  bool useUnscaledTime = false;  // true: keeps playing while the game's time scale is 0
  // False: re-enabling returns to the default state and parameter defaults.
  bool keepStateOnDisable = true;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  // Assigning compiles the controller for this animator and starts its default state at time 0.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Back to the default state, time 0, parameter defaults, no transition.
  void Rebind();

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  bool GetBool(std::string_view name) const;  // also reads a trigger
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  // Starts a state at once at the given normalized time, ending any transition. Layer 0 (or -1,
  // "the default layer") is the only layer.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  void PlayInFixedTime(std::string_view stateName, int layer = 0, float fixedTime = 0.0f);
  // Blends from the current state into stateName over the given seconds, the destination starting
  // at normalizedTimeOffset. A fade already heading to that state carries on; one heading elsewhere
  // is cut short (its destination becomes the source). Zero or less switches at once.
  void CrossFade(std::string_view stateName, float seconds, int layer = 0,
                 float normalizedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = 0,
                            float normalizedTimeOffset = 0.0f);
  // Ends any transition and holds the current state where it is until the next Play or CrossFade.
  void StopPlayback();
  bool playbackStopped() const { return stopped_; }

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The destination of the running transition; an empty info outside a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, std::string_view stateName) const;
  int layerCount() const { return 1; }

  // One step of playback; the AnimationSystem calls it every frame while the animator is enabled.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

private:
  struct Playhead {
    int state = -1;
    float time = 0.0f;  // seconds into the state, already multiplied by the speeds
  };
  struct ParameterValue {
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Condition {
    int parameter = -1;  // -1: unknown, never holds
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<Condition> conditions;
    float duration = 0.0f;
    bool fixedDuration = true;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
  };

  bool CheckLayer(int layer, const char* operation) const;
  int ResolveState(std::string_view stateName, const char* operation) const;
  ParameterValue* FindParameter(std::string_view name, AnimatorParameterType type,
                                const char* operation);
  const ParameterValue* FindParameter(std::string_view name, AnimatorParameterType type,
                                      const char* operation) const;
  float StateLength(int state) const;
  float Normalized(const Playhead& p) const;
  float ClipTime(const Playhead& p) const;
  AnimatorStateInfo InfoOf(const Playhead& p) const;
  bool ConditionsHold(const Transition& t) const;
  bool ExitReached(const Transition& t, float previous, float now) const;
  void EvaluateTransitions(float previousNormalized);
  void StartTransition(int to, float seconds, float normalizedOffset);
  void ApplyMotion();
  bool PoseSeen() const;
  void Log(const std::string& what) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Transition> transitions_;
  std::vector<ParameterValue> parameters_;
  int defaultState_ = -1;
  Playhead current_;
  Playhead next_;
  bool inTransition_ = false;
  float transitionElapsed_ = 0.0f;
  float transitionDuration_ = 0.0f;
  bool stopped_ = false;
  bool wasDisabled_ = false;
  bool posedSinceEnable_ = false;
  AnimationBindings bindings_;
};

}  // namespace engine
