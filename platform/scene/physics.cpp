// The physics world: registration of colliders, the sweep that finds overlapping pairs, trigger
// event buffering and delivery, and ray casts over the same sorted boxes.
//
// Broad phase: sort and sweep along the axis on which the colliders spread most. The order is
// kept from step to step, so an insertion sort nearly always finds it already sorted; the sweep
// then only meets boxes that overlap on that axis. Ray casts walk the same order and stop once
// the rest lies beyond the nearest hit.
#include "platform/scene/physics.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/scene/collider.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compared field by field each step, without building a Settings for every collider.
template <class Settings>
bool SameSettings(const Collider& c, const Settings& s) {
  if (c.center != s.center || c.isTrigger != s.trigger) return false;
  if (c.kind() == ShapeKind::Box) return static_cast<const BoxCollider&>(c).size == s.extent;
  return static_cast<const SphereCollider&>(c).radius == s.extent.x && s.extent.y == 0.0f &&
         s.extent.z == 0.0f;
}

template <class Settings>
Settings SettingsOf(const Collider& c) {
  Settings s;
  s.center = c.center;
  s.trigger = c.isTrigger;
  if (c.kind() == ShapeKind::Box)
    s.extent = static_cast<const BoxCollider&>(c).size;
  else
    s.extent.x = static_cast<const SphereCollider&>(c).radius;
  return s;
}

bool OnLayers(const GameObject& go, int layerMask) {
  const int layer = go.layer;
  if (layer < 0 || layer > 31) return false;  // no mask can select a layer that does not exist
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// Whether a ray query with this mask and trigger rule looks at the proxy's collider at all.
template <class Proxy>
bool Queried(const Proxy& p, int layerMask, QueryTriggers triggers) {
  if (triggers == QueryTriggers::Ignore && p.collider->isTrigger) return false;
  return OnLayers(*p.object, layerMask);
}

}  // namespace

Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}

