// The ParticleSystem component and its CPU simulation: particles are emitted at a rate and in
// bursts over a duration (looping or not), fly with a start speed under a gravity modifier, and
// carry a colour, a size and a lifetime. A renderer reads the live particles through particles().
//
// States: playing (emitting; a non-looping system past its duration still plays until its last
// particle dies), stopped-but-alive after Stop() (no emission, particles fade out), stopped, and
// paused. Draws use the system's own random generator, seeded once from the game's, so effects
// never shift the game's random sequence by their particle counts.
//
// Only lifetimes (which decide when the system stops) are stepped every frame. How the particles
// fly, fade and shrink is kept as a list of the frame steps and applied when someone reads them
// (a renderer, once a frame), step by step with the same arithmetic: what is read is what a
// frame-by-frame simulation would show, and a run that draws nothing skips the work.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"

namespace engine {

// A constant, or a value drawn uniformly between two bounds for each particle.
template <class T>
struct MinMax {
  T min{};
  T max{};
  MinMax() = default;
  MinMax(const T& value) : min(value), max(value) {}  // NOLINT: a constant reads as the value
  MinMax(const T& lo, const T& hi) : min(lo), max(hi) {}
  const T& constant() const { return max; }
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Point, Cone, Sphere, Hemisphere, Box };
enum class ParticleStopAction { None, Disable, Destroy };  // what the object does once stopped

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle of the duration
  MinMax<int> count{30};
  int cycles = 1;  // 0: repeats for the whole duration
  float repeatInterval = 0.01f;
  float probability = 1.0f;
};

struct Particle {
  Vector3 position{0, 0, 0};  // in the system's simulation space
  Vector3 velocity{0, 0, 0};
  Color startColor{1, 1, 1, 1};
  Color color{1, 1, 1, 1};  // after colour over lifetime
  float startSize = 1.0f;
  float size = 1.0f;  // after size over lifetime
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
  float age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1; }
  std::uint32_t settledSteps = 0;  // the system's kept steps already applied to this particle
};

class ParticleSystem final : public Behaviour {
public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    MinMax<Color> startColor{Color{1, 1, 1, 1}};
    MinMax<float> startLifetime{5.0f};
    MinMax<float> startSpeed{5.0f};
    MinMax<float> startSize{1.0f};
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    int maxParticles = 1000;
    bool playOnAwake = true;  // plays from the start each time the system is enabled
    float simulationSpeed = 1.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;
  } main;

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
  } emission;

  // Where particles start and which way they fly, in the system's local space (+Z forward).
  struct ShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float angle = 25.0f;  // cone half-angle, degrees
    float radius = 1.0f;
    Vector3 boxSize{1, 1, 1};
  } shape;

  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start{1, 1, 1, 1};  // multiplies the start colour at birth
    Color end{1, 1, 1, 0};    // ... and at death, linearly in between
  } colorOverLifetime;

  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
  } sizeOverLifetime;

  std::uint32_t randomSeed = 0;  // 0: drawn from the game's random source when first needed

  // Play resumes a paused system, starts a stopped one from time 0 and leaves a playing one alone.
  // The children's systems follow the parent when withChildren is set.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);  // removes the live particles, keeps the state
  void Emit(int count);                  // emits at once, whatever the state

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // No emission and no live particle left.
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  bool IsAlive(bool withChildren = true) const;  // playing, paused or particles left
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle
  std::span<const Particle> particles() const {
    if (!steps_.empty()) Settle();
    return particles_;
  }
  // Particle position in world space, whatever the simulation space.
  Vector3 WorldPosition(const Particle& p) const;

  // One step of the simulation; the ParticleSimulation system calls it every frame while enabled.
  void Simulate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

private:
  enum class State { Stopped, Playing, Stopping, Paused };

  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void PlaySelf();
  void EmitOne();
  void RunBursts(float from, float to);
  std::uint32_t NextRandom();
  float Random01();
  float Draw(const MinMax<float>& v);
  Color Draw(const MinMax<Color>& v);
  int Draw(const MinMax<int>& v);
  void EndIfDone();
  // A frame step not yet applied to the particles' motion and looks.
  struct Step {
    float dt = 0.0f;
    Vector3 gravity{0, 0, 0};
  };
  // What a step's looks depend on besides the particle; a step that differs from the kept ones
  // settles them first, so that all kept steps share one.
  struct Looks {
    bool color = false;
    Color colorStart{1, 1, 1, 1};
    Color colorEnd{1, 1, 1, 0};
    bool size = false;
    float sizeStart = 1.0f;
    float sizeEnd = 0.0f;
    bool operator==(const Looks&) const = default;
  };
  Looks CurrentLooks() const;
  void Settle() const;  // applies every kept step

  mutable std::vector<Particle> particles_;
  mutable std::vector<Step> steps_;
  Looks stepLooks_;  // of the kept steps
  State state_ = State::Stopped;
  State beforePause_ = State::Stopped;
  float time_ = 0.0f;       // within the current cycle
  float emitCarry_ = 0.0f;  // fraction of a particle owed by the rate
  std::uint32_t rng_ = 0;
};

// Simulates every enabled particle system once per frame, after the frame's routines; a renderer
// walks the same list.
class ParticleSimulation final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Particles;
  void Advance(float deltaTime, float unscaledDeltaTime) override;
  void Add(ParticleSystem& s) { systems_.Add(s); }
  void Remove(ParticleSystem& s) { systems_.Remove(s); }
  // Every enabled system of an active object, for drawing.
  template <class F>
  void ForEach(F&& f) {
    systems_.ForEach([&f](ParticleSystem& s) { f(static_cast<const ParticleSystem&>(s)); });
  }
  std::size_t count() const { return systems_.size(); }

private:
  LiveList<ParticleSystem> systems_;
};

}  // namespace engine
