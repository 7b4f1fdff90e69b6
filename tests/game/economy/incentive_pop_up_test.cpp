// The reward dialog's two boxes and the video offer's count-down, as the game scene builds them.
#include "game/economy/incentive_pop_up.h"

#include <string>
#include <vector>

#include "game/economy/ui_video_offer.h"
#include "game/ui/sound_manager.h"
#include "platform/input/input.h"
#include "platform/services/ad_network.h"
#include "tests/game/ui/dialog_world.h"

namespace {

// Opens and closes the reward dialog of DialogWorld and checks its texts, scale, panel fade and
// callbacks at chosen moments. Timed steps are checked in pairs, just before and just after the
// expected change, so a shift in an animation's length shows up as a failure.
class IncentivePopUpTest : public DialogWorld {
protected:
  std::vector<std::string> calls;
  // A true argument records the bare name and a false one adds a question mark, so comparing the
  // list also checks the value passed. The lambda keeps only the pointer, so the name must outlive
  // the callback, as string literals do.
  IncentivePopUp::Callback Record(const char* name) {
    return [this, name](bool value) { calls.push_back(std::string(name) + (value ? "" : "?")); };
  }
  static float ScaleZ(const engine::Ref<engine::GameObject>& box) {
    return box->transform().localScale().z;
  }
};

TEST_F(IncentivePopUpTest, TheRewardMessageOpensThenItsButtonClosesItAndCallsBack) {
  EXPECT_FALSE(On(reward().canvas));
  reward().Open("", "50 COINS!", "OK", false, Record("ok"));
  EXPECT_TRUE(On(reward().canvas));
  EXPECT_TRUE(reward().popUpBox->activeSelf());
  EXPECT_FALSE(reward().coinPopUpBox->activeSelf());
  EXPECT_EQ(reward().titleText->text, "");
  EXPECT_EQ(reward().detailsText->text, "50 COINS!");
  EXPECT_TRUE(reward().detailsText->gameObject().activeSelf());
  EXPECT_EQ(reward().buttonTextValue->text, "OK");
  // IsOpen turns true between 0.18 s and 0.23 s, before the opening has been given time to settle;
  // scale and fade are checked only after 0.53 s in all.
  RunFor(0.18);
  EXPECT_FALSE(reward().IsOpen());
  RunFor(0.05);
  EXPECT_TRUE(reward().IsOpen());
  RunFor(0.3);
  EXPECT_FLOAT_EQ(ScaleX(reward().popUpBox), 1.0f);
  EXPECT_FLOAT_EQ(ScaleZ(reward().popUpBox), 1.0f);
  EXPECT_FLOAT_EQ(reward().panel->color.a, 0.7f);

  reward().ButtonAction();
  // Requests made while the box is closing must be ignored: the list compared below holds a single
  // "ok" despite three calls.
  reward().ButtonAction();  // a double tap
  reward().Cancel(false);
  // The callback, the closed state and the hidden canvas are all due between 0.38 s and 0.43 s
  // after the first tap.
  RunFor(0.38);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(reward().IsOpen());
  RunFor(0.05);
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
  EXPECT_FALSE(reward().IsOpen());
  EXPECT_FALSE(On(reward().canvas));
  EXPECT_EQ(reward().panel->color.a, 0.0f);
}

TEST_F(IncentivePopUpTest, WithCancelAnimationTheButtonCallsBackBeforeTheBoxCloses) {
  // This flag reverses the order: the callback runs inside ButtonAction and the closing animation
  // follows.
  reward().cancelAnimation = true;
  float scaleAtCallback = 0.0f;
  reward().Open("", "25 COINS!", "OK", false, [&](bool) {
    calls.push_back("ok");
    // Sampled inside the callback, because a later reading could not tell whether the closing had
    // already begun.
    scaleAtCallback = ScaleX(reward().popUpBox);
  });
  RunFor(0.6);
  reward().ButtonAction();
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
  EXPECT_FLOAT_EQ(scaleAtCallback, 1.0f);  // called before the closing had begun
  EXPECT_TRUE(reward().IsOpen());
  RunFor(0.45);
  EXPECT_FALSE(reward().IsOpen());
  EXPECT_FALSE(On(reward().canvas));
  EXPECT_EQ(calls.size(), 1u);  // nothing after the closing
}

TEST_F(IncentivePopUpTest, AnEmptyButtonLabelKeepsTheLabelsText) {
  reward().Open("", "50 COINS!", "COLLECT", false, nullptr);
  // Opened again without closing first: the title is replaced, while COLLECT can only have come
  // from the first call.
  reward().Open("BONUS", "10 COINS!", "", false, nullptr);
  EXPECT_EQ(reward().buttonTextValue->text, "COLLECT");
  EXPECT_EQ(reward().titleText->text, "BONUS");
}

TEST_F(IncentivePopUpTest, CancellingTheCoinBoxCallsTheCallbackOfTheLastOpen) {
  reward().Open("", "50 COINS!", "OK", false, Record("message"));
  RunFor(0.5);
  reward().ButtonAction();
  RunFor(0.5);
  ASSERT_EQ(calls, std::vector<std::string>{"message"});

  // This opening takes no callback, so the one given to Open earlier stays in place and is called
  // a second time by the Cancel below. The repeated "message" has no question mark, so it was
  // again passed true.
  reward().OpenCoinPopUp();
  EXPECT_TRUE(reward().coinPopUpBox->activeSelf());
  EXPECT_FALSE(reward().popUpBox->activeSelf());
  RunFor(0.25);
  EXPECT_TRUE(reward().IsOpen());
  reward().Cancel(true);
  RunFor(0.45);
  EXPECT_EQ(calls, (std::vector<std::string>{"message", "message"}));
  EXPECT_EQ(ScaleX(reward().coinPopUpBox), 0.0f);
  EXPECT_FALSE(On(reward().canvas));
}

TEST_F(IncentivePopUpTest, WithoutACallbackTheButtonOnlyClosesAndAPlacedPictureGoes) {
  engine::GameObject& picture =
      engine::GameObject::Create("Picture", &reward().popUpBox->transform());
  // The dialog takes charge of the picture: it is still there 0.3 s into the closing and gone by
  // 0.5 s.
  reward().showedCharacter = &picture;
  reward().Open("", "A GIFT!", "OK", false, nullptr);
  RunFor(0.5);
  reward().ButtonAction();
  RunFor(0.3);
  EXPECT_TRUE(reward().showedCharacter);
  RunFor(0.2);
  EXPECT_FALSE(reward().IsOpen());
  EXPECT_FALSE(reward().showedCharacter);
}

TEST_F(IncentivePopUpTest, TheCKeyOpensTheCoinBox) {
  // The key stays down for one frame, in which the dialog reads it, and is then released so that
  // it does not remain pressed.
  engine::Scripted().PressKey(engine::KeyCode::C);
  Step();
  engine::Scripted().ReleaseKey(engine::KeyCode::C);
  EXPECT_TRUE(On(reward().canvas));
  EXPECT_TRUE(reward().coinPopUpBox->activeSelf());
}

TEST_F(IncentivePopUpTest, TheShortcutsWithoutAnimation) {
  reward().OpenWithoutAnimation();
  // Checked without running a frame, since this shortcut must set the open state, fade and scale
  // within the call.
  EXPECT_TRUE(reward().IsOpen());
  EXPECT_FLOAT_EQ(reward().panel->color.a, 0.7f);
  EXPECT_FLOAT_EQ(ScaleX(reward().popUpBox), 1.0f);
  reward().ActiveCharacterHolder();
  EXPECT_TRUE(reward().characterHolder->activeSelf());
  EXPECT_FALSE(reward().detailsText->gameObject().activeSelf());
}

// The video offer, with the scene's own bindings and a count of every event it raises.
class VideoOfferTest : public DialogWorld {
protected:
  // Belongs to the scene that DialogWorld builds; the constructor only looks it up.
  UIVideoOffer* offer = nullptr;
  std::vector<std::string> events;

