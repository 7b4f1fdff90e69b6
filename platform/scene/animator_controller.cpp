// Builder helpers of the animator controller data.
#include "platform/scene/animator_controller.h"

#include <utility>

namespace engine {

// Fills a controller's plain vectors: states, parameters, transitions and the conditions on each
// transition. Each Add call appends without looking anything up, so a transition may name states
// or parameters added after it. The condition helpers return the same transition, which lets them
// chain on the reference AddTransition hands back. The Find functions turn names into positions in
// those vectors.
AnimatorTransition& AnimatorTransition::If(std::string parameter) {
  conditions.push_back({AnimatorConditionMode::If, std::move(parameter), 0.0f});
  return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
  conditions.push_back({AnimatorConditionMode::IfNot, std::move(parameter), 0.0f});
  return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
  conditions.push_back({AnimatorConditionMode::Greater, std::move(parameter), threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
  conditions.push_back({AnimatorConditionMode::Less, std::move(parameter), threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, int value) {
  // The integer shares the float threshold of the other modes; whole numbers stay exact up to
  // 16777216, while 16777217 is stored as 16777216.
  conditions.push_back(
      {AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value)});
  return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, int value) {
  conditions.push_back(
      {AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value)});
  return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  // The flag must be set too, since it is false by default. ExitTime(0.5f) on a 2-second source
  // state means 1 second in at speed 1.
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorState& AnimatorController::AddState(std::string stateName, float length, bool loop,
                                            float speed) {
  // The values follow the field order of AnimatorState. The null motion can be filled in through
  // the returned reference, which a later AddState may invalidate by growing the vector.
  states.push_back(AnimatorState{std::move(stateName), length, loop, speed, nullptr});
  return states.back();
}

void AnimatorController::AddTrigger(std::string parameter) {
  parameters.push_back({std::move(parameter), AnimatorParameterType::Trigger});
}
void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
  AnimatorParameter p{std::move(parameter), AnimatorParameterType::Bool};
  // Only the default matching the type is set; the other two stay zero.
  p.defaultBool = defaultValue;
  parameters.push_back(std::move(p));
}
void AnimatorController::AddFloat(std::string parameter, float defaultValue) {
  AnimatorParameter p{std::move(parameter), AnimatorParameterType::Float};
  p.defaultFloat = defaultValue;
  parameters.push_back(std::move(p));
}
void AnimatorController::AddInteger(std::string parameter, int defaultValue) {
  AnimatorParameter p{std::move(parameter), AnimatorParameterType::Int};
  p.defaultInt = defaultValue;
  parameters.push_back(std::move(p));
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to,
                                                      float duration) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  // Counts as seconds unless the caller clears fixedDuration on the returned transition.
  t.duration = duration;
  transitions.push_back(std::move(t));
  return transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to, float duration) {
  // The empty source name is what marks an any-state transition.
  return AddTransition({}, std::move(to), duration);
}

// Exact, case-sensitive match; with duplicate names the earliest added wins.
int AnimatorController::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return static_cast<int>(i);
  // Callers must test for -1 before indexing.
  return -1;
}

}  // namespace engine