int LayerMask::GetMask(std::initializer_list<int> layers) {
  unsigned mask = 0;
  for (const int layer : layers) {
    if (layer < 0 || layer > 31) {
      Log("LayerMask: layer " + std::to_string(layer) + " is outside 0..31 and was left out");
      continue;
    }
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

// ---- the static face ---------------------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  return Engine::Current().Get<PhysicsWorld>().Raycast(ray, hit, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggers triggers) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  RaycastHit ignored;
  return Raycast(Ray{origin, direction}, ignored, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
  return Engine::Current().Get<PhysicsWorld>().RaycastAll(ray, maxDistance, layerMask, triggers);
}
void Physics::SyncTransforms() {
  Engine::Current().Get<PhysicsWorld>().SyncTransforms();
}

// ---- registration ------------------------------------------------------------------------------

PhysicsWorld::~PhysicsWorld() {
  for (Proxy& p : proxies_) {
    if (!p.collider) continue;
    p.collider->world_ = nullptr;
    p.collider->proxy_ = -1;
  }
}

void PhysicsWorld::Add(Collider& c) {
  int slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[slot];
  p = Proxy{};
  p.collider = &c;
  p.object = &c.gameObject();
  p.transform = &c.transform();
  c.world_ = this;
  c.proxy_ = slot;
  ++colliderCount_;
  // Ray casts see a new collider at once, before any step, with the fields its creator sets
  // right after adding it: it is read again at the first query.
  Refresh(slot);
  joined_.push_back(slot);
  order_.push_back(slot);
  sweepStale_ = true;
  membersStale_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
  const int slot = c.proxy_;
  EndPairs(slot, /*deliver=*/true);
  Release(slot);
  Drain();  // at once: a destroyed collider's memory is gone by the next step
}

void PhysicsWorld::Discard(Collider& c) {
  const int slot = c.proxy_;
  EndPairs(slot, /*deliver=*/false);
  for (PendingEvent& e : pending_)
    if (e.a == &c || e.b == &c) e.cancelled = true;
  Release(slot);
}

void PhysicsWorld::EndPairs(int slot, bool deliver) {
  Collider* leaving = proxies_[slot].collider;
  const auto s = static_cast<std::uint32_t>(slot);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < overlaps_.size(); ++i) {
    const std::uint64_t key = overlaps_[i];
    const auto lo = static_cast<std::uint32_t>(key >> 32);
    const auto hi = static_cast<std::uint32_t>(key & 0xffffffffu);
    if (lo != s && hi != s) {
      overlaps_[kept++] = key;
      continue;
    }
    if (!deliver) continue;
    Collider* staying = proxies_[lo == s ? hi : lo].collider;
    // An enter not yet delivered is withdrawn instead: nobody heard of this overlap.
    bool withdrawn = false;
    const std::size_t firstUndelivered = delivering_ ? cursor_ + 1 : 0;
    for (std::size_t k = firstUndelivered; k < pending_.size(); ++k) {
      PendingEvent& e = pending_[k];
      if (e.enter && !e.cancelled &&
          ((e.a == leaving && e.b == staying) || (e.a == staying && e.b == leaving))) {
        e.cancelled = true;
        withdrawn = true;
        break;
      }
    }
    if (!withdrawn) pending_.push_back({staying, leaving, /*enter=*/false, false});
  }
  overlaps_.resize(kept);
}

void PhysicsWorld::Release(int slot) {
  Proxy& p = proxies_[slot];
  p.collider->world_ = nullptr;
  p.collider->proxy_ = -1;
  p = Proxy{};
  freeSlots_.push_back(slot);
  order_.erase(std::find(order_.begin(), order_.end(), slot));
  --colliderCount_;
  sweepStale_ = true;
  membersStale_ = true;
  pairsStale_ = true;
}

void PhysicsWorld::Refresh(int slot) {
  Proxy& p = proxies_[slot];
  ComputeWorldShape(*p.collider, p.shape);
  p.settings = SettingsOf<Settings>(*p.collider);
  p.syncedAt = Transform::ChangeStamp();
  sweepStale_ = true;
  pairsStale_ = true;
  p.trigger = p.collider->isTrigger;
  const Bounds b = p.shape.bounds();
  p.lo = b.min();
  p.hi = b.max();
  for (int k = 0; k < 3; ++k) p.mid[k] = 0.5 * (double(p.lo[k]) + double(p.hi[k]));
  // Any position, rotation or size that is not finite leaves the bounds not finite either.
  const bool wasValid = p.valid;
  p.valid = Finite(p.lo) && Finite(p.hi);
  if (p.valid != wasValid) membersStale_ = true;
  if (!p.moved) {
    p.moved = true;
    moved_.push_back(slot);
  }
  if (!p.reshaped) {
    p.reshaped = true;
    reshaped_.push_back(slot);
  }
  if (!p.valid && !p.warned) {
    p.warned = true;
    Log("Collider on '" + p.object->name +
        "' has a position, rotation or size that is not a finite number; it takes no part in "
        "physics until that is fixed");
  }
}

void PhysicsWorld::SyncTransforms() {
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    if (p.collider &&
        (p.transform->ChangedSince(p.syncedAt) || !SameSettings(*p.collider, p.settings)))
      Refresh(static_cast<int>(i));
  }
  joined_.clear();
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float /*fixedDeltaTime*/) {
  if (colliderCount_ == 0) return;  // nothing registered means no overlap is left either
  SyncTransforms();
  // Unchanged shapes among unchanged colliders overlap as they did: nothing begins or ends.
  if (pairsStale_) {
    if (sweepStale_) RebuildSweep();
    // Pairs between unchanged shapes stand: with few changed, only theirs are looked for.
    if (reshaped_.size() * 4 <= sweep_.size())
      FindOverlapsOfReshaped();
    else
      FindOverlaps();
    for (const int id : reshaped_) proxies_[id].reshaped = false;
    reshaped_.clear();
    QueueChanges();
    pairsStale_ = false;
  }
  Drain();
}

