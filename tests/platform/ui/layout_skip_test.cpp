// The layout pass runs only when something it reads changed. A table of changes, one for each kind
// of writer a rect's layout reads (its own fields, its transform, the hierarchy, layout components,
// texts, the screen and the canvas scale, tweens and animations), is played once with passes
// skipped where nothing changed and once with a full pass on every frame: every rect must come
// out the same, bit for bit, after every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/screen.h"
#include "platform/scene/animation.h"
#include "platform/scene/animation_clip.h"
#include "platform/scene/transform_tweens.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// A screen with something of every kind the layout handles: layout components on a canvas of
// their own, and plain rects on the other.
struct Screenful {
  // Root canvas over panel, hidden and nested; its scaler and scale factor are changed late in the
  // table.
  Canvas* canvas = nullptr;
  // A second root canvas, so that a case can touch one canvas while the other has no change of its
  // own, or move rects on both before a single pass.
  Canvas* lists = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* row = nullptr;  // a row group sizing its labels, grown by a fitter
  HorizontalLayoutGroup* rowGroup = nullptr;
  Text* label = nullptr;
  LayoutElement* element = nullptr;
  Text* badge = nullptr;
  RectTransform* grid = nullptr;
  GridLayoutGroup* gridGroup = nullptr;
  RectTransform* box = nullptr;         // a plain anchored box
  RectTransform* underPlain = nullptr;  // a rect below an object without one
  RectTransform* hidden = nullptr;      // starts inactive
  Canvas* nested = nullptr;             // sorts on its own
  GameObject* holder = nullptr;         // a plain object carrying a root canvas
  Canvas* held = nullptr;
};

// The name matters: it is how a differing rect is reported, and it is part of the comparison.
RectTransform& Child(const std::string& name, RectTransform& parent) {
  RectTransform& rt = RectTransform::Create(name, &parent.transform());
  rt.gameObject().AddComponent<Image>();
  return rt;
}

