// Playback of named clips: wrap modes, pose writing and the exactly-once firing of events.
#include "platform/scene/animation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene/animation_system.h"

namespace engine {
namespace {
// A looping clip far shorter than a frame would fire its events without end; past this many
// passes in one frame the rest are skipped.
constexpr int kMaxPassesPerFrame = 64;
}  // namespace

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string name) {
  if (!newClip) {
    Log("Animation on " + gameObject().name + ": AddClip without a clip");
    return;
  }
  if (name.empty()) name = newClip->name;
  bindings_.Clear();
  if (auto existing = Find(name)) {
    Halt(*existing);
    existing->clip = newClip;
    existing->wrapMode = newClip->wrapMode;
    return;
  }
  auto state = std::make_shared<AnimationState>();
  state->name = std::move(name);
  state->wrapMode = newClip->wrapMode;
  state->clip = std::move(newClip);
  states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
  bindings_.Clear();
  std::erase_if(states_, [name](const auto& s) { return s->name == name; });
}

AnimationClip* Animation::GetClip(std::string_view name) const {
  auto s = Find(name);
  return s ? s->clip.get() : nullptr;
}

std::shared_ptr<AnimationState> Animation::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name == name) return s;
  return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
  return Find(name).get();
}

std::shared_ptr<AnimationState> Animation::DefaultState() {
  if (!clip) return nullptr;
  for (const auto& s : states_)
    if (s->clip == clip) return s;
  AddClip(clip);
  return Find(clip->name);
}

bool Animation::Play() {
  auto state = DefaultState();
  if (!state) {
    Log("Animation on " + gameObject().name + ": no default clip to play");
    return false;
  }
  return Play(state->name);
}

bool Animation::Play(std::string_view name) {
  auto state = Find(name);
  if (!state) {
    Log("Animation on " + gameObject().name + ": no clip named '" + std::string(name) + "'");
    return false;
  }
  for (const auto& other : states_)
    if (other != state && other->playing_) Halt(*other);
  if (!state->playing_) Begin(*state);
  return true;
}

void Animation::Begin(AnimationState& state) {
  ++generation_;
  state.playing_ = true;
  state.endReached_ = false;
  if (state.speed < 0.0f && state.time <= 0.0f) state.time = state.length();
  if (state.clip) bindings_.Apply(gameObject(), state.clip, state.time);
}

void Animation::Halt(AnimationState& state) {
  ++generation_;
  state.playing_ = false;
  state.endReached_ = false;
  state.time = 0.0f;
}

void Animation::Stop() {
  for (const auto& s : states_) Halt(*s);
}

void Animation::Stop(std::string_view name) {
  if (auto s = Find(name)) Halt(*s);
}

void Animation::Rewind() {
  ++generation_;
  for (const auto& s : states_) {
    s->time = 0.0f;
    s->endReached_ = false;
  }
}

void Animation::Rewind(std::string_view name) {
  if (auto s = Find(name)) {
    ++generation_;
    s->time = 0.0f;
    s->endReached_ = false;
  }
}

void Animation::Sample() {
  for (const auto& s : states_)
    if (s->playing_ && s->clip) bindings_.Apply(gameObject(), s->clip, s->time);
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

bool Animation::IsPlaying(std::string_view name) const {
  auto s = Find(name);
  return s && s->playing_;
}

void Animation::Advance(float deltaTime) {
  if (!isPlaying()) return;
  if (states_.size() == 1) {
    // Held, as the copy below holds every state: an event may remove this clip.
    const std::shared_ptr<AnimationState> state = states_.front();
    AdvanceState(*state, deltaTime);
    return;
  }
  // A copy: an event may add or remove clips.
  const auto snapshot = states_;
  for (const auto& state : snapshot) {
    if (!state->playing_) continue;
    AdvanceState(*state, deltaTime);
    if (!IsAlive() || !isActiveAndEnabled()) return;
  }
}

bool Animation::FireEvents(AnimationState& state, const AnimationClip& clip, float from, float to,
                           bool closed) {
  const unsigned generation = generation_;
  for (std::size_t i = 0; i < clip.events().size(); ++i) {
    const float t = clip.events()[i].time;
    if (t < from) continue;
    if (closed ? t > to : t >= to) break;
    // A copy: the callback may add events to this very clip.
    const AnimationEvent event = clip.events()[i];
    InvokeAnimationEvent(event, clip.name);
    if (generation_ != generation || !state.playing_ || !IsAlive()) return false;
  }
  return true;
}

void Animation::AdvanceState(AnimationState& state, float deltaTime) {
  const std::shared_ptr<AnimationClip> clip = state.clip;  // kept alive through the events
  if (!clip) {
    Halt(state);
    return;
  }
  GameObject& go = gameObject();
  const float length = clip->playableLength();
  const float step = deltaTime * state.speed;
  if (step == 0.0f) return;

  if (step < 0.0f) {
    // Backwards the pose follows, but no event fires: events mark moments of forward play.
    float t = state.time + step;
    if (state.wrapMode == WrapMode::Loop) {
      t = Mathf::Repeat(t, length);
    } else if (t <= 0.0f) {
      state.time = 0.0f;
      bindings_.Apply(go, clip, 0.0f);
      if (state.wrapMode == WrapMode::Once) Halt(state);
      return;
    }
    state.time = t;
    bindings_.Apply(go, clip, t);
    return;
  }

  float from = std::max(state.time, 0.0f);
  if (state.wrapMode == WrapMode::Loop) {
    if (from >= length) from = Mathf::Repeat(from, length);
    float to = from + step;
    state.time = to >= length ? Mathf::Repeat(to, length) : to;
    bindings_.Apply(go, clip, state.time);
    int passes = 0;
    while (to >= length) {
      if (!FireEvents(state, *clip, from, length, true)) return;
      from = 0.0f;
      to -= length;
      if (++passes >= kMaxPassesPerFrame) {
        to = Mathf::Repeat(to, length);
        break;
      }
    }
    FireEvents(state, *clip, from, to, false);
    return;
  }

  const float to = from + step;
  if (to < length) {
    state.time = to;
    state.endReached_ = false;
    bindings_.Apply(go, clip, to);
    FireEvents(state, *clip, from, to, false);
    return;
  }
  state.time = length;
  bindings_.Apply(go, clip, length);
  if (!state.endReached_) {
    state.endReached_ = true;
    if (!FireEvents(state, *clip, from, length, true)) return;
  }
  if (state.wrapMode == WrapMode::Once) Halt(state);
}

void Animation::OnEnable() {
  Engine::Current().Get<AnimationSystem>().Add(*this);
  if (playAutomatically && clip) {
    Stop();
    Play();
  }
}

void Animation::OnDisable() {
  Stop();
  if (auto* system = Engine::Current().Find<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
