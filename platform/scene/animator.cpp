// Playback of an animator controller: playheads, transitions, parameters and the optional motion.
#include "platform/scene/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/animation_clip.h"
#include "platform/scene/animation_system.h"

namespace engine {
namespace {

// The floor of StateLength, which lets playhead times be divided by it without a check for zero.
constexpr float kMinimumLength = 0.001f;
constexpr std::string_view kLayerPrefix = "Base Layer.";

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "integer";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

// Without a state the name is empty and nothing matches, not even an empty argument. For "Run"
// both "Run" and "Base Layer.Run" match; the length test (11 + 3 = 14) comes first, so a longer or
// shorter name is turned down without comparing text.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  if (name.empty()) return false;
  if (stateName == name) return true;
  return stateName.size() == kLayerPrefix.size() + name.size() &&
         stateName.substr(0, kLayerPrefix.size()) == kLayerPrefix &&
         stateName.substr(kLayerPrefix.size()) == name;
}

// Hides engine::Log inside the class, hence the qualified call; without it the function would call
// itself.
void Animator::Log(const std::string& what) const {
  engine::Log("Animator on " + gameObject().name + ": " + what);
}

// ---- controller --------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Translates the controller's names into indices once, so that the per-frame code compares
  // numbers instead of strings. Everything derived from the former controller is dropped first,
  // including the bindings, which hold its clips.
  controller_ = std::move(controller);
  bindings_.Clear();
  transitions_.clear();
  parameters_.clear();
  defaultState_ = -1;
  // parameters_ is empty here, so Rebind does not touch the null controller; with defaultState_ at
  // -1 there is no current state and Advance does nothing.
  if (!controller_) {
    Rebind();
    return;
  }
  const AnimatorController& c = *controller_;
  // A state for which FindState gives another index cannot be reached by name, and transitions are
  // resolved by name as well.
  for (std::size_t i = 0; i < c.states.size(); ++i)
    if (c.FindState(c.states[i].name) != static_cast<int>(i))
      Log("state '" + c.states[i].name + "' is defined twice; the first one is used");

  if (!c.states.empty()) {
    defaultState_ = c.defaultState.empty() ? 0 : c.FindState(c.defaultState);
    if (defaultState_ < 0) {
      Log("default state '" + c.defaultState + "' does not exist; starting in '" +
          c.states.front().name + "'");
      defaultState_ = 0;
    }
  }

  // Same order as in the controller, so one index serves both lists. Only the type is set here;
  // Rebind fills in the default values.
  for (const AnimatorParameter& p : c.parameters) parameters_.push_back({p.type});

  for (const AnimatorTransition& t : c.transitions) {
    Transition compiled;
    // From here on -1 means any state. FindState also gives a negative index for an unknown name,
    // so the check below must look at t.from to tell the two apart.
    compiled.from = t.from.empty() ? -1 : c.FindState(t.from);
    compiled.to = c.FindState(t.to);
    const std::string label = (t.from.empty() ? std::string("Any State") : t.from) + " -> " + t.to;
    if ((!t.from.empty() && compiled.from < 0) || compiled.to < 0) {
      Log("transition " + label + " names a state that does not exist; it is ignored");
      continue;
    }
    for (const AnimatorCondition& cond : t.conditions) {
      Condition cc{c.FindParameter(cond.parameter), cond.mode, cond.threshold};
      // The condition is kept with its negative index, and ConditionsHold fails on it. Dropping it
      // would leave the transition with fewer conditions and let it fire.
      if (cc.parameter < 0)
        Log("transition " + label + " tests parameter '" + cond.parameter +
            "' that does not exist; it never holds");
      compiled.conditions.push_back(cc);
    }
    compiled.duration = t.duration;
    compiled.fixedDuration = t.fixedDuration;
    compiled.hasExitTime = t.hasExitTime;
    compiled.exitTime = t.exitTime;
    compiled.offset = t.offset;
    compiled.canTransitionToSelf = t.canTransitionToSelf;
    if (compiled.conditions.empty() && !compiled.hasExitTime) {
      // It would fire on every frame; wait for the end of the source state instead.
      Log("transition " + label + " has neither conditions nor an exit time; it waits for the end");
      // Exit times are normalized: 1 is the end of the state's first pass.
      compiled.hasExitTime = true;
      compiled.exitTime = 1.0f;
    }
    transitions_.push_back(std::move(compiled));
  }
  // Last, because it needs the parameter list and the default state worked out above.
  Rebind();
}

// Back to the controller's starting point: parameters at their defaults, which also drops pending
// triggers, and the default state at time 0 with no fade. The pose is written at once rather than
// at the next Advance.
void Animator::Rebind() {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    const AnimatorParameter& p = controller_->parameters[i];
    parameters_[i] = {p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
  }
  current_ = {defaultState_, 0.0f};
  next_ = {};
  inTransition_ = false;
  transitionElapsed_ = transitionDuration_ = 0.0f;
  stopped_ = false;
  ApplyMotion();
}

