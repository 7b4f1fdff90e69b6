// Particle emission, the per-particle simulation and the play/stop states.
#include "platform/media/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// A looping system whose duration is far shorter than a frame would emit without end; past this
// many cycles in one frame the rest are skipped.
constexpr int kMaxCyclesPerFrame = 16;
constexpr int kMaxBurstRepeatsPerStep = 1000;

float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

// ---- random ------------------------------------------------------------------------------------

std::uint32_t ParticleSystem::NextRandom() {
  if (rng_ == 0) {
    rng_ = randomSeed ? randomSeed
                      : static_cast<std::uint32_t>(Engine::Current().random().Next() >> 32);
    if (rng_ == 0) rng_ = 0x9E3779B9u;
  }
  // xorshift32: the sequence depends on the seed only.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return rng_;
}

float ParticleSystem::Random01() {
  return static_cast<float>(NextRandom() >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Draw(const MinMax<float>& v) {
  return v.min == v.max ? v.max : v.min + (v.max - v.min) * Random01();
}

Color ParticleSystem::Draw(const MinMax<Color>& v) {
  return v.min == v.max ? v.max : v.min + (v.max - v.min) * Random01();
}

int ParticleSystem::Draw(const MinMax<int>& v) {
  if (v.max <= v.min) return v.max;
  const auto span = static_cast<std::uint32_t>(v.max - v.min + 1);
  return v.min + static_cast<int>(NextRandom() % span);
}

// ---- states ------------------------------------------------------------------------------------

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // Includes this system first, then those below it in hierarchy order.
  for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::Paused) {
    state_ = beforePause_;  // a system paused while fading out starts emitting again below
  }
  if (state_ == State::Playing) return;
  state_ = State::Playing;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
      s.particles_.clear();
      s.steps_.clear();
    }
    if (s.state_ == State::Playing || s.state_ == State::Paused) s.state_ = State::Stopping;
    if (s.particles_.empty()) s.state_ = State::Stopped;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (s.state_ != State::Playing && s.state_ != State::Stopping) return;
    s.beforePause_ = s.state_;
    s.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    s.particles_.clear();
    s.steps_.clear();
    if (s.state_ == State::Stopping) s.state_ = State::Stopped;
    if (s.state_ == State::Paused && s.beforePause_ == State::Stopping)
      s.beforePause_ = State::Stopped;
  });
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && emission.enabled && (main.loop || time_ < main.duration);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return state_ != State::Stopped;
  for (const ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (s->state_ != State::Stopped) return true;
  return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSimulationSpace::World
             ? p.position
             : transform().TransformPoint(p.position);
}

// ---- emission ----------------------------------------------------------------------------------

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) return;
  Vector3 position{0, 0, 0};
  Vector3 direction{0, 0, 1};
  if (shape.enabled) {
    const float radius = std::max(Finite(shape.radius, 0.0f), 0.0f);
    switch (shape.shapeType) {
      case ParticleShapeType::Point:
        break;
      case ParticleShapeType::Cone: {
        // A point on the base disc; the farther out, the more the direction leans outwards.
        const float phi = 2.0f * Mathf::PI * Random01();
        const float rho = std::sqrt(Random01());
        position = {radius * rho * std::cos(phi), radius * rho * std::sin(phi), 0.0f};
        const float theta = std::clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * rho;
        direction = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                     std::cos(theta)};
        break;
      }
      case ParticleShapeType::Sphere:
      case ParticleShapeType::Hemisphere: {
        float z = 2.0f * Random01() - 1.0f;
        if (shape.shapeType == ParticleShapeType::Hemisphere) z = std::fabs(z);
        const float phi = 2.0f * Mathf::PI * Random01();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(phi), r * std::sin(phi), z};
        position = direction * (radius * std::cbrt(Random01()));
        break;
      }
      case ParticleShapeType::Box:
        position = {(Random01() - 0.5f) * shape.boxSize.x, (Random01() - 0.5f) * shape.boxSize.y,
                    (Random01() - 0.5f) * shape.boxSize.z};
        break;
    }
  }
  Particle p;
  p.velocity = direction * Finite(Draw(main.startSpeed), 0.0f);
  p.position = position;
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform().TransformPoint(position);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  p.startColor = Draw(main.startColor);
  p.startSize = std::max(Finite(Draw(main.startSize), 0.0f), 0.0f);
  p.startLifetime = std::max(Finite(Draw(main.startLifetime), 0.0f), 0.0f);
  p.remainingLifetime = p.startLifetime;
  p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.start : p.startColor;
  p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.start : p.startSize;
  p.settledSteps = static_cast<std::uint32_t>(steps_.size());  // none of the kept steps are its
  particles_.push_back(p);
}

void ParticleSystem::RunBursts(float from, float to) {
  const float duration = main.duration;
  for (const ParticleBurst& b : emission.bursts) {
    const float interval = b.repeatInterval > 0.0f ? b.repeatInterval : duration + 1.0f;
    // The first repeat at or after `from`.
    int k = from > b.time ? static_cast<int>(std::ceil((from - b.time) / interval)) : 0;
    for (int n = 0; n < kMaxBurstRepeatsPerStep; ++n, ++k) {
      if (b.cycles > 0 && k >= b.cycles) break;
      const float at = b.time + float(k) * interval;
      if (at >= to || at >= duration) break;
      if (at < from) continue;
      if (b.probability < 1.0f && Random01() >= b.probability) continue;
      Emit(Draw(b.count));
    }
  }
}

