// The timed routines of Actions. Three step drivers serve most operations: from a captured start
// (the first write already under way, the last exactly on the target), from the current value,
// and the sprite colour change that writes before it advances. Properties are reached through
// small accessors that find their object again on every step and log when it has gone.
#include "game/util/actions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/util/noise.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/text_mesh.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;

namespace {

using Clock = float (*)();

float GameFrameTime() {
  return engine::Time::deltaTime();
}
float FixedStepTime() {
  return engine::Time::fixedDeltaTime();
}

// Progress made in one frame. A duration of 0 or less finishes at once instead of dividing by
// zero or, for a negative one, running backwards for ever.
float Progress(float frameTime, float duration) {
  return duration > 0.0f ? frameTime / duration : 1.0f;
}

void CheckDuration(const char* op, float duration) {
  if (duration < 0.0f)
    engine::Log(std::string("Actions.") + op + ": negative duration " + std::to_string(duration) +
                ", finishing at once");
}

void LogGone(const char* op) {
  engine::Log(std::string("Actions.") + op + ": its object was destroyed, the routine ends");
}

// Clamped to [0, 1]; a NaN counts as no progress.
float Clamped(float t) {
  return t >= 1.0f ? 1.0f : (t > 0.0f ? t : 0.0f);
}

// Component by component; at the end the target itself, so that no rounding is left over.
Vector3 Interpolate(const Vector3& from, const Vector3& to, float t) {
  const float k = Clamped(t);
  return k >= 1.0f ? to : from + (to - from) * k;
}
Color Interpolate(const Color& from, const Color& to, float t) {
  const float k = Clamped(t);
  return k >= 1.0f ? to : from + (to - from) * k;
}
Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float t) {
  const float k = Clamped(t);
  return k >= 1.0f ? to : engine::Slerp(from, to, k);
}

// A particle start colour that is a random range fades at both ends.
using ColorRange = engine::MinMax<Color>;
ColorRange Interpolate(const ColorRange& from, const ColorRange& to, float t) {
  return {Interpolate(from.min, to.min, t), Interpolate(from.max, to.max, t)};
}

Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

// ---- property accessors -----------------------------------------------------------------------
// Read gives the value, Write sets it; both return empty / false once the object has gone,
// after logging the line that ends the routine.

template <class T, class V, class Get, class Set>
struct Field {
  using Value = V;
  Ref<T> owner;
  Get get;
  Set set;

  T* Find(const char* op) const {
    T* object = owner.get();
    if (!object) LogGone(op);
    return object;
  }
  std::optional<V> Read(const char* op) const {
    if (T* object = Find(op)) return get(*object);
    return std::nullopt;
  }
  bool Write(const char* op, const V& value) const {
    T* object = Find(op);
    if (object) set(*object, value);
    return object != nullptr;
  }
};

template <class V, class T, class Get, class Set>
Field<T, V, Get, Set> MakeField(T& object, Get get, Set set) {
  return {Ref<T>(object), get, set};
}

auto LocalPosition(GameObject& g) {
  return MakeField<Vector3>(
      g, [](GameObject& o) { return o.transform().localPosition(); },
      [](GameObject& o, const Vector3& p) { o.transform().SetLocalPosition(p); });
}

// The colour field of a UI graphic, a sprite or a 3D text.
template <class T>
auto ColorField(T& object) {
  return MakeField<Color>(
      object, [](T& o) { return o.color; }, [](T& o, const Color& c) { o.color = c; });
}

// The colour of whatever SpriteRenderer the object has at this step.
struct SpriteColor {
  using Value = Color;
  Ref<GameObject> owner;

  engine::SpriteRenderer* Find(const char* op) const {
    GameObject* object = owner.get();
    if (!object) {
      LogGone(op);
      return nullptr;
    }
    auto* sprite = object->GetComponent<engine::SpriteRenderer>();
    if (!sprite)
      engine::Log(std::string("Actions.") + op + ": '" + object->name +
                  "' has no SpriteRenderer, the routine ends");
    return sprite;
  }
  std::optional<Color> Read(const char* op) const {
    if (auto* sprite = Find(op)) return sprite->color;
    return std::nullopt;
  }
  bool Write(const char* op, const Color& c) const {
    auto* sprite = Find(op);
    if (sprite) sprite->color = c;
    return sprite != nullptr;
  }
};

// A colour property of a material the routine does not own.
struct MaterialColor {
  using Value = Color;
  std::weak_ptr<engine::Material> material;
  int propertyId = 0;