// ---- parameters --------------------------------------------------------------------------------

const Animator::ParameterValue* Animator::FindParameter(std::string_view name,
                                                        AnimatorParameterType type,
                                                        const char* operation) const {
  // Each failure is logged under the caller's operation and gives null, which the setters treat as
  // nothing to do and the getters as false or zero.
  if (!controller_) {
    Log(std::string(operation) + "(\"" + std::string(name) + "\"): no controller assigned");
    return nullptr;
  }
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    Log(std::string(operation) + ": parameter '" + std::string(name) + "' does not exist");
    return nullptr;
  }
  const ParameterValue& v = parameters_[static_cast<std::size_t>(index)];
  // A trigger reads like a bool; otherwise the types must agree.
  const bool compatible = v.type == type || (type == AnimatorParameterType::Bool &&
                                             v.type == AnimatorParameterType::Trigger);
  if (!compatible) {
    Log(std::string(operation) + ": parameter '" + std::string(name) + "' is a " +
        TypeName(v.type) + ", not a " + TypeName(type));
    return nullptr;
  }
  return &v;
}

Animator::ParameterValue* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                                  const char* operation) {
  // The cast is sound because this overload runs only on a non-const Animator, whose parameters_
  // may be changed.
  return const_cast<ParameterValue*>(
      static_cast<const Animator*>(this)->FindParameter(name, type, operation));
}

// Stays set until a transition that tests it is taken, or until it is reset. One set during a fade
// waits, as Advance looks at no transitions until the fade is over.
void Animator::SetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
// Asks for Bool, which FindParameter also grants for a trigger, so this can set or clear one too.
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
bool Animator::GetBool(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorParameterType::Bool, "GetBool");
  return p && p->b;
}
float Animator::GetFloat(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}

// ---- playback requests -------------------------------------------------------------------------

bool Animator::CheckLayer(int layer, const char* operation) const {
  // There is a single layer; 0 and -1 both stand for it.
  if (layer == 0 || layer == -1) return true;
  Log(std::string(operation) + ": layer " + std::to_string(layer) + " does not exist");
  return false;
}

int Animator::ResolveState(std::string_view stateName, const char* operation) const {
  if (!controller_) {
    Log(std::string(operation) + "(\"" + std::string(stateName) + "\"): no controller assigned");
    return -1;
  }
  // The whole name is tried first, so a state whose own name begins with the prefix is found as it
  // is. The prefix is cut off only after it has matched, which keeps the second substr within
  // range.
  int index = controller_->FindState(stateName);
  if (index < 0 && stateName.substr(0, kLayerPrefix.size()) == kLayerPrefix)
    index = controller_->FindState(stateName.substr(kLayerPrefix.size()));
  if (index < 0)
    Log(std::string(operation) + ": state '" + std::string(stateName) + "' does not exist");
  return index;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!CheckLayer(layer, "Play")) return;
  const int state = ResolveState(stateName, "Play");
  if (state < 0) return;
  // Playheads count seconds of the state: 0.5 in a 2 s state becomes 1 s. Unlike CrossFade during
  // a fade to the same state, this restarts a state that is already playing.
  current_ = {state, normalizedTime * StateLength(state)};
  next_ = {};
  inTransition_ = false;
  stopped_ = false;
  ApplyMotion();
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
  if (!CheckLayer(layer, "PlayInFixedTime")) return;
  const int state = ResolveState(stateName, "PlayInFixedTime");
  if (state < 0) return;
  // Play multiplies by the same length again: 0.5 s into a 2 s state goes in as 0.25 and comes out
  // as 0.5 s.
  Play(stateName, layer, fixedTime / StateLength(state));
}