// Both plays call this on a fresh world and must get the same objects in the same order, because
// the rects are later compared by index. The pointers kept in the result belong to that one world
// and are of no use after the next Restart.
Screenful Build() {
  Screenful s;
  s.canvas = &Canvas::Create("Canvas");
  RectTransform& root = s.canvas->rectTransform();
  s.panel = &Child("Panel", root);
  s.panel->Stretch();
  // The panel follows the canvas size less 20 on each side and 40 at top and bottom, so a new
  // screen size reaches the box through two levels of parents.
  s.panel->SetOffsetMin({20, 40});
  s.panel->SetOffsetMax({-20, -40});

  s.lists = &Canvas::Create("Lists");
  s.lists->sortingOrder = 1;
  RectTransform& listsRoot = s.lists->rectTransform();
  s.row = &Child("Row", listsRoot);
  // Anchor and pivot both sit at the top left, so when the fitter changes the row's size that
  // corner stays and the row grows right and down.
  s.row->SetAnchors({0, 1}, {0, 1});
  s.row->SetPivot({0, 1});
  s.rowGroup = &s.row->gameObject().AddComponent<HorizontalLayoutGroup>();
  s.rowGroup->spacing = 8;
  s.rowGroup->padding = {4, 4, 2, 2};
  s.rowGroup->childControlWidth = true;
  s.rowGroup->childControlHeight = true;
  auto& fitter = s.row->gameObject().AddComponent<ContentSizeFitter>();
  // The fitter takes its size from the group, which takes it from the labels. A change of text or
  // font size therefore has to travel upwards from child to parent, against the direction in which
  // anchors work.
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform& a = RectTransform::Create("LabelA", &s.row->transform());
  s.label = &a.gameObject().AddComponent<Text>();
  s.label->text = "Coins";
  s.label->fontSize = 20;
  RectTransform& b = RectTransform::Create("LabelB", &s.row->transform());
  b.gameObject().AddComponent<Text>().text = "12";
  s.element = &b.gameObject().AddComponent<LayoutElement>();
  // This stands in for the width of the text "12" when the row is measured; a later case raises it
  // to 140.
  s.element->preferredWidth = 60;

  // A label sized to its own text.
  RectTransform& badge = RectTransform::Create("Badge", &listsRoot.transform());
  s.badge = &badge.gameObject().AddComponent<Text>();
  s.badge->text = "NEW";
  auto& badgeFitter = badge.gameObject().AddComponent<ContentSizeFitter>();
  badgeFitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  badgeFitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  s.grid = &Child("Grid", listsRoot);
  // Anchored across the full width, so the room the cells are placed in changes with the canvas.
  s.grid->SetAnchors({0, 0}, {1, 0.5f});
  s.gridGroup = &s.grid->gameObject().AddComponent<GridLayoutGroup>();
  s.gridGroup->cellSize = {90, 70};
  s.gridGroup->spacing = {6, 6};
  // Later cases address the cells by child index, up to index 2, so the number and order of the
  // cells are part of the set-up.
  for (int i = 0; i < 5; ++i) Child("Cell" + std::to_string(i), *s.grid);

  s.box = &Child("Box", *s.panel);
  // Anchors whose reference point is no round number, so that taking over a moved transform
  // rounds.
  s.box->SetAnchors({0.37f, 0.61f}, {0.37f, 0.61f});
  s.box->SetSizeDelta({120, 60});
  // Stretched over the box, so a new size of the box must also reach a rect that was not touched
  // itself.
  Child("Inner", *s.box).Stretch();

  // No pointer to this object is kept; the cases reach it as the parent of underPlain.
  GameObject& plain = GameObject::Create("Plain", &s.panel->transform());
  s.underPlain = &RectTransform::Create("UnderPlain", &plain.transform());
  s.underPlain->SetAnchors({1, 1}, {1, 1});
  s.underPlain->SetSizeDelta({30, 30});
  s.underPlain->gameObject().AddComponent<Image>();

  s.hidden = &Child("Hidden", root);
  s.hidden->SetAnchors({0, 0}, {0.5f, 0.5f});
  Child("HiddenChild", *s.hidden).Stretch();
  // Switched off only after its child exists, so the whole subtree has its first active layout in
  // the middle of the table.
  s.hidden->gameObject().SetActive(false);

  RectTransform& nestedRect = Child("Nested", root);
  nestedRect.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  s.nested = &nestedRect.gameObject().AddComponent<Canvas>();
  s.nested->overrideSorting = true;
  Child("NestedChild", nestedRect).SetSizeDelta({50, 50});

  s.holder = &GameObject::Create("Holder");
  // Sits below a plain object, so a change to that object moves the canvas without anything being
  // written to the canvas itself.
  s.held = &Canvas::Create("Held", RenderMode::ScreenSpaceOverlay, &s.holder->transform());
  Child("HeldChild", s.held->rectTransform()).SetAnchors({0, 0}, {0.5f, 1});
  return s;
}

// What the layout leaves behind, read without bringing anything in step (a read through the
// rect's own getters would do a layout of its own).
struct RectState {
  std::string name;
  Vector3 position, scale;
  Quaternion rotation;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta;
  Rect rect;
  Matrix4x4 world;
};

// Walks depth first, parent before children and siblings in order, so a wrong sibling order shows
// up as names that do not match. Objects without a rect add no entry, but the walk goes on below
// them, which is how UnderPlain is reached. Inactive objects are included, so what a hidden rect
// holds is compared too.
void Collect(const GameObject& go, std::vector<RectState>& out) {
  // An object marked for destruction is left out along with everything below it, even if it still
  // hangs in the tree.
  if (go.destroying()) return;
  if (const RectTransform* rt = RectOf(go)) {
    const Transform& t = go.transform();
    out.push_back({go.name, t.localPosition(), t.localScale(), t.localRotation(), rt->anchorMin(),
                   rt->anchorMax(), rt->pivot(), rt->sizeDelta(), rt->rect(),
                   t.localToWorldMatrix()});
  }
  for (const auto& child : go.children()) Collect(*child, out);
}

template <class T>
bool Same(const T& a, const T& b) {
  // Compares bytes, not values: 0.0f and -0.0f count as different, and a NaN equals one with the
  // same bits. T must have no padding and hold no pointers, or equal values could compare as
  // different.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Gives back the names of the differing rects, each followed by a space, or an empty string when
// all agree. Comparing the result with "" thus prints the culprits on failure.
std::string Differences(const std::vector<RectState>& skipping,
                        const std::vector<RectState>& full) {
  // Comes before the loop, which indexes both lists up to the length of the second.
  if (skipping.size() != full.size()) return "different numbers of rects";
  std::string out;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const RectState& a = skipping[i];
    const RectState& b = full[i];
    const bool same = a.name == b.name && Same(a.position, b.position) && Same(a.scale, b.scale) &&
                      Same(a.rotation, b.rotation) && Same(a.anchorMin, b.anchorMin) &&
                      Same(a.anchorMax, b.anchorMax) && Same(a.pivot, b.pivot) &&
                      Same(a.sizeDelta, b.sizeDelta) && Same(a.rect, b.rect) &&
                      Same(a.world, b.world);
    if (!same) out += b.name + " ";
  }
  return out;
}