  std::shared_ptr<engine::Material> Find(const char* op) const {
    auto m = material.lock();
    if (!m)
      engine::Log(std::string("Actions.") + op + ": its material was released, the routine ends");
    return m;
  }
  std::optional<Color> Read(const char* op) const {
    if (auto m = Find(op)) return m->GetColor(propertyId);
    return std::nullopt;
  }
  bool Write(const char* op, const Color& c) const {
    auto m = Find(op);
    if (m) m->SetColor(propertyId, c);
    return m != nullptr;
  }
};

// ---- step drivers -----------------------------------------------------------------------------

// From a start captured on the first step to goal(start). t grows before each write, so the
// first write is already past the start and the write that takes t to 1 or more is the target;
// the routine ends after the wait that follows it.
template <class Prop, class Goal>
Routine FromCaptured(const char* op, Prop prop, Goal goal, float duration,
                     Clock clock = GameFrameTime) {
  CheckDuration(op, duration);
  const std::optional<typename Prop::Value> from = prop.Read(op);
  if (!from) co_return;
  const typename Prop::Value to = goal(*from);
  float t = 0.0f;
  for (;;) {
    t += Progress(clock(), duration);
    if (!prop.Write(op, Interpolate(*from, to, t))) co_return;
    co_await engine::NextFrame{};
    if (t >= 1.0f) co_return;
  }
}

// As FromCaptured, but every step starts from the value the property has now: a fast start and
// a slow approach, with the last step still landing on the target.
template <class Prop>
Routine FromCurrent(const char* op, Prop prop, typename Prop::Value to, float duration) {
  CheckDuration(op, duration);
  float t = 0.0f;
  for (;;) {
    t += Progress(GameFrameTime(), duration);
    const std::optional<typename Prop::Value> now = prop.Read(op);
    if (!now || !prop.Write(op, Interpolate(*now, to, t))) co_return;
    co_await engine::NextFrame{};
    if (t >= 1.0f) co_return;
  }
}

// From the current value, writing before t advances: the first write changes nothing and the
// routine ends as soon as t reaches 1, without writing again. Only a duration of 0 or less
// writes the target, at once.
template <class Prop>
Routine FromCurrentWriteFirst(const char* op, Prop prop, typename Prop::Value to, float duration) {
  CheckDuration(op, duration);
  float t = duration > 0.0f ? 0.0f : 1.0f;
  for (;;) {
    const std::optional<typename Prop::Value> now = prop.Read(op);
    if (!now || !prop.Write(op, Interpolate(*now, to, t))) co_return;
    co_await engine::NextFrame{};
    t += Progress(GameFrameTime(), duration);
    if (t >= 1.0f) co_return;
  }
}

auto To(const Vector3& target) {
  return [target](const Vector3&) { return target; };
}
auto ToAlpha(float alpha) {
  return [alpha](const Color& from) { return WithAlpha(from, alpha); };
}

// ---- the routines with their own step ---------------------------------------------------------

Routine CountUp(Ref<engine::Text> label, int count, float duration) {
  CheckDuration("Count", duration);
  float dt = 0.0f;
  for (;;) {
    dt += Progress(GameFrameTime(), duration);
    engine::Text* text = label.get();
    if (!text) {
      LogGone("Count");
      co_return;
    }
    // In double, so that every int count is exact and the last step shows count itself.
    const auto shown = static_cast<long long>(std::trunc(count * double(Clamped(dt))));
    text->text = std::to_string(shown);
    co_await engine::NextFrame{};
    if (dt >= 1.0f) co_return;
  }
}

Routine Arc(const char* op, Ref<Transform> placement, Vector3 start, Vector3 end, float duration,
            float height) {
  CheckDuration(op, duration);
  float dt = 0.0f;
  for (;;) {
    dt += Progress(GameFrameTime(), duration);
    Transform* t = placement.get();
    if (!t) {
      LogGone(op);
      co_return;
    }
    // The sine of the clamped progress, and none at the end: an overshooting last frame must
    // land, not climb the next arch.
    const float k = Clamped(dt);
    Vector3 p = Interpolate(start, end, k);
    if (k < 1.0f) p.y += std::max(0.0f, std::sin(engine::Mathf::PI * k)) * height;
    t->SetLocalPosition(p);
    co_await engine::NextFrame{};
    if (dt >= 1.0f) co_return;
  }
}