// ---- the step ----------------------------------------------------------------------------------

ParticleSystem::Looks ParticleSystem::CurrentLooks() const {
  Looks looks;
  looks.color = colorOverLifetime.enabled;
  if (looks.color) {
    looks.colorStart = colorOverLifetime.start;
    looks.colorEnd = colorOverLifetime.end;
  }
  looks.size = sizeOverLifetime.enabled;
  if (looks.size) {
    looks.sizeStart = sizeOverLifetime.start;
    looks.sizeEnd = sizeOverLifetime.end;
  }
  return looks;
}

// Each particle takes the steps it has not had, in order, exactly as the frames would have given
// them; its looks are those of its age after the last one, the only step whose looks remain.
void ParticleSystem::Settle() const {
  const std::uint32_t kept = static_cast<std::uint32_t>(steps_.size());
  const Looks& looks = stepLooks_;
  for (Particle& p : particles_) {
    if (p.settledSteps >= kept) {
      p.settledSteps = 0;
      continue;  // born in the last step: nothing to apply
    }
    for (std::uint32_t k = p.settledSteps; k < kept; ++k) {
      const Step& step = steps_[k];
      p.velocity += step.gravity * step.dt;
      p.position += p.velocity * step.dt;
    }
    const float age = p.age01();
    if (looks.color)
      p.color = p.startColor * (looks.colorStart + (looks.colorEnd - looks.colorStart) * age);
    if (looks.size)
      p.size = p.startSize * (looks.sizeStart + (looks.sizeEnd - looks.sizeStart) * age);
    p.settledSteps = 0;
  }
  steps_.clear();
}

void ParticleSystem::Simulate(float deltaTime) {
  if (state_ == State::Stopped || state_ == State::Paused) return;
  const float dt = deltaTime * std::max(Finite(main.simulationSpeed, 0.0f), 0.0f);
  if (!(dt > 0.0f)) return;

  // Existing particles first, so that those born in this step start at their origin. Only their
  // lifetimes are stepped now; the motion and looks of the step are kept for whoever reads them
  // (a long run of unread steps is applied now and then, to keep the list short).
  constexpr std::size_t kMaxKeptSteps = 512;
  if (!particles_.empty()) {
    const Looks looks = CurrentLooks();
    if (!steps_.empty() && (!(looks == stepLooks_) || steps_.size() >= kMaxKeptSteps)) Settle();
    stepLooks_ = looks;
    Vector3 gravity = Vector3{0, -kGravity, 0} * Finite(main.gravityModifier, 0.0f);
    if (main.simulationSpace == ParticleSimulationSpace::Local)
      gravity = transform().InverseTransformDirection(gravity);
    steps_.push_back({dt, gravity});
  }
  // Age everyone first, a plain pass; most frames nobody dies and the list stays as it is.
  bool anyDied = false;
  for (Particle *p = particles_.data(), *end = p + particles_.size(); p != end; ++p) {
    p->remainingLifetime -= dt;
    anyDied |= p->remainingLifetime <= 0.0f;
  }
  // The dead are replaced by the last particle, in the same order as aging one by one would.
  if (anyDied) {
    for (std::size_t i = 0; i < particles_.size();) {
      if (particles_[i].remainingLifetime <= 0.0f) {
        particles_[i] = particles_.back();
        particles_.pop_back();
        continue;
      }
      ++i;
    }
  }
  if (particles_.empty()) steps_.clear();

  if (state_ == State::Playing) {
    const float duration = std::max(Finite(main.duration, 0.0f), 0.0001f);
    auto emitSpan = [this](float from, float to) {
      if (!emission.enabled) return;
      RunBursts(from, to);
      emitCarry_ += std::max(Finite(emission.rateOverTime, 0.0f), 0.0f) * (to - from);
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= float(n);
      Emit(n);
    };
    float from = time_;
    float to = time_ + dt;
    if (main.loop) {
      for (int cycle = 0; to >= duration; ++cycle) {
        if (cycle == kMaxCyclesPerFrame) {
          to = std::fmod(to, duration);
          break;
        }
        emitSpan(from, duration);
        from = 0.0f;
        to -= duration;
      }
      emitSpan(from, to);
      time_ = to;
    } else {
      if (from < duration) emitSpan(from, std::min(to, duration));
      time_ = std::min(to, duration);
      // Past its duration a one-shot system plays on until its last particle has died.
      if (to >= duration && particles_.empty()) state_ = State::Stopped;
    }
  } else if (state_ == State::Stopping && particles_.empty()) {
    state_ = State::Stopped;
  }
  if (state_ == State::Stopped) EndIfDone();
}

void ParticleSystem::EndIfDone() {
  switch (main.stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      Destroy(gameObject());
      break;
  }
}

void ParticleSystem::OnEnable() {
  Engine::Current().Get<ParticleSimulation>().Add(*this);
  if (main.playOnAwake) {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  // An inactive effect waits in a pool: nothing of its last play should linger or count.
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  if (auto* system = Engine::Current().Find<ParticleSimulation>()) system->Remove(*this);
}

void ParticleSimulation::Advance(float deltaTime, float unscaledDeltaTime) {
  systems_.ForEach([&](ParticleSystem& s) {
    if (s.isActiveAndEnabled()) s.Simulate(s.main.useUnscaledTime ? unscaledDeltaTime : deltaTime);
  });
}

}  // namespace engine
