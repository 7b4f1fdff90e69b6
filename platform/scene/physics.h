// The physics world: trigger enter and exit between colliders, and ray casts. Everything moves
// kinematically; each fixed step the world reads where the transforms put the colliders.
//
// Triggers. A pair of colliders is watched when at least one is a trigger, both are registered
// (enabled, object active) and they sit on different objects. A step finds the pairs that began
// or ended overlapping, buffers the events, and delivers them after the step: OnTriggerEnter /
// OnTriggerExit to every enabled behaviour of both objects, each receiving the other collider.
// An enter comes once while the overlap lasts; the exit follows when it ends, or at once when one
// collider leaves the world (disabled, object deactivated or destroyed). That exit goes to the
// side that stays and also to the side that left when its object is still active (only the
// collider was disabled), so a behaviour that counted the enter can count the exit; a
// deactivated or destroyed object runs no hooks. An overlap that ends before its enter was
// delivered is dropped whole: neither its enter nor its exit is delivered.
// A step delivers its exits first, then its enters. Exits from leaving are delivered inside the
// call that made the collider leave (behind the event under way when a handler made that call),
// since a destroyed collider's memory is gone before the next step.
//
// Ray casts see every registered collider, triggers included unless asked otherwise, where the
// last step (or SyncTransforms) placed it; a collider that joined since is read at the first
// query. Layers and the trigger flag are read when the ray is cast. A ray that starts inside a
// collider does not hit that one (it leaves it, it never enters it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/scene/collision.h"
#include "platform/scene/fwd.h"

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;  // valid for the frame it was found in
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0.0f;
  Transform* transform() const;  // the hit collider's transform, null without a hit
};

enum class QueryTriggers { Collide, Ignore };

class LayerMask {
public:
  // The mask selecting the given layers; a layer outside 0..31 is logged and left out.
  static int GetMask(std::initializer_list<int> layers);
};

class Physics {
public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance on the selected layers. The direction need not be unit
  // length; a zero or non-finite ray hits nothing.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const Ray& ray, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // Re-reads every collider's transform now, for a ray cast right after moving things.
  static void SyncTransforms();
};

class PhysicsWorld final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Physics;
  PhysicsWorld() = default;
  ~PhysicsWorld() override;

  void FixedStep(float fixedDeltaTime) override;

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggers triggers);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggers triggers);
  void SyncTransforms();

  std::size_t colliderCount() const { return colliderCount_; }
  std::size_t overlapCount() const { return overlaps_.size(); }  // watched pairs overlapping now

private:
  friend class Collider;

  // What a proxy's shape was computed from besides the transforms: a collider whose transforms
  // and settings are as they were keeps its shape, and a step in which none changed keeps its
  // pairs.
  struct Settings {
    Vector3 center{0, 0, 0};
    Vector3 extent{0, 0, 0};  // a box's size, or a sphere's radius in x
    bool trigger = false;
    bool operator==(const Settings&) const = default;
  };
  struct Proxy {
    Collider* collider = nullptr;  // null: a free slot
    GameObject* object = nullptr;
    const Transform* transform = nullptr;
    WorldShape shape;
    Settings settings;
    std::uint64_t syncedAt = 0;  // Transform::ChangeStamp() when the shape was computed
    Vector3 lo{0, 0, 0};
    Vector3 hi{0, 0, 0};
    double mid[3] = {0, 0, 0};  // the box's centre as the axis choice sums it
    int sweepAt = -1;           // index in sweep_, -1 while not in it
    bool trigger = false;
    bool valid = false;     // finite shape; invalid ones take no part until fixed
    bool warned = false;    // the invalid shape was logged once
    bool moved = false;     // listed in moved_
    bool reshaped = false;  // listed in reshaped_
  };
  // A proxy's box in the order of the sweep, packed for the inner loops.
  struct SweepItem {
    float lo[3];
    float hi[3];
    int id;
    int trigger;
  };
  struct PendingEvent {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool enter = false;
    bool cancelled = false;
  };

  void Add(Collider& c);
  void Remove(Collider& c);   // leaves with exits delivered
  void Discard(Collider& c);  // leaves silently (memory going without OnDisable)
  void EndPairs(int slot, bool deliver);
  void Release(int slot);
  void Refresh(int slot);
  void RebuildSweep();
  void FindOverlaps();
  void FindOverlapsOfReshaped();
  void QueueChanges();
  void Drain();
  void DeliverTo(Collider& self, Collider& other, bool enter);
  template <class Visit>
  void Traverse(const Vector3& origin, const Vector3& direction, float& limit, Visit&& visit);
  bool PrepareRay(const Ray& ray, float maxDistance, Vector3& origin, Vector3& direction);

  static std::uint64_t Key(int a, int b) {
    const auto lo = static_cast<std::uint32_t>(a < b ? a : b);
    const auto hi = static_cast<std::uint32_t>(a < b ? b : a);
    return (std::uint64_t{lo} << 32) | hi;
  }

  std::vector<Proxy> proxies_;
  std::vector<int> freeSlots_;
  std::size_t colliderCount_ = 0;
  std::vector<int> joined_;  // slots registered since the last full refresh
  std::vector<int> order_;   // every registered slot, sorted by box minimum on axis_ when swept
  std::vector<SweepItem> sweep_;
  std::vector<float> sweepMaxPrefix_;  // running maximum of sweep_[..i].hi[axis_]
  std::vector<int> moved_;             // slots whose box changed since the sweep was built
  std::vector<int> reshaped_;          // slots whose shape changed since the pairs were found
  int axis_ = 0;
  bool sweepStale_ = true;
  bool membersStale_ = true;  // the set of swept boxes changed: sweep_ is laid out again
  bool pairsStale_ = true;    // a shape or the set of colliders changed since the pairs were found
  bool resort_ = true;
  std::vector<std::uint64_t> overlaps_;  // sorted pair keys overlapping as of the last step
  std::vector<std::uint64_t> found_;     // this step's pairs, then swapped into overlaps_
  std::vector<std::uint64_t> entered_;   // scratch of QueueChanges
  std::vector<PendingEvent> pending_;
  std::size_t cursor_ = 0;  // event being delivered; later ones are still undelivered
  bool delivering_ = false;
};

}  // namespace engine