  // Handlers are added beside the scene's own bindings instead of replacing them, so closing still
  // hides the dialog while the event is recorded.
  VideoOfferTest() {
    offer = dialogs.videoOffer->GetComponent<UIVideoOffer>();
    offer->onVideoStarted.Add([this] { events.push_back("started"); });
    offer->onVideoFinished.Add([this] { events.push_back("finished"); });
    offer->onVideoNotFinished.Add([this] { events.push_back("not finished"); });
    offer->onClosed.Add([this] { events.push_back("closed"); });
  }
  void Show() { dialogs.videoOffer->SetActive(true); }
};

TEST_F(VideoOfferTest, LeftAloneItShowsSkipAfterThreePointTwoSecondsAndClosesAfterEight) {
  Show();
  EXPECT_FALSE(offer->skipButton->activeSelf());
  EXPECT_TRUE(offer->isRunning);
  // 3.15 s and 3.25 s lie on either side of the 3.2 s at which the skip button appears.
  RunFor(3.15);
  EXPECT_FALSE(offer->skipButton->activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(offer->skipButton->activeSelf());
  // The fill drops by 0.125 a second, which empties it in 8 s; after 3.25 s it should be 1 -
  // 0.40625 = 0.59375.
  EXPECT_NEAR(offer->fillImage->fillAmount, 1.0f - 3.25f * 0.125f, 0.01f);
  // Brings the total to 7.95 s, just before the end; the next 0.2 s passes 8 s and closes the
  // offer.
  RunFor(4.7);
  EXPECT_TRUE(events.empty());
  RunFor(0.2);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_FALSE(offer->isRunning);
  EXPECT_FALSE(dialogs.videoOffer->activeSelf());  // the scene hides it
  RunFor(2.0);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(VideoOfferTest, ClickingStopsTheCountDownAndTheVideoReportsItsEnd) {
  struct Case {
    engine::AdNetwork::VideoOutcome outcome;
    const char* event;
  };
  const Case cases[] = {
      {engine::AdNetwork::VideoOutcome::Watched, "finished"},
      {engine::AdNetwork::VideoOutcome::Skipped, "not finished"},
      {engine::AdNetwork::VideoOutcome::Failed, "not finished"},
  };
  for (const Case& c : cases) {
    // The same offer and record serve every case, so the events of the previous round must go
    // first.
    events.clear();
    engine::AdNetwork::Current().videoOutcome = c.outcome;
    engine::AdNetwork::Current().videoFrames = 30;
    Show();
    RunFor(2.0);
    // Silenced first, so that a sound left from the previous case cannot pass for this click.
    buttonSound->Stop();
    offer->Click();
    EXPECT_FALSE(offer->isRunning) << c.event;
    EXPECT_TRUE(Clicked()) << c.event;
    EXPECT_EQ(events, std::vector<std::string>{"started"}) << c.event;
    // Despite its name this field holds the remaining share of the count-down, from 1 down to 0,
    // so an unchanged value means the count-down has stopped.
    const float left = offer->deltaTime;
    // The 30-frame video must still be running after this wait and have reported by the end of the
    // next one.
    RunFor(0.3);
    EXPECT_EQ(offer->deltaTime, left) << c.event;  // stopped
    EXPECT_EQ(events.size(), 1u) << c.event;
    RunFor(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"started", c.event})) << c.event;
  }
}

TEST_F(VideoOfferTest, CloseStopsItAndShowingItAgainStartsAFreshCountDown) {
  Show();
  RunFor(4.0);
  offer->Close();
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  Show();
  EXPECT_EQ(offer->deltaTime, 1.0f);
  EXPECT_TRUE(offer->isRunning);
  EXPECT_FALSE(offer->skipButton->activeSelf());
}

TEST_F(VideoOfferTest, ALongFrameMovesTheCountDownByItsWholeLength) {
  Show();
  // A single frame of 0.3 s must take off 0.3 * 0.125 = 0.0375, leaving 0.9625; a limit on the
  // frame length would leave more.
  Step(1, 0.3);
  EXPECT_NEAR(offer->deltaTime, 1.0f - 0.3f * 0.125f, 1e-4f);
}

}  // namespace
