// Pointer events through the scripted pointer: a click on a button raises onClick once; a
// disabled or covered button, or a press and release on different buttons, clicks nothing;
// down, up, enter and exit reach the components that listen; a throwing handler is logged and
// the frame goes on; toggles flip and group like radio buttons.
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Notes the frame in which its Update first sees the button clicked.
class ClickWatcher final : public Behaviour {
public:
  bool clicked = false;
  std::uint64_t seenInFrame = 0;
  void Update() override {
    if (clicked && seenInFrame == 0) seenInFrame = Time::frameCount();
  }
};

// Writes down what it hears, in order.
class Recorder final : public Behaviour,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public PointerEnterHandler,
                       public PointerExitHandler {
public:
  std::vector<std::string> heard;
  void OnPointerDown(PointerEventData&) override { heard.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { heard.push_back("up"); }
  void OnPointerClick(PointerEventData& d) override {
    heard.push_back("click" + std::to_string(d.clickCount));
  }
  void OnPointerEnter(PointerEventData&) override { heard.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { heard.push_back("exit"); }
};

using Heard = std::vector<std::string>;

class PointerEvents : public testing::UiWorld {};

TEST_F(PointerEvents, AClickOnAButtonRaisesOnClickOnce) {
  int clicks = 0;
  Button& play = ButtonAt("Play", root, {100, 100, 200, 100}, &clicks);
  int second = 0;
  play.onClick.Add([&second] { ++second; });
  ClickWatcher& watcher = play.gameObject().AddComponent<ClickWatcher>();
  std::uint64_t clickFrame = 0;
  play.onClick.Add([&] {
    watcher.clicked = true;
    clickFrame = Time::frameCount();
  });
  Click({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(watcher.seenInFrame, clickFrame) << "clicks are delivered before the frame's Updates";
  Step(10);
  EXPECT_EQ(clicks, 1) << "holding nothing, nothing more happens";

  // A label on the button takes the ray; the click still reaches the button above it.
  Box("Label", play.transform(), {10, 10, 100, 50}).gameObject().AddComponent<Text>().text = "Go";
  Click({130, 130});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, ButtonsThatMustNotClick) {
  int clicks = 0, other = 0;
  Button& a = ButtonAt("A", root, {0, 0, 200, 200}, &clicks);
  ButtonAt("B", root, {400, 0, 200, 200}, &other);

  a.interactable = false;
  Click({100, 100});
  EXPECT_EQ(clicks, 0) << "not interactable";
  a.interactable = true;

  a.SetEnabled(false);
  Click({100, 100});
  EXPECT_EQ(clicks, 0) << "button disabled";
  a.SetEnabled(true);

  Scripted().Press({100, 100});
  Step();
  Scripted().MovePointer({500, 100});
  Step();
  Scripted().Release({500, 100});
  Step();
  EXPECT_EQ(clicks, 0) << "pressed on A, released on B";
  EXPECT_EQ(other, 0) << "pressed on A, released on B";

  Image& cover = ImageAt("Cover", root, {0, 0, 720, 1280});
  Click({100, 100});
  EXPECT_EQ(clicks, 0) << "covered by a full-screen panel";
  cover.raycastTarget = false;
  Click({100, 100});
  EXPECT_EQ(clicks, 1) << "a panel that lets rays through";

  // A button whose object is switched off between press and release clicks nothing.
  Scripted().Press({100, 100});
  Step();
  a.gameObject().SetActive(false);
  Scripted().Release({100, 100});
  Step();
  a.gameObject().SetActive(true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, DownUpClickEnterAndExitReachTheListeners) {
  Recorder& r = ImageAt("Target", root, {0, 0, 200, 200}).gameObject().AddComponent<Recorder>();
  Scripted().MovePointer({100, 100});
  Step();
  EXPECT_EQ(r.heard, (Heard{"enter"}));
  Scripted().Press({100, 100});
  Step();
  Scripted().Release({100, 100});
  Step();
  Scripted().Press({100, 100});
  Step();
  Scripted().Release({100, 100});
  Step();
  EXPECT_EQ(r.heard, (Heard{"enter", "down", "up", "click1", "down", "up", "click2"}));

  r.heard.clear();
  Scripted().Press({100, 100});
  Step();
  Scripted().MovePointer({400, 400});
  Step();
  Scripted().Release({400, 400});
  Step();
  EXPECT_EQ(r.heard, (Heard{"down", "exit", "up"})) << "released outside: up, no click";

  // A disabled listener hears nothing.
  r.heard.clear();
  r.SetEnabled(false);
  Click({100, 100});
  EXPECT_TRUE(r.heard.empty());
}

// The canvases are tested only when the pointer moves, goes down or up, or what it was over goes
// away; a still pointer must still click what appeared under it and leave what vanished.
TEST_F(PointerEvents, AStillPointerKeepsItsHoverAndStillClicksWhatAppearsUnderIt) {
  Recorder& r = ImageAt("Target", root, {0, 0, 200, 200}).gameObject().AddComponent<Recorder>();
  Scripted().MovePointer({100, 100});
  Step(5);
  EXPECT_EQ(r.heard, (Heard{"enter"})) << "one enter, however long the pointer rests";
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());

  // A button shown under the resting pointer takes the next press and its click.
  int clicks = 0;
  Button& popup = ButtonAt("Popup", root, {50, 50, 100, 100}, &clicks);
  Step(3);
  Click({100, 100});
  EXPECT_EQ(clicks, 1);

  // The button hidden under the still pointer: the pointer is over the target again at once.
  r.heard.clear();
  popup.gameObject().SetActive(false);
  Step();
  EXPECT_EQ(EventSystem::Current().pointer().pointerCurrentRaycast.gameObject.get(),
            &r.gameObject());
  // The target destroyed under the still pointer: nothing is hovered, and a press finds nothing.
  Destroy(r.gameObject());
  Step();
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
  Click({100, 100});
  EXPECT_EQ(clicks, 1);

  // A drag from a still start behaves as before: it begins past the threshold.
  int drags = 0;
  class DragCounter final : public Behaviour, public DragHandler {
  public:
    int* count = nullptr;
    void OnDrag(PointerEventData&) override { ++*count; }
  };
  ImageAt("Pad", root, {300, 300, 200, 200}).gameObject().AddComponent<DragCounter>().count =
      &drags;
  Scripted().MovePointer({350, 350});
  Step(3);
  Drag({350, 350}, {450, 350}, 5);
  EXPECT_GT(drags, 0);
}

TEST_F(PointerEvents, AThrowingClickHandlerIsLoggedAndTheFrameGoesOn) {
  Button& b = ButtonAt("Broken", root, {0, 0, 200, 200}, nullptr);
  b.onClick.Add([] { throw std::runtime_error("no store"); });
  Recorder& r = b.gameObject().AddComponent<Recorder>();
  Click({100, 100});
  EXPECT_TRUE(log().Contains("Exception in an event handler: no store"));
  EXPECT_EQ(r.heard.back(), "click1") << "other components of the object still hear the click";
  Step(2);
}

TEST_F(PointerEvents, PressedTintAndDisabledTint) {
  Button& b = ButtonAt("Tinted", root, {100, 100, 200, 200}, nullptr);
  Graphic& g = *b.targetGraphic;
  Step();
  EXPECT_EQ(g.tintColor, b.colors.normalColor);
  Scripted().Press({150, 150});
  Step();
  EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(g.tintColor, b.colors.pressedColor);
  Scripted().Release({150, 150});
  Step();
  EXPECT_EQ(g.tintColor, b.colors.highlightedColor) << "pointer still over it";
  b.interactable = false;
  Step();
  EXPECT_EQ(g.tintColor, b.colors.disabledColor);
  EXPECT_EQ(g.drawColor(), Colors::white * b.colors.disabledColor);
}

TEST_F(PointerEvents, TogglesFlipAndGroupAsRadioButtons) {
  ToggleGroup& group = root.gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Image& image = ImageAt("T" + std::to_string(i), root, {i * 200.0f, 0, 150, 150});
    Image& check = ImageAt("Check", image.transform(), {0, 0, 50, 50});
    check.raycastTarget = false;
    Toggle& t = image.gameObject().AddComponent<Toggle>();
    t.graphic = &check;
    t.group = &group;
    t.onValueChanged.Add(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(&t);
  }
  toggles[0]->SetIsOn(true);
  changes.clear();

  Click({275, 75});  // second toggle
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"0 off", "1 on"}));
  EXPECT_TRUE(toggles[1]->graphic->enabled());
  EXPECT_FALSE(toggles[0]->graphic->enabled());

  Click({275, 75});
  EXPECT_TRUE(toggles[1]->isOn()) << "the group keeps one on";
  group.allowSwitchOff = true;
  Click({275, 75});
  EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace engine