void Animator::CrossFade(std::string_view stateName, float seconds, int layer,
                         float normalizedTimeOffset) {
  if (!CheckLayer(layer, "CrossFade")) return;
  const int state = ResolveState(stateName, "CrossFade");
  if (state < 0) return;
  stopped_ = false;
  if (inTransition_) {
    // Asking again for the state being faded to lets the fade run on, so a repeated call does not
    // restart it.
    if (next_.state == state) return;
    // A fade to another state cuts the running one short: its destination becomes the source at
    // full weight, and the state it was leaving is dropped.
    current_ = next_;
    inTransition_ = false;
  }
  StartTransition(state, seconds, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
  // CrossFade already takes its duration in seconds, so there is nothing to convert.
  CrossFade(stateName, seconds, layer, normalizedTimeOffset);
}

// current_ stays, so the state can still be read and the last pose written remains. Play,
// CrossFade and Rebind clear stopped_ and set playback going again.
void Animator::StopPlayback() {
  inTransition_ = false;
  next_ = {};
  stopped_ = true;
}

void Animator::StartTransition(int to, float seconds, float normalizedOffset) {
  const Playhead destination{to, normalizedOffset * StateLength(to)};
  // Written as a negation so that a NaN duration also switches at once. It follows that
  // transitionDuration_ is above zero during every fade, which the divisions by it rely on.
  if (!(seconds > 0.0f) || current_.state < 0) {
    current_ = destination;
    inTransition_ = false;
    next_ = {};
  } else {
    next_ = destination;
    inTransition_ = true;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = seconds;
  }
  // When Advance takes a transition it applies the motion once more afterwards; the times are the
  // same, so the bindings write those transforms from memory.
  ApplyMotion();
}

// ---- reading -----------------------------------------------------------------------------------

float Animator::StateLength(int state) const {
  if (!controller_ || state < 0) return kMinimumLength;
  const AnimatorState& s = controller_->states[static_cast<std::size_t>(state)];
  float length = s.length;
  // A length set on the state wins over its clip's. With a 1.5 s clip, a state length of 0 gives
  // 1.5, while 3 gives 3 and ClipTime plays the clip at half pace.
  if (!(length > 0.0f) && s.motion) length = s.motion->length;
  return std::max(length, kMinimumLength);
}

// Not limited to 1: in a looping state 2.5 is the middle of the third pass.
float Animator::Normalized(const Playhead& p) const {
  return p.state < 0 ? 0.0f : p.time / StateLength(p.state);
}

// The state must exist and have a motion. For a looping state of 3 s with a 1.5 s clip, time 4
// gives n = 1.333, fraction 0.333 and clip time 0.5; without looping the fraction stops at 1, the
// clip's end.
float Animator::ClipTime(const Playhead& p) const {
  const AnimatorState& s = controller_->states[static_cast<std::size_t>(p.state)];
  const float n = Normalized(p);
  const float fraction = s.loop ? n - std::floor(n) : std::clamp(n, 0.0f, 1.0f);
  return fraction * s.motion->playableLength();
}

AnimatorStateInfo Animator::InfoOf(const Playhead& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const AnimatorState& s = controller_->states[static_cast<std::size_t>(p.state)];
  info.name = s.name;
  info.normalizedTime = Normalized(p);
  info.length = StateLength(p.state);
  info.loop = s.loop;
  info.speed = s.speed;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
  // During a fade this is still the state being left; the destination becomes current when the
  // fade ends.
  return InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!CheckLayer(layer, "GetNextAnimatorStateInfo")) return {};
  return inTransition_ ? InfoOf(next_) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  if (!CheckLayer(layer, "GetAnimatorTransitionInfo") || !inTransition_) return {};
  return {std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f), transitionDuration_};
}

bool Animator::IsInTransition(int layer) const {
  return CheckLayer(layer, "IsInTransition") && inTransition_;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  // Logs nothing, so the game can use it to ask whether a state is there.
  return (layer == 0 || layer == -1) && controller_ && controller_->FindState(stateName) >= 0;
}

// ---- the frame ---------------------------------------------------------------------------------

