// The general dialog: what it shows, when it counts as open, when its callbacks run; and the
// timed message.
#include "game/ui/pop_up.h"

#include <string>
#include <vector>

#include "game/ui/ui_message.h"
#include "tests/game/ui/dialog_world.h"

namespace {

// Drives the general dialog through simulated time: a test opens PopUp, lets RunFor advance the
// frames, then checks the open flag, the box's scale, the panel's alpha and the layer's active
// state. Callbacks made by Record append to calls, so both the order and the number of answers can
// be compared. Waits sit just before and just after the moment a zoom or close ends, so changing
// an animation time in PopUp means changing them too. The timed message has its own small fixture
// at the end, since it needs none of the dialogs.
class PopUpTest : public DialogWorld {
protected:
  std::vector<std::string> calls;
  // A callback that receives false adds a "?" to its name, so a check for plain "submit" also
  // proves the dialog passed true.
  PopUp::Callback Record(const char* name) {
    return [this, name](bool value) { calls.push_back(std::string(name) + (value ? "" : "?")); };
  }
};

TEST_F(PopUpTest, AtCreationItPublishesItselfAndHidesItsLayer) {
  EXPECT_FALSE(On(popUp().canvas));
  EXPECT_FALSE(popUp().IsOpen());
  // A second PopUp must not take over Instance from the dialog the fixture built.
  engine::GameObject& second = engine::GameObject::Create("Second");
  second.AddComponent<PopUp>();
  EXPECT_NE(PopUp::Instance->get(), second.GetComponent<PopUp>());
}

TEST_F(PopUpTest, AnAnimatedOpenZoomsInAndCountsAsOpenAfterTheFirstZoom) {
  popUp().Open("TITLE", "Some text", "YES", "NO", false, Record("submit"), Record("cancel"));
  EXPECT_TRUE(On(popUp().canvas));
  EXPECT_EQ(popUp().titleTextValue->text, "TITLE");
  EXPECT_EQ(popUp().detailsTextValue->text, "Some text");
  EXPECT_EQ(popUp().submitTextValue->text, "YES");
  EXPECT_EQ(popUp().cancelTextValue->text, "NO");
  EXPECT_TRUE(popUp().submit->activeSelf());
  EXPECT_TRUE(popUp().cancel->activeSelf());
  EXPECT_LT(ScaleX(popUp().popUpBox), 0.2f);
  EXPECT_FALSE(popUp().IsOpen());

  // The two waits bracket the end of the first zoom: not open at 0.18 s, open by 0.23 s.
  RunFor(0.18);
  EXPECT_FALSE(popUp().IsOpen());
  RunFor(0.05);
  EXPECT_TRUE(popUp().IsOpen());
  EXPECT_GT(ScaleX(popUp().popUpBox), 1.0f);  // past full size, settling back
  RunFor(0.3);
  EXPECT_FLOAT_EQ(ScaleX(popUp().popUpBox), 1.0f);
  // The zoom ends on a flat scale with z at 0, so comparing the whole vector with (1, 1, 1) would
  // fail.
  EXPECT_EQ(popUp().popUpBox->transform().localScale().z, 0.0f);
  EXPECT_FLOAT_EQ(popUp().panel->color.a, 0.7f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(PopUpTest, AnEmptyLabelHidesItsButton) {
  // The network notice: only "OK", on the cancel button.
  popUp().Open("", "THERE WAS A PROBLEM CONNECTING TO NETWORK!", "", "OK", false, nullptr, nullptr);
  EXPECT_FALSE(popUp().submit->activeSelf());
  EXPECT_TRUE(popUp().cancel->activeSelf());
  EXPECT_EQ(popUp().cancelTextValue->text, "OK");
}

TEST_F(PopUpTest, SubmitOnAnAnimatedDialogRunsItsCallbackOnlyOnceTheDialogHasGone) {
  popUp().Open("", "Go?", "YES", "NO", false, Record("submit"), Record("cancel"));
  RunFor(0.5);
  popUp().Submit();
  EXPECT_TRUE(Clicked());
  EXPECT_TRUE(popUp().IsOpen());  // closing
  RunFor(0.1);
  popUp().Submit();  // a double tap, and a tap on the other button as the box shrinks
  popUp().Cancel();
  // This is 0.38 s after the first Submit, with the close still running; 0.05 s later, at 0.43 s,
  // it is over. Had the taps at 0.1 s restarted the close, it would still be running then and the
  // checks below would fail.
  RunFor(0.28);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(popUp().IsOpen());
  RunFor(0.05);
  EXPECT_EQ(calls, std::vector<std::string>{"submit"});
  EXPECT_FALSE(popUp().IsOpen());
  EXPECT_FALSE(On(popUp().canvas));
  EXPECT_EQ(ScaleX(popUp().popUpBox), 0.0f);
  EXPECT_EQ(popUp().panel->color.a, 0.0f);
  // The extra second would expose a late callback from the ignored taps.
  RunFor(1.0);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PopUpTest, CancelRunsOnlyTheCancelCallback) {
  popUp().Open("", "Go?", "YES", "NO", false, Record("submit"), Record("cancel"));
  RunFor(0.5);
  popUp().Cancel();
  RunFor(0.45);
  EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
}

TEST_F(PopUpTest, WithoutAnimationItOpensAtOnceAndSubmitCallsBeforeClosing) {
  popUp().Open("", "Now", "YES", "", true, Record("submit"), Record("cancel"));
  EXPECT_TRUE(popUp().IsOpen());
  EXPECT_FLOAT_EQ(ScaleX(popUp().popUpBox), 1.0f);
  EXPECT_FLOAT_EQ(popUp().panel->color.a, 0.7f);
  popUp().Submit();
  EXPECT_EQ(calls, std::vector<std::string>{"submit"});  // before the closing has begun
  EXPECT_TRUE(popUp().IsOpen());
  // Only the callback comes early; the dialog still takes its closing time, and the end of the
  // close must not call back a second time.
  RunFor(0.45);
  EXPECT_FALSE(popUp().IsOpen());
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PopUpTest, TheReviveBoxOpensAndClosesAtOnce) {
  popUp().OpenRevivePopUp(Record("revive"), Record("no"));
  EXPECT_TRUE(popUp().IsOpen());
  EXPECT_TRUE(popUp().revivePopUp->activeSelf());
  EXPECT_FALSE(popUp().popUpBox->activeSelf());
  // No time passes between Cancel and the checks, so the callback, the flag and the layer must all
  // change within the call.
  popUp().Cancel();
  EXPECT_EQ(calls, std::vector<std::string>{"no"});
  EXPECT_FALSE(popUp().IsOpen());
  EXPECT_FALSE(On(popUp().canvas));
  EXPECT_FALSE(popUp().revivePopUp->activeSelf());

  // The ordinary box comes back with the next Open.
  popUp().Open("", "Again", "OK", "", false, nullptr, nullptr);
  EXPECT_TRUE(popUp().popUpBox->activeSelf());
  EXPECT_FALSE(popUp().revivePopUp->activeSelf());
}

TEST_F(PopUpTest, OpeningAnOpenDialogReplacesItAndZoomsInAgain) {
  popUp().Open("", "First", "A", "B", false, Record("first"), nullptr);
  RunFor(0.5);
  // The box was at full size after 0.5 s, so a scale below 0.2 shows that the zoom began again.
  // The empty label must also hide the submit button that "A" had shown.
  popUp().Open("", "Second", "", "C", false, nullptr, Record("second"));
  EXPECT_LT(ScaleX(popUp().popUpBox), 0.2f);
  EXPECT_EQ(popUp().detailsTextValue->text, "Second");
  EXPECT_FALSE(popUp().submit->activeSelf());
  popUp().Cancel();
  RunFor(0.5);
  // The first dialog was replaced unanswered, so its callback never runs.
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(PopUpTest, ADialogOpenedWhileAnotherClosesStaysUp) {
  popUp().Open("", "First", "YES", "", false, Record("first"), nullptr);
  RunFor(0.5);
  popUp().Submit();
  RunFor(0.2);
  // Opened 0.2 s into a close of about 0.4 s, so the old close ends while the new dialog is up.
  // The next wait reaches 0.5 s after Submit, which is past that end and also past the second
  // dialog's first zoom.
  popUp().Open("", "Second", "", "OK", false, nullptr, nullptr);
  RunFor(0.3);  // the first closing ends here: it reports, but leaves the layer to the second
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_TRUE(On(popUp().canvas));
  EXPECT_TRUE(popUp().IsOpen());
  RunFor(0.3);
  EXPECT_FLOAT_EQ(ScaleX(popUp().popUpBox), 1.0f);
  EXPECT_EQ(popUp().detailsTextValue->text, "Second");
}

TEST_F(PopUpTest, FadePanelToOneStartsFromClear) {
  // Starting at 0.5 makes the next check meaningful: a fade that went on from the current alpha
  // could not be below 0.2.
  popUp().panel->color.a = 0.5f;
  popUp().FadePanel(1.0f);
  EXPECT_LT(popUp().panel->color.a, 0.2f);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(popUp().panel->color.a, 1.0f);
  popUp().FadePanel(0.3f);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(popUp().panel->color.a, 0.3f);
}

class UIMessageTest : public engine::testing::TestWorld {
protected:
  UIMessage& messages = engine::GameObject::Create("Messages").AddComponent<UIMessage>();
  // Both objects start inactive, so finding one active proves that Show switched it on.
  engine::GameObject& first = engine::GameObject::Create("First", nullptr, false);
  engine::GameObject& second = engine::GameObject::Create("Second", nullptr, false);
};

TEST_F(UIMessageTest, AMessageShowsForAboutThreeSecondsAndAnotherRestartsTheTime) {
  EXPECT_EQ(UIMessage::Instance->get(), &messages);
  messages.Show(&first);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_TRUE(messages.isShowing);
  RunFor(2.0);
  messages.Show(&second);
  EXPECT_EQ(messages.dt, 0.0f);
  // 4.9 s after the first message, so without the restarted time the second would have gone about
  // 1 s into this wait. It goes between 2.9 s and 3.1 s after its own Show.
  RunFor(2.9);
  EXPECT_TRUE(second.activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(second.activeSelf());
  EXPECT_FALSE(messages.isShowing);
  EXPECT_TRUE(first.activeSelf());  // the earlier message is left on
}

}  // namespace