struct Change {
  const char* what;
  // Takes the screenful by mutable reference because a case may swap one of its pointers, as the
  // last one does with holder.
  std::function<void(Screenful&)> apply;
  int frames = 4;  // frames stepped (and compared) after it; by the last the pass has settled
};

std::shared_ptr<AnimationClip> SlideClip() {
  auto clip = std::make_shared<AnimationClip>("slide", 0.1f);
  // Only the local position is animated, so the movement arrives through the transform and not
  // through the rect's own setters.
  clip->CurveFor("").localPosition = {{0.0f, {10, 10, 0}}, {0.1f, {-40, 25, 0}}};
  return clip;
}

// The cases build on each other: each starts from what the earlier ones left, so adding or moving
// one changes those after it. After "sibling order" the grid holds Cell1, Cell2, Cell3, Cell4,
// Cell0; index 1 then hides Cell2 and index 2 destroys Cell3. No case after "rect destroyed" may
// use s.hidden. The lambdas capture nothing and reach objects through their argument, so one
// static list serves both plays.
const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"nothing", [](Screenful&) {}},
      {"size of a parent",
       [](Screenful& s) {
         // The box is not written to, yet it must move, as its anchors are fractions of the
         // panel's size.
         s.panel->SetOffsetMax({-60, -10});
       }},
      {"anchors",
       [](Screenful& s) {
         // With the anchors apart, the box spans 0.4 of the panel's width and 0.1 of its height on
         // top of its size delta, so from here on its size depends on its parent.
         s.box->SetAnchors({0.2f, 0.3f}, {0.6f, 0.4f});
       }},
      {"pivot",
       [](Screenful& s) {
         s.box->SetPivot({0, 1});
       }},
      {"size",
       [](Screenful& s) {
         s.box->SetSizeDelta({80, 20});
       }},
      {"anchored position",
       [](Screenful& s) {
         s.box->SetAnchoredPosition({15, -5});
       }},
      {"transform moved from outside",
       [](Screenful& s) {
         s.box->transform().SetLocalPosition({33.3f, 44.7f, 0});
       }},
      {"moved, and its parent resized in the same frame",
       [](Screenful& s) {
         // Both writes land before the same frame, so one pass has to take over the box's new
         // position and apply the panel's new size.
         s.box->transform().SetLocalPosition({-21.1f, 8.3f, 0});
         s.panel->SetOffsetMin({35, 15});
       }},
      {"moved on both canvases, one placed by a group",
       [](Screenful& s) {
         s.box->transform().SetLocalPosition({12.7f, -30.9f, 0});
         // Index 1 is still Cell1 here, which the grid places, while the box on the other canvas
         // is placed by its own anchors.
         s.grid->transform().GetChild(1).SetLocalPosition({7, 7, 0});
       }},
      {"a label in a row group moved",
       [](Screenful& s) {
         s.label->transform().SetLocalPosition({3.3f, 1.1f, 0});
       }},
      {"moved so often the list of moves runs over",
       [](Screenful& s) {
         // Two moves a turn make 600 in all. Whatever the list drops, the last turn must win: with
         // i = 299 the box ends at x = 110.63 and UnderPlain at x = -62.79.
         for (int i = 0; i < 300; ++i) {
           s.box->transform().SetLocalPosition({0.37f * i, 1.0f, 0});
           s.underPlain->transform().SetLocalPosition({-0.21f * i, 2.0f, 0});
         }
       }},
      {"world position",
       [](Screenful& s) {
         s.underPlain->transform().SetPosition({300, 700, 0});
       }},
      {"plain object moved",
       [](Screenful& s) {
         // The moved object has no rect that could report the change; it shows in the world matrix
         // of the rect below it.
         s.underPlain->transform().parent()->SetLocalPosition({-12, 9, 0});
       }},
      {"rotation and scale",
       [](Screenful& s) {
         s.box->transform().SetLocalEulerAngles({0, 0, 30});
         s.box->transform().SetLocalScale({2, 0.5f, 1});
       }},
      {"the root canvas's own transform",
       [](Screenful& s) {
         s.canvas->transform().SetLocalScale({3, 3, 3});
         s.canvas->transform().SetLocalPosition({1, 2, 3});
       }},
      {"tween", [](Screenful& s) { DOLocalMoveX(s.box->transform(), -100.0f, 0.1f); }, 10},
      {"animation",
       [](Screenful& s) {
         // The component stays on the box for the rest of the table, and "shown again" reactivates
         // the panel above it, which is where a second automatic start would come from.
         auto& animation = s.box->gameObject().AddComponent<Animation>();
         animation.playAutomatically = false;  // not again when its object is shown again
         animation.clip = SlideClip();
         animation.Play();
       },
       10},
      {"reparented", [](Screenful& s) { s.box->transform().SetParent(&s.nested->transform()); }},
      {"reparented back",
       [](Screenful& s) { s.box->transform().SetParent(&s.panel->transform(), false); }},
      {"sibling order", [](Screenful& s) { s.grid->transform().GetChild(0).SetAsLastSibling(); }},
      {"shown", [](Screenful& s) { s.hidden->gameObject().SetActive(true); }},
      {"child hidden",
       [](Screenful& s) { s.grid->transform().GetChild(1).gameObject().SetActive(false); }},
      {"new child", [](Screenful& s) { Child("Late", *s.grid); }},
      {"child destroyed",
       [](Screenful& s) { Destroy(&s.grid->transform().GetChild(2).gameObject()); }},
      {"component added",
       [](Screenful& s) {
         // The first child is Cell1 by now, since "sibling order" sent Cell0 to the end.
         s.grid->transform().GetChild(0).gameObject().AddComponent<LayoutElement>().ignoreLayout =
             true;
       }},
      {"group disabled", [](Screenful& s) { s.gridGroup->SetEnabled(false); }},
      {"group moved while disabled",
       [](Screenful& s) {
         s.grid->transform().GetChild(0).SetLocalPosition({5, 5, 0});
       }},
      {"group enabled", [](Screenful& s) { s.gridGroup->SetEnabled(true); }},
      {"group settings",
       [](Screenful& s) {
         // Two groups change before the same frame. The one gap between the row's two labels goes
         // from 8 to 20, which alone makes the row want 12 more in width.
         s.gridGroup->cellSize = {60, 40};
         s.gridGroup->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         s.rowGroup->spacing = 20;
         s.rowGroup->padding.left = 12;
       }},
      {"text under a fitter", [](Screenful& s) { s.label->text = "A much longer label"; }},
      {"font size", [](Screenful& s) { s.label->fontSize = 36; }},
      {"text of a label sized to it", [](Screenful& s) { s.badge->text = "SALE\n-50%"; }},
      {"layout element", [](Screenful& s) { s.element->preferredWidth = 140; }},
      {"screen size", [](Screenful&) { Screen::SetSize(1080, 1920); }},
      {"hidden", [](Screenful& s) { s.panel->gameObject().SetActive(false); }},
      {"screen resized while hidden", [](Screenful&) { Screen::SetSize(1000, 1000); }},
      {"shown again", [](Screenful& s) { s.panel->gameObject().SetActive(true); }},
      {"canvas scaler setting",
       [](Screenful& s) {
         // The screen is 1000 x 1000 by now. Against 800 x 1200 the width ratio is 1.25 and the
         // height ratio about 0.83, so it matters which of them the scale follows.
         auto* scaler = s.canvas->GetComponent<CanvasScaler>();
         scaler->matchWidthOrHeight = 1.0f;
         scaler->referenceResolution = {800, 1200};
       }},
      {"scaler disabled, own scale",
       [](Screenful& s) {
         // The scaler goes first, so that the factor of 1.25 is the canvas's own.
         s.canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
         s.canvas->SetScaleFactor(1.25f);
       }},
      {"nested canvas disabled", [](Screenful& s) { s.nested->SetEnabled(false); }},
      {"nested canvas moved",
       [](Screenful& s) {
         s.nested->transform().SetLocalPosition({-70, 3, 0});
       }},
      {"rect destroyed", [](Screenful& s) { Destroy(s.hidden); }},
      {"object carrying a canvas moved",
       [](Screenful& s) {
         s.holder->transform().SetLocalPosition({50, -20, 4});
       }},
      {"object carrying a canvas scaled and turned",
       [](Screenful& s) {
         // Unequal scales together with a quarter turn make a mix-up of the two axes visible in
         // the world matrices.
         s.holder->transform().SetLocalScale({2, 4, 1});
         s.holder->transform().SetLocalEulerAngles({0, 0, 90});
       }},
      {"object carrying a canvas hidden", [](Screenful& s) { s.holder->SetActive(false); }},
      {"object carrying a canvas shown", [](Screenful& s) { s.holder->SetActive(true); }},
      {"world object with a rect below moved into a canvas",
       [](Screenful& s) {
         GameObject& stray = GameObject::Create("Stray");
         // The rect is complete before it has any canvas. Its own parent never changes; it enters
         // the canvas only because the plain object above it is moved.
         Child("StrayBox", RectTransform::Of(GameObject::Create("StrayRect", &stray.transform())))
             .SetSizeDelta({44, 22});
         stray.transform().SetParent(&s.panel->transform(), false);
       }},
      {"plain object taken out of a canvas with its rect",
       [](Screenful& s) { s.underPlain->transform().parent()->SetParent(nullptr); }},
      {"canvas added to a plain world object holding rects",
       [](Screenful& s) {
         GameObject& plain = GameObject::Create("LateHolder");
         Child("LateChild", RectTransform::Of(GameObject::Create("LateRoot", &plain.transform())))
             .SetSizeDelta({10, 10});
         s.holder = &plain;  // compared from here on
         // The canvas comes last, onto a rect that already has a child, so existing rects must be
         // picked up although none of them was written to.
         plain.transform().GetChild(0).gameObject().AddComponent<Canvas>();
       }},
  };
  return changes;
}