bool Animator::ConditionsHold(const Transition& t) const {
  // With no conditions the result is true, and the exit time alone decides.
  for (const Condition& c : t.conditions) {
    if (c.parameter < 0) return false;
    const ParameterValue& v = parameters_[static_cast<std::size_t>(c.parameter)];
    // Greater and Less compare as float for both number types. Equals and NotEqual work on the
    // integer, with the threshold cut to a whole number, so 3.0 compares as 3.
    const float number = v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        holds = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = v.i == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        holds = v.i != static_cast<int>(c.threshold);
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitReached(const Transition& t, float previous, float now) const {
  if (!t.hasExitTime) return true;
  const bool loop = controller_->states[static_cast<std::size_t>(current_.state)].loop;
  // In a loop the exit time comes round on every pass and counts only on the frame that crosses
  // it. For 0.75, going from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0 and holds;
  // going on to 1.9 gives 1 against 1 and does not.
  if (loop && t.exitTime < 1.0f)
    return std::floor(now - t.exitTime) > std::floor(previous - t.exitTime);
  // Here the exit time stays reached once passed, so a condition that comes true later can still
  // fire the transition.
  return now >= t.exitTime;
}

void Animator::EvaluateTransitions(float previousNormalized) {
  const float now = Normalized(current_);
  auto tryTake = [&](const Transition& t) {
    // Both tests come before any trigger is cleared: a trigger set too early stays pending until
    // the exit time is reached.
    if (!ConditionsHold(t) || !ExitReached(t, previousNormalized, now)) return false;
    // A transition uses up the triggers it tested.
    for (const Condition& c : t.conditions) {
      // The index is valid, because ConditionsHold has turned down transitions with a negative
      // one.
      ParameterValue& v = parameters_[static_cast<std::size_t>(c.parameter)];
      if (v.type == AnimatorParameterType::Trigger) v.b = false;
    }
    // A duration that is not fixed is a share of the source state: 0.25 of a 2 s state is 0.5 s.
    // It is worked out before StartTransition, which may replace current_.
    const float seconds = t.fixedDuration ? t.duration : t.duration * StateLength(current_.state);
    StartTransition(t.to, seconds, t.offset);
    return true;
  };
  // Transitions from any state go before the state's own, each group in the controller's order.
  // The first one taken ends the search, so triggers tested only by later ones stay set.
  for (const Transition& t : transitions_)
    if (t.from < 0 && (t.to != current_.state || t.canTransitionToSelf) && tryTake(t)) return;
  for (const Transition& t : transitions_)
    if (t.from == current_.state && tryTake(t)) return;
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || current_.state < 0 || stopped_) return;
  const float step = deltaTime * speed;
  auto advance = [this, step](Playhead& p) {
    const float stateSpeed = controller_->states[static_cast<std::size_t>(p.state)].speed;
    // Playing backwards stops at the beginning, also in a looping state. There is no upper limit,
    // since the passes are counted from the growing time.
    p.time = std::max(0.0f, p.time + step * stateSpeed);
  };
  // Taken before the playhead moves; ExitReached needs both ends of the step to see a crossing.
  const float previous = Normalized(current_);
  advance(current_);
  if (inTransition_) {
    advance(next_);
    // The absolute value lets a fade finish at a negative speed too; at speed 0 it stands still
    // along with the playheads.
    transitionElapsed_ += std::fabs(step);
    if (transitionElapsed_ >= transitionDuration_) {
      // The destination carries on from the time it reached during the fade. Its own transitions
      // are looked at from the next Advance.
      current_ = next_;
      next_ = {};
      inTransition_ = false;
    }
  } else {
    EvaluateTransitions(previous);
  }
  ApplyMotion();
  // Set after the pose is written, so the first Advance since enabling writes the transforms even
  // when the object is not being drawn.
  posedSinceEnable_ = true;
}

bool Animator::PoseSeen() const {
  if (cullingMode == AnimatorCullingMode::AlwaysAnimate || !posedSinceEnable_) return true;
  // Drawn in this frame or the one before: an object last drawn in frame 41 is still posed in 42
  // but no longer in 43.
  return gameObject().lastDrawnFrame() + 1 >= Time::frameCount();
}

void Animator::ApplyMotion() {
  if (!controller_ || current_.state < 0 || !gameObject().IsAlive()) return;
  const auto& states = controller_->states;
  const auto& from = states[static_cast<std::size_t>(current_.state)].motion;
  const AnimationClip* toClip =
      inTransition_ ? states[static_cast<std::size_t>(next_.state)].motion.get() : nullptr;
  const bool transforms = PoseSeen();
  // Culled, clips without value curves have nothing to write: not even their times are needed.
  if (!transforms && (!from || from->valueCurves.empty()) &&
      (!toClip || toClip->valueCurves.empty())) {
    bindings_.SkipTransforms();
    return;
  }
  // Gives the reference below an empty pointer to refer to when there is no destination clip.
  const std::shared_ptr<const AnimationClip> none;
  const auto& to = toClip ? states[static_cast<std::size_t>(next_.state)].motion : none;
  // The clips are blended only if both states have one. Otherwise the single clip is written in
  // full whatever the progress of the fade, and with none the object keeps its pose.
  if (from && to) {
    const float w = std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
    bindings_.ApplyBlended(gameObject(), from, ClipTime(current_), to, ClipTime(next_), w,
                           transforms);
  } else if (to) {
    bindings_.Apply(gameObject(), to, ClipTime(next_), transforms);
  } else if (from) {
    bindings_.Apply(gameObject(), from, ClipTime(current_), transforms);
  }
}

void Animator::OnEnable() {
  // Must come before Rebind, which writes a pose: PoseSeen then answers true and the transforms
  // are written even under culling.
  posedSinceEnable_ = false;
  // Coming back after OnDisable starts the controller over, unless keepStateOnDisable asks to
  // carry on from the state and parameters it had.
  if (wasDisabled_ && !keepStateOnDisable && controller_) Rebind();
  wasDisabled_ = false;
  Engine::Current().Get<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  wasDisabled_ = true;
  // Uses Find and checks for null, so that disabling also works when there is no AnimationSystem.
  if (auto* system = Engine::Current().Find<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