Routine Spin(Ref<GameObject> object, Vector3 axis, float speed) {
  if (!(glm::length(axis) > 1e-6f) || !std::isfinite(glm::length(axis))) {
    engine::Log("Actions.RotateAlways: no rotation axis given, the routine ends");
    co_return;
  }
  for (;;) {
    GameObject* g = object.get();
    if (!g) {
      LogGone("RotateAlways");
      co_return;
    }
    Transform& t = g->transform();
    // Normalised each frame so that a long spin does not drift away from a pure rotation.
    t.SetLocalRotation(
        glm::normalize(t.localRotation() * engine::AngleAxis(speed * GameFrameTime(), axis)));
    co_await engine::NextFrame{};
  }
}

Routine Shake(Ref<GameObject> object, float duration, float magnitude, float shakingSpeed) {
  GameObject* g = object.get();
  if (!g) {
    LogGone("DoShake");
    co_return;
  }
  const Vector3 rest = g->transform().localPosition();
  // A random place along the noise, so that two shakes do not look the same.
  const float start = engine::Random::Range(-1000.0f, 1000.0f);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += GameFrameTime();
    const float p = elapsed / duration;
    const float damper = 1.0f - Clamped(2.0f * p - 1.0f);  // full for the first half, then to 0
    const float a = start + p * shakingSpeed;
    const float x = (Noise::GetNoise(a, 0.0f, 0.0f) * 2.0f - 1.0f) * magnitude * damper;
    const float y = (Noise::GetNoise(0.0f, a, 0.0f) * 2.0f - 1.0f) * magnitude * damper;
    g = object.get();
    if (!g) {
      LogGone("DoShake");
      co_return;
    }
    // Around the rest position, not around the parent's origin.
    g->transform().SetLocalPosition(rest + Vector3(x, y, 0.0f));
    co_await engine::NextFrame{};
  }
  g = object.get();
  if (!g) {
    LogGone("DoShake");
    co_return;
  }
  g->transform().SetLocalPosition(rest);
  co_await engine::NextFrame{};
}

auto WorldRotation(GameObject& g) {
  return MakeField<Quaternion>(
      g, [](GameObject& o) { return o.transform().rotation(); },
      [](GameObject& o, const Quaternion& q) { o.transform().SetRotation(q); });
}

}  // namespace

// ---- positions and scale ----------------------------------------------------------------------

Routine Actions::MoveWithFixedTime(GameObject& gameObject, Vector3 position, float duration) {
  return FromCaptured("MoveWithFixedTime", LocalPosition(gameObject), To(position), duration,
                      FixedStepTime);
}

Routine Actions::Move(GameObject& gameObject, Vector3 position, float duration) {
  return FromCaptured("Move", LocalPosition(gameObject), To(position), duration);
}

Routine Actions::Move(Transform& trans, Vector3 position, float duration) {
  auto field = MakeField<Vector3>(
      trans, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, const Vector3& p) { t.SetLocalPosition(p); });
  return FromCaptured("Move", field, To(position), duration);
}

Routine Actions::ZoomTo(GameObject& gameObject, Vector3 scale, float duration) {
  auto field = MakeField<Vector3>(
      gameObject, [](GameObject& o) { return o.transform().localScale(); },
      [](GameObject& o, const Vector3& s) { o.transform().SetLocalScale(s); });
  return FromCaptured("ZoomTo", field, To(scale), duration);
}

Routine Actions::Jump(Transform& t, Vector3 startPosition, Vector3 endPosition, float jumpDuration,
                      float jumpHeight) {
  return Arc("Jump", Ref<Transform>(t), startPosition, endPosition, jumpDuration, jumpHeight);
}

Routine Actions::JumpTo(Transform& t, Vector3 startPosition, Vector3 endPosition,
                        float jumpDuration, float jumpHeight) {
  return Arc("JumpTo", Ref<Transform>(t), startPosition, endPosition, jumpDuration, jumpHeight);
}

Routine Actions::DoShake(GameObject& g, float duration, float magnitude, float shakingSpeed) {
  return Shake(Ref<GameObject>(g), duration, magnitude, shakingSpeed);
}

// ---- colours ----------------------------------------------------------------------------------

Routine Actions::FadeTo(GameObject& obj, float aValue, float aTime) {
  return FromCaptured("FadeTo", SpriteColor{Ref<GameObject>(obj)}, ToAlpha(aValue), aTime);
}

Routine Actions::FadeTo(engine::SpriteRenderer& sr, float aValue, float aTime) {
  return FromCaptured("FadeTo", ColorField(sr), ToAlpha(aValue), aTime);
}