void PhysicsWorld::RebuildSweep() {
  // Sweep along the axis of largest spread; switch only for a clear gain, since a switch costs a
  // full sort and a runner's track keeps one axis dominant anyway.
  double sum[3] = {0, 0, 0};
  double sumSq[3] = {0, 0, 0};
  int n = 0;
  for (const int id : order_) {
    const Proxy& p = proxies_[id];
    if (!p.valid) continue;
    ++n;
    // Written out: the loop over three axes cost more than its sums.
    sum[0] += p.mid[0];
    sum[1] += p.mid[1];
    sum[2] += p.mid[2];
    sumSq[0] += p.mid[0] * p.mid[0];
    sumSq[1] += p.mid[1] * p.mid[1];
    sumSq[2] += p.mid[2] * p.mid[2];
  }
  if (n > 1) {
    double var[3];
    for (int k = 0; k < 3; ++k) var[k] = sumSq[k] / n - (sum[k] / n) * (sum[k] / n);
    const int best = int(std::max_element(var, var + 3) - var);
    if (best != axis_ && var[best] > 1.25 * var[axis_]) {
      axis_ = best;
      resort_ = true;
    }
  }

  const int a = axis_;
  auto key = [this, a](int id) {
    const Proxy& p = proxies_[id];
    return p.valid ? p.lo[a] : std::numeric_limits<float>::infinity();
  };
  bool reordered = resort_;
  if (resort_) {
    std::sort(order_.begin(), order_.end(), [&key](int x, int y) { return key(x) < key(y); });
    resort_ = false;
  } else {
    // Insertion sort: linear when little moved since the last step.
    float previous = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < order_.size(); ++i) {
      const int id = order_[i];
      const float k = key(id);
      if (!(previous > k)) {  // in place already (the usual case: one runner among still boxes)
        previous = k;
        continue;
      }
      reordered = true;
      std::size_t j = i;
      while (j > 0 && key(order_[j - 1]) > k) {
        order_[j] = order_[j - 1];
        --j;
      }
      order_[j] = id;
    }
  }

  auto item = [](const Proxy& p, int id) {
    return SweepItem{{p.lo.x, p.lo.y, p.lo.z}, {p.hi.x, p.hi.y, p.hi.z}, id, p.trigger ? 1 : 0};
  };
  std::size_t from = 0;  // the running maximum is recomputed from here
  if (reordered || membersStale_) {
    sweep_.clear();
    for (const int id : order_) {
      Proxy& p = proxies_[id];
      p.sweepAt = -1;
      if (!p.valid) continue;
      p.sweepAt = static_cast<int>(sweep_.size());
      sweep_.push_back(item(p, id));
    }
    sweepMaxPrefix_.resize(sweep_.size());
    membersStale_ = false;
  } else {
    // The same boxes in the same order: only the moved ones change in place.
    from = sweep_.size();
    for (const int id : moved_) {
      const Proxy& p = proxies_[id];
      if (!p.collider || p.sweepAt < 0) continue;
      const auto at = static_cast<std::size_t>(p.sweepAt);
      sweep_[at] = item(p, id);
      from = std::min(from, at);
    }
  }
  for (const int id : moved_) proxies_[id].moved = false;
  moved_.clear();
  float runningMax =
      from == 0 ? -std::numeric_limits<float>::infinity() : sweepMaxPrefix_[from - 1];
  for (std::size_t i = from; i < sweep_.size(); ++i) {
    runningMax = std::max(runningMax, sweep_[i].hi[a]);
    sweepMaxPrefix_[i] = runningMax;
  }
  sweepStale_ = false;
}

void PhysicsWorld::FindOverlaps() {
  found_.clear();
  const int a = axis_;
  const int b = (a + 1) % 3;
  const int c = (a + 2) % 3;
  const std::size_t n = sweep_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const SweepItem& p = sweep_[i];
    for (std::size_t j = i + 1; j < n; ++j) {
      const SweepItem& q = sweep_[j];
      if (q.lo[a] > p.hi[a]) break;  // sorted: nothing further can overlap p on this axis
      if (!(p.trigger | q.trigger)) continue;
      if (q.lo[b] > p.hi[b] || q.hi[b] < p.lo[b] || q.lo[c] > p.hi[c] || q.hi[c] < p.lo[c])
        continue;
      const Proxy& pp = proxies_[p.id];
      const Proxy& qp = proxies_[q.id];
      if (pp.object == qp.object) continue;  // an object does not enter itself
      if (Overlaps(pp.shape, qp.shape)) found_.push_back(Key(p.id, q.id));
    }
  }
  std::sort(found_.begin(), found_.end());
}