class LayoutSkipping : public testing::TestWorld {
protected:
  // The screen size outlives the fixture and the table leaves it at 1000 x 1000, so it is put back
  // for whatever runs next.
  ~LayoutSkipping() override { Screen::SetSize(720, 1280); }

  // The rects after every frame of the whole table.
  std::vector<std::vector<RectState>> Play(bool alwaysFull) {
    // The play before this one ended at another size, and both must start from the same one.
    Screen::SetSize(720, 1280);
    Restart();
    CanvasRegistry& registry = CanvasRegistry::Current();
    // Set after the restart and before the first canvas is built, so the whole play, set-up
    // included, runs in one mode.
    registry.alwaysFull = alwaysFull;
    Screenful s = Build();
    // Lets the new screenful settle; these two frames are not recorded.
    Step(2);
    std::vector<std::vector<RectState>> frames;
    for (const Change& change : Changes()) {
      change.apply(s);
      for (int i = 0; i < change.frames; ++i) {
        Step();
        // Each single frame is recorded, not just the settled result, so a layout that comes right
        // one frame late still counts as a difference.
        frames.emplace_back();
        Collect(s.canvas->gameObject(), frames.back());
        Collect(s.lists->gameObject(), frames.back());
        // Read through s.holder each time, because the last case points it at another object. Both
        // plays switch at the same frame, so their lists stay comparable.
        Collect(*s.holder, frames.back());
      }
    }
    return frames;
  }
};

