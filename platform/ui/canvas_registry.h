// Internal to the UI module: the per-engine list of enabled canvases, the layout pass, and the
// walk over a canvas's graphics in draw order that the ray test and the draw list share, so that
// what is hit first is always what is drawn last.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fwd.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace engine {

class LayoutController;
class LayoutElement;
class LayoutSource;
class RectMask2D;

// The UI components on the object of one RectTransform. Rebuilt whenever the object's list of
// components changes; the key (instance ids, which are never reused, and liveness) tells, so the
// pointers are never stale. Checked again only when the hierarchy changed somewhere
// (GameObject::uiStructureRevision), as nothing else can change them. Enabled states are checked
// where the parts are used.
struct RectParts {
  std::vector<int> key;
  std::uint64_t checkedAt = 0;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  RectMask2D* mask = nullptr;
  // Whether a canvas sits on an object above this one, and the topmost such canvas.
  bool underCanvas = false;
  Canvas* topCanvasAbove = nullptr;
  std::vector<Graphic*> graphics;
  // Each controller with its component, and that component as a Behaviour (null when it is none).
  struct Controller {
    LayoutController* controller = nullptr;
    Component* owner = nullptr;
    Behaviour* behaviour = nullptr;
  };
  std::vector<Controller> controllers;
  std::vector<std::pair<const LayoutSource*, const Component*>> sources;
  std::vector<LayoutElement*> elements;
  // Where the last full pass of its root canvas placed the rect: the rect above it (across plain
  // objects) and that rect's size, and the pass's number. A rect that only moved is placed again
  // from these alone.
  mutable const RectTransform* placedUnder = nullptr;
  mutable Vector2 placedIn{0.0f};
  mutable std::uint64_t placedInPass = 0;
};
const RectParts& PartsOf(const RectTransform& rect);
// The object's RectTransform, or null; quick when it is the first component, as Create makes it.
RectTransform* RectOf(const GameObject& object);

class CanvasRegistry final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Canvases;
  static CanvasRegistry& Current();

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  // Enabled canvases of active objects, in the order they were enabled, each with its root
  // canvas; kept until the hierarchy changes.
  struct Entry {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    bool isRoot = false;
  };
  const std::vector<Entry>& EnabledWithRoots();

  // Lays out what may have changed since the last pass: nothing at all while no UI object was
  // moved, resized, reparented, shown, hidden or given components, and the screen and the canvas
  // scales stayed. Layout groups and fitters read plain fields (their settings, the sizes texts
  // and layout elements ask for): a canvas with them is laid out also when those differ from
  // what its last pass read.
  void UpdateLayout();
  void LateUpdate() override { UpdateLayout(); }
  // Makes every pass a full one (a check that skipping passes changes nothing).
  bool alwaysFull = false;
  // Root canvases laid out in full so far, by either pass.
  std::uint64_t canvasesLaidOut() const { return canvasesLaidOut_; }
  // Rects placed again on their own, because only they were moved.
  std::uint64_t rectsReplaced() const { return rectsReplaced_; }

  Text::MeasureFunction measure;

private:
  // What the layout of all canvases depends on, besides the fields of layout components.
  struct Stamp {
    std::uint64_t structure = 0;
    std::uint64_t watchedWrites = 0;
    std::uint64_t rectChanges = 0;
    std::uint64_t registry = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct ControllerEntry {
    LayoutController* controller = nullptr;
    const GameObject* object = nullptr;
    int depth = 0;
    bool ownSize = false;
  };
  struct Root {
    Canvas* canvas = nullptr;
    CanvasScaleInputs scale;
    std::vector<ControllerEntry> controllers;  // of the last pass, valid while the tree stands
    LayoutInputs inputs;                       // what they read then
    bool inputsKnown = false;
    bool laidOut = false;
    bool hasControllers = false;
    bool due = false;
    std::uint64_t pass = 0;                   // the number of its last full pass
    std::vector<const RectTransform*> moved;  // to place again on their own in this call
  };
  Stamp Now() const;
  void RefreshEnabled();
  void RefreshRoots();
  // Places every rect under the root and runs its layout controllers.
  void LayOut(Root& root);
  // The plain fields the root's controllers read; false when one of them cannot tell.
  static bool CollectInputs(const Root& root, LayoutInputs& out);
  // Sorts the transforms written since the last call by what they need: a rect that only moved
  // is placed again on its own; any other write lays out its root canvas, or every one when its
  // root cannot be told. False when every root is due.
  bool SortMoved();

  std::vector<Ref<Canvas>> canvases_;
  std::uint64_t registryRevision_ = 1;
  std::uint64_t canvasesLaidOut_ = 0;
  std::uint64_t rectsReplaced_ = 0;
  std::uint64_t passes_ = 0;
  std::vector<const Transform*> written_;  // scratch of UpdateLayout
  Stamp laidOutAt_;
  // Both lists hold while the hierarchy and the registry stay as they were.
  std::pair<std::uint64_t, std::uint64_t> enabledAt_{0, 0};
  std::vector<Entry> enabled_;
  std::pair<std::uint64_t, std::uint64_t> rootsAt_{0, 0};
  std::vector<Root> roots_;
  std::vector<ControllerEntry> controllers_;  // scratch of LayOut
  LayoutInputs inputs_;                       // scratch of UpdateLayout
};

// One graphic met by the walk, with its corners (world = screen pixels) and the clip rectangle
// of the RectMask2D objects above it.
struct GraphicVisit {
  Graphic* graphic = nullptr;
  std::array<Vector3, 4> corners{};
  bool clipped = false;
  Rect clip;
  int depth = 0;
};

struct CanvasWalk {
  // Visits the graphics that `unit` draws, in draw order: active objects only, enabled graphics
  // only, and not those of nested canvases that sort on their own. The ray test asks for the
  // raycast targets only; the others still count in the depths.
  static void Graphics(Canvas& unit, const std::function<void(const GraphicVisit&)>& visit,
                       bool raycastTargetsOnly = false);
  static std::array<Vector3, 4> CornersOf(const RectTransform& rect);  // rect already synced
  // The same, given the rect's own size as rect() would give it.
  static std::array<Vector3, 4> CornersOf(const RectTransform& rect, Vector2 size);
  // Places rect inside its parent's rectangle of the given size; returns its own size.
  static Vector2 Place(const RectTransform& rect, const RectTransform* parent, Vector2 parentSize);
  // Whether a screen point lies inside the (possibly rotated) quad of corners; a flat quad
  // contains nothing.
  static bool QuadContains(const std::array<Vector3, 4>& corners, Vector2 point);
  // The axis-aligned box around the corners.
  static Rect Bounds(const std::array<Vector3, 4>& corners);
  // Appends the hits of one drawing unit, topmost first.
  static void RaycastUnit(Canvas& unit, Vector2 point, bool ignoreReversed,
                          std::vector<RaycastResult>& out);
};

}  // namespace engine