Routine Actions::FadeTo(engine::MeshRenderer& mr, float aValue, float aTime) {
  auto field = MakeField<Color>(
      mr, [](engine::MeshRenderer& r) { return r.material()->color(); },
      [](engine::MeshRenderer& r, const Color& c) { r.material()->SetColor(c); });
  return FromCaptured("FadeTo", field, ToAlpha(aValue), aTime);
}

Routine Actions::FadeTo(engine::ParticleSystem& obj, float aValue, float aTime) {
  auto field = MakeField<ColorRange>(
      obj, [](engine::ParticleSystem& p) { return p.main.startColor; },
      [](engine::ParticleSystem& p, const ColorRange& c) { p.main.startColor = c; });
  auto goal = [aValue](const ColorRange& from) {
    return ColorRange{WithAlpha(from.min, aValue), WithAlpha(from.max, aValue)};
  };
  return FromCaptured("FadeTo", field, goal, aTime);
}

Routine Actions::FadeTo(engine::Text& text, float aValue, float duration) {
  return FromCaptured("FadeTo", ColorField(text), ToAlpha(aValue), duration);
}

Routine Actions::FadeTo(engine::TextMesh& text, float aValue, float duration) {
  return FromCaptured("FadeTo", ColorField(text), ToAlpha(aValue), duration);
}

Routine Actions::FadeTo(engine::Image& image, float aValue, float duration) {
  return FromCaptured("FadeTo", ColorField(image), ToAlpha(aValue), duration);
}

Routine Actions::ChangeColor(engine::Image& g, Color targetColor, float duration) {
  return FromCurrent("ChangeColor", ColorField(g), targetColor, duration);
}

Routine Actions::ChangeColor(GameObject& obj, Color targetColor, float aTime) {
  return FromCurrentWriteFirst("ChangeColor", SpriteColor{Ref<GameObject>(obj)}, targetColor,
                               aTime);
}

Routine Actions::ChangeColor(const std::shared_ptr<engine::Material>& m, int propertyId,
                             Color targetColor, float duration) {
  return FromCaptured(
      "ChangeColor", MaterialColor{m, propertyId},
      [targetColor](const Color&) { return targetColor; }, duration);
}

// ---- rotations --------------------------------------------------------------------------------

Routine Actions::RotateTo(GameObject& obj, Vector3 target, float duration) {
  auto field = MakeField<Quaternion>(
      obj, [](GameObject& o) { return o.transform().localRotation(); },
      [](GameObject& o, const Quaternion& q) { o.transform().SetLocalRotation(q); });
  return FromCurrent("RotateTo", field, engine::Euler(target), duration);
}

Routine Actions::RotateTo(GameObject& obj, Quaternion target, float duration) {
  // A caller's hand-built quaternion may be off unit length; slerp needs a pure rotation.
  const float length = glm::length(target);
  const Quaternion goal = length > 1e-6f ? target / length : engine::IdentityRotation();
  return FromCaptured(
      "RotateTo", WorldRotation(obj), [goal](const Quaternion&) { return goal; }, duration);
}

Routine Actions::RotateBy(GameObject& obj, Vector3 target, float duration) {
  const Quaternion turn = engine::Euler(target);
  return FromCaptured(
      "RotateBy", WorldRotation(obj),
      [turn](const Quaternion& start) { return glm::normalize(start * turn); }, duration);
}

Routine Actions::RotateAlways(GameObject& g, Vector3 rotateDirection, float speed) {
  return Spin(Ref<GameObject>(g), rotateDirection, speed);
}

void Actions::RotateAgainstTarget(GameObject& obj, const GameObject& target) {
  Transform& t = obj.transform();
  const Vector3 to = target.transform().position() - t.position();
  if (glm::length(engine::Vector2(to.x, to.y)) < 1e-6f) return;
  // Up (+Y) turned about Z by the angle a points to (-sin a, cos a).
  const float angle = std::atan2(-to.x, to.y) * engine::Mathf::Rad2Deg;
  const Quaternion facing = engine::AngleAxis(angle, engine::Vec3::forward);
  t.SetRotation(engine::Slerp(t.rotation(), facing, 8.0f * engine::Time::deltaTime()));
}

// ---- text -------------------------------------------------------------------------------------

Routine Actions::Count(engine::Text& text, int count, float duration) {
  return CountUp(Ref<engine::Text>(text), count, duration);
}