// The pairs FindOverlaps would find, given that only the reshaped proxies changed since the last
// pairs (a collider that left took its pairs along): the others' pairs are kept, and each
// reshaped one is tested against its neighbours in the sweep, with the same tests in the same
// order of the two sides.
void PhysicsWorld::FindOverlapsOfReshaped() {
  found_.clear();
  for (const std::uint64_t key : overlaps_)
    if (!proxies_[key >> 32].reshaped && !proxies_[key & 0xffffffffu].reshaped)
      found_.push_back(key);
  const int a = axis_;
  const int b = (a + 1) % 3;
  const int c = (a + 2) % 3;
  const std::size_t n = sweep_.size();
  auto test = [&](std::size_t first, std::size_t second) {
    const SweepItem& p = sweep_[first];
    const SweepItem& q = sweep_[second];
    if (q.lo[a] > p.hi[a]) return;
    if (!(p.trigger | q.trigger)) return;
    if (q.lo[b] > p.hi[b] || q.hi[b] < p.lo[b] || q.lo[c] > p.hi[c] || q.hi[c] < p.lo[c]) return;
    const Proxy& pp = proxies_[p.id];
    const Proxy& qp = proxies_[q.id];
    if (pp.object == qp.object) return;
    if (Overlaps(pp.shape, qp.shape)) found_.push_back(Key(p.id, q.id));
  };
  const std::size_t carried = found_.size();
  for (const int id : reshaped_) {
    const Proxy& m = proxies_[id];
    if (!m.collider || m.sweepAt < 0) continue;  // gone, or not finite: no pairs
    const auto at = static_cast<std::size_t>(m.sweepAt);
    const SweepItem& s = sweep_[at];
    // Earlier boxes, back to where none before reaches this one's start on the axis.
    for (std::size_t j = at; j-- > 0;) {
      if (sweepMaxPrefix_[j] < s.lo[a]) break;
      test(j, at);
    }
    for (std::size_t j = at + 1; j < n && !(sweep_[j].lo[a] > s.hi[a]); ++j) test(at, j);
  }
  // Two reshaped proxies found each other twice.
  if (found_.size() > carried) {
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  }
}