TEST_F(LayoutSkipping, EveryKindOfChangeLaysOutAsAFullPassWould) {
  const auto skipping = Play(false);
  const auto full = Play(true);
  // The loop below indexes both lists with one counter, so unequal lengths must stop the test
  // here.
  ASSERT_EQ(skipping.size(), full.size());
  // Runs on across the cases in the order Play recorded them: "nothing" owns frames 0 to 3, "size
  // of a parent" 4 to 7.
  std::size_t frame = 0;
  for (const Change& change : Changes())
    for (int i = 0; i < change.frames; ++i, ++frame)
      EXPECT_EQ(Differences(skipping[frame], full[frame]), "")
          << "after \"" << change.what << "\", frame " << i + 1;
}

TEST_F(LayoutSkipping, AnUnchangedFrameLaysOutNothing) {
  Screenful s = Build();
  // The first passes write to the rects and are checked again on a later frame, so counting starts
  // only after a few frames.
  Step(3);
  CanvasRegistry& registry = CanvasRegistry::Current();
  const std::uint64_t before = registry.canvasesLaidOut();
  Step(5);
  EXPECT_EQ(registry.canvasesLaidOut(), before);
  // A rect that only moved is placed again on its own; its canvas is not laid out.
  const std::uint64_t replaced = registry.rectsReplaced();
  s.box->transform().SetLocalPosition({1, 2, 0});
  Step();
  EXPECT_EQ(registry.canvasesLaidOut(), before);
  EXPECT_GT(registry.rectsReplaced(), replaced);
  // A size, unlike a position, can affect other rects, so here the canvas itself has to be laid
  // out.
  s.box->SetSizeDelta({10, 10});
  Step();
  EXPECT_GT(registry.canvasesLaidOut(), before);
  // What the pass itself wrote is checked once more, then all is quiet again.
  Step(2);
  // The sum covers both ways of working, whole canvases and single rects, so neither may go on
  // unnoticed.
  const std::uint64_t settled = registry.canvasesLaidOut() + registry.rectsReplaced();
  Step(5);
  EXPECT_EQ(registry.canvasesLaidOut() + registry.rectsReplaced(), settled);
}

