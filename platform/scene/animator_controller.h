// The data an Animator plays: states, parameters and transitions between states. A controller is
// a plain value built in code by a scene builder and may be shared by many animators (each keeps
// its own playhead and parameter values); an animator reads it when it is assigned.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState("IdleHanging", 1.0f, /*loop=*/true);
//   c->AddState("HangerSelected", 0.5f);
//   c->AddTrigger("select");
//   c->AddTransition("IdleHanging", "HangerSelected", 0.2f).If("select");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/fwd.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode {
  If,        // bool or trigger is set
  IfNot,     // bool is clear
  Greater,   // float or int above the threshold
  Less,      // float or int below the threshold
  Equals,    // int equal to the threshold
  NotEqual,  // int different from the threshold
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1; zero or less takes the motion's length
  bool loop = false;
  float speed = 1.0f;
  // Optional transform and value curves sampled over the state, so a window shows the motion.
  std::shared_ptr<const AnimationClip> motion;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.1f;
  bool fixedDuration = true;  // duration in seconds; else a fraction of the source state's length
  // With an exit time the transition waits until the source state's normalized time reaches it
  // (for a looping state and an exit time below 1: each time a loop passes it).
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float offset = 0.0f;  // normalized time at which the destination starts
  // Only for any-state transitions: whether they may restart the state already playing.
  bool canTransitionToSelf = false;

  // Chainable helpers for builders. The reference is into the controller's list: use it at once.
  AnimatorTransition& If(std::string parameter);
  AnimatorTransition& IfNot(std::string parameter);
  AnimatorTransition& Greater(std::string parameter, float threshold);
  AnimatorTransition& Less(std::string parameter, float threshold);
  AnimatorTransition& Equals(std::string parameter, int value);
  AnimatorTransition& NotEqual(std::string parameter, int value);
  AnimatorTransition& ExitTime(float normalizedTime);
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorParameter> parameters;
  // Checked in this order each frame: any-state transitions first, then those of the current
  // state; the first whose conditions hold is taken.
  std::vector<AnimatorTransition> transitions;

  AnimatorState& AddState(std::string stateName, float length = 1.0f, bool loop = false,
                          float speed = 1.0f);
  void AddTrigger(std::string parameter);
  void AddBool(std::string parameter, bool defaultValue = false);
  void AddFloat(std::string parameter, float defaultValue = 0.0f);
  void AddInteger(std::string parameter, int defaultValue = 0);
  AnimatorTransition& AddTransition(std::string from, std::string to, float duration = 0.1f);
  AnimatorTransition& AddAnyStateTransition(std::string to, float duration = 0.1f);

  int FindState(std::string_view stateName) const;  // -1 when missing
  int FindParameter(std::string_view parameter) const;
};

}  // namespace engine