void PhysicsWorld::QueueChanges() {
  auto collider = [this](std::uint64_t key, bool first) {
    return proxies_[first ? key >> 32 : key & 0xffffffffu].collider;
  };
  // Exits before enters, so moving from one volume into the next reads in that order.
  std::size_t i = 0;
  std::size_t j = 0;
  std::vector<std::uint64_t>& entered = entered_;
  entered.clear();
  while (i < overlaps_.size() || j < found_.size()) {
    if (j == found_.size() || (i < overlaps_.size() && overlaps_[i] < found_[j])) {
      pending_.push_back({collider(overlaps_[i], true), collider(overlaps_[i], false), false});
      ++i;
    } else if (i == overlaps_.size() || found_[j] < overlaps_[i]) {
      entered.push_back(found_[j]);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  for (const std::uint64_t key : entered)
    pending_.push_back({collider(key, true), collider(key, false), true});
  overlaps_.swap(found_);
}

// ---- delivery ----------------------------------------------------------------------------------

void PhysicsWorld::Drain() {
  // One drain at a time: a handler that disables a collider queues its exits here, behind the
  // event being delivered, instead of delivering them in the middle of it.
  if (delivering_) return;
  delivering_ = true;
  for (cursor_ = 0; cursor_ < pending_.size(); ++cursor_) {
    const PendingEvent e = pending_[cursor_];  // a copy: handlers may append to pending_
    if (e.cancelled) continue;
    // If the first side's handler ends the pair, the enter is already under way: the second
    // side still hears it (when it can run hooks), and the exit queued behind it, like the first.
    DeliverTo(*e.a, *e.b, e.enter);
    DeliverTo(*e.b, *e.a, e.enter);
  }
  pending_.clear();
  cursor_ = 0;
  delivering_ = false;
}

void PhysicsWorld::DeliverTo(Collider& self, Collider& other, bool enter) {
  GameObject& go = self.gameObject();
  // By index: a handler may add components (appended at the end); none is freed before the
  // frame ends.
  for (std::size_t i = 0; i < go.components().size(); ++i) {
    if (!go.activeInHierarchy()) return;
    auto* b = go.components()[i]->asBehaviour();
    if (!b || !b->isActiveAndEnabled()) continue;
    try {
      if (enter)
        b->OnTriggerEnter(other);
      else
        b->OnTriggerExit(other);
    } catch (const std::exception& ex) {
      Log("Exception in " + go.name + (enter ? ".OnTriggerEnter: " : ".OnTriggerExit: ") +
          ex.what());
    }
  }
}

// ---- ray casts ---------------------------------------------------------------------------------

bool PhysicsWorld::PrepareRay(const Ray& ray, float maxDistance, Vector3& origin,
                              Vector3& direction) {
  const float len = glm::length(ray.direction);
  if (!(len > 1e-12f) || !std::isfinite(len) || !Finite(ray.origin)) return false;
  if (!(maxDistance >= 0.0f)) return false;  // negative or NaN
  if (!joined_.empty()) {
    for (const int slot : joined_)
      if (proxies_[slot].collider) Refresh(slot);
    joined_.clear();
    sweepStale_ = true;
  }
  if (sweepStale_) RebuildSweep();
  origin = ray.origin;
  direction = ray.direction / len;
  return true;
}

// Visits, in sweep order, every box the ray may touch between 0 and limit. The visitor may
// shorten limit (a nearer hit), which ends the walk sooner.
template <class Visit>
void PhysicsWorld::Traverse(const Vector3& o, const Vector3& d, float& limit, Visit&& visit) {
  const int a = axis_;
  // On an axis the ray does not move along, a box either spans the origin or is missed; those
  // cheap tests go first.
  int moving[3];
  int still[3];
  int movingCount = 0;
  int stillCount = 0;
  float inv[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(d[k]) < 1e-12f) {
      still[stillCount++] = k;
    } else {
      inv[k] = 1.0f / d[k];
      moving[movingCount++] = k;
    }
  }
  auto boxHit = [&](const SweepItem& it) {
    for (int m = 0; m < stillCount; ++m) {
      const int k = still[m];
      if (o[k] < it.lo[k] || o[k] > it.hi[k]) return false;
    }
    float t0 = 0.0f;
    float t1 = limit;
    for (int m = 0; m < movingCount; ++m) {
      const int k = moving[m];
      float tn = (it.lo[k] - o[k]) * inv[k];
      float tf = (it.hi[k] - o[k]) * inv[k];
      if (tn > tf) std::swap(tn, tf);
      t0 = std::max(t0, tn);
      t1 = std::min(t1, tf);
      if (t0 > t1) return false;
    }
    return true;
  };
  // How far along the sweep axis the ray reaches by limit (0 x infinity must not become NaN);
  // read again only when a hit has shortened the limit.
  const bool along = inv[a] != 0.0f;
  auto reach = [&] { return along ? o[a] + d[a] * limit : o[a]; };
  float reached = reach();
  auto visitAndReach = [&](int id) {
    const float before = limit;
    visit(id);
    if (limit != before) reached = reach();
  };

  const std::size_t n = sweep_.size();
  if (!along || d[a] > 0.0f) {
    // Boxes before the first running maximum at or past the origin lie wholly behind it.
    auto start = std::lower_bound(sweepMaxPrefix_.begin(), sweepMaxPrefix_.end(), o[a]);
    for (auto i = std::size_t(start - sweepMaxPrefix_.begin()); i < n; ++i) {
      const SweepItem& it = sweep_[i];
      if (it.lo[a] > reached) break;
      if (boxHit(it)) visitAndReach(it.id);
    }
  } else {
    // Going down the axis: from the last box starting at or before the origin, backwards, until
    // every earlier box ends before the ray's reach.
    auto end = std::upper_bound(sweep_.begin(), sweep_.end(), o[a],
                                [a](float v, const SweepItem& it) { return v < it.lo[a]; });
    for (auto i = std::size_t(end - sweep_.begin()); i-- > 0;) {
      if (sweepMaxPrefix_[i] < reached) break;
      if (boxHit(sweep_[i])) visitAndReach(sweep_[i].id);
    }
  }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
  Vector3 o;
  Vector3 d;
  if (!PrepareRay(ray, maxDistance, o, d)) return false;
  bool found = false;
  float limit = maxDistance;
  Traverse(o, d, limit, [&](int id) {
    const Proxy& p = proxies_[id];
    if (!Queried(p, layerMask, triggers)) return;
    RayShapeHit h;
    if (!IntersectRay(p.shape, o, d, limit, h)) return;
    if (found && h.distance >= limit) return;
    found = true;
    limit = h.distance;
    hit.collider = p.collider;
    hit.distance = h.distance;
    hit.point = o + d * h.distance;
    hit.normal = h.normal;
  });
  return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  Vector3 o;
  Vector3 d;
  if (!PrepareRay(ray, maxDistance, o, d)) return hits;
  float limit = maxDistance;
  Traverse(o, d, limit, [&](int id) {
    const Proxy& p = proxies_[id];
    if (!Queried(p, layerMask, triggers)) return;
    RayShapeHit h;
    if (!IntersectRay(p.shape, o, d, limit, h)) return;
    hits.push_back({p.collider, o + d * h.distance, h.normal, h.distance});
  });
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

}  // namespace engine