// Pooled effects and one-shot sounds switch on and off in the world all the time: such changes
// must not bring a layout pass or new keys for the rects, while the same change next to the UI
// still does.
TEST_F(LayoutSkipping, WorldChangesLeaveTheUiAlone) {
  Screenful s = Build();
  GameObject& effects = GameObject::Create("Effects");
  // Three plain levels without a rect, so changes can happen at the top, middle or bottom of a
  // world tree.
  GameObject& burst = GameObject::Create("Burst", &effects.transform());
  GameObject::Create("Sparks", &burst.transform());
  Step(3);
  struct Case {
    const char* what;
    // Runs once, in table order, on the objects made above.
    std::function<void()> apply;
    // Expected both of the UI structure revision and of the layout: either both rise or neither
    // does.
    bool movesUi;
  };
  // The order matters. "Voice" gives Burst a sibling, without which the reordering would change
  // nothing, and Burst leaves Effects before Effects is destroyed, so it is still there to be
  // moved under the panel. The component added in one case is the one disabled and destroyed in
  // the next two.
  const std::vector<Case> cases = {
      {"world object hidden", [&] { burst.SetActive(false); }, false},
      {"world object shown", [&] { burst.SetActive(true); }, false},
      {"world object made", [&] { GameObject::Create("Voice", &effects.transform()); }, false},
      {"component added in the world", [&] { burst.AddComponent<Behaviour>(); }, false},
      {"component disabled in the world",
       [&] { burst.GetComponent<Behaviour>()->SetEnabled(false); }, false},
      {"component destroyed in the world", [&] { Destroy(burst.GetComponent<Behaviour>()); },
       false},
      {"world object reordered", [&] { effects.transform().GetChild(0).SetAsLastSibling(); },
       false},
      {"world object reparented in the world", [&] { burst.transform().SetParent(nullptr); },
       false},
      {"world object destroyed", [&] { Destroy(&effects); }, false},
      {"plain object under a rect hidden",
       [&] { s.underPlain->transform().parent()->gameObject().SetActive(false); }, true},
      {"world object moved under a canvas",
       [&] { burst.transform().SetParent(&s.panel->transform()); }, true},
      {"and back out to the world", [&] { burst.transform().SetParent(nullptr); }, true},
      {"object above a canvas given a component", [&] { s.holder->AddComponent<Behaviour>(); },
       true},
  };
  CanvasRegistry& registry = CanvasRegistry::Current();
  for (const Case& c : cases) {
    const std::uint64_t ui = GameObject::uiStructureRevision();
    const std::uint64_t any = GameObject::structureRevision();
    const std::uint64_t laidOut = registry.canvasesLaidOut();
    c.apply();
    Step();
    // Shows that the case did change the structure; otherwise a case expected to leave the UI
    // alone would pass by doing nothing.
    EXPECT_GT(GameObject::structureRevision(), any) << c.what;
    EXPECT_EQ(GameObject::uiStructureRevision() > ui, c.movesUi) << c.what;
    EXPECT_EQ(registry.canvasesLaidOut() > laidOut, c.movesUi) << c.what;
    // Without this, a leftover pass from one UI case could satisfy the check of the next one.
    Step(2);  // what a pass wrote settles
  }
}

}  // namespace
}  // namespace engine
