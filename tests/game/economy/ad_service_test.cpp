// The advertising hooks and the network stand-in behind them: every request returns at once,
// and a rewarded video reports its outcome through the caller's callback in a later frame.
#include "game/economy/ad_service.h"

#include <vector>

#include "platform/services/ad_network.h"
#include "support/test_world.h"

namespace {

using engine::AdNetwork;

// Sends requests through the ad hooks and reads the results back from the current AdNetwork, its
// log lines and the caller's callback. The video tests set the network's outcome and length before
// making the request, then advance frames by hand, so the frame that delivers the answer is known
// exactly.
class AdServiceTest : public engine::testing::TestWorld {
protected:
  AdService& ads = engine::GameObject::Create("Ads").AddComponent<AdService>();
  AdNetwork& network() { return AdNetwork::Current(); }
};

TEST_F(AdServiceTest, EveryHookReturnsAtOnceAndReachesTheNetwork) {
  EXPECT_EQ(AdService::Instance->get(), &ads);
  EXPECT_EQ(ads.MAX_COUNT_TO_SHOW_FULLSCREEN_AD, 1);
  EXPECT_EQ(ads.CURRENT_COUNT, 1);
  EXPECT_EQ(ads.adInterval, 70.0f);

  AdService::ShowBanner();
  EXPECT_TRUE(network().bannerShowing());
  AdService::HideBanner();
  EXPECT_FALSE(network().bannerShowing());
  ads.ShowInterstitialAd();
  ads.CheckToShowFullScreenAd();
  // Comparing the whole list checks the order as well, and fails on a repeated or additional
  // request.
  EXPECT_EQ(network().requests(),
            (std::vector<AdNetwork::Request>{
                AdNetwork::Request::ShowBanner, AdNetwork::Request::HideBanner,
                AdNetwork::Request::ShowInterstitial, AdNetwork::Request::CheckFullScreenAd}));
  EXPECT_TRUE(log().Contains("ad_network: check_full_screen_ad"));
  EXPECT_EQ(ads.CURRENT_COUNT, 1);  // pacing is the network's business
}

TEST_F(AdServiceTest, ARewardedVideoAnswersInALaterFrameWithItsOutcome) {
  struct Case {
    AdNetwork::VideoOutcome outcome;
    int frames;
    bool rewarded;
  };
  const Case cases[] = {
      {AdNetwork::VideoOutcome::Watched, 1, true},
      {AdNetwork::VideoOutcome::Skipped, 3, false},
      {AdNetwork::VideoOutcome::Failed, 10, false},
  };
  for (const Case& c : cases) {
    const char* name = engine::ToString(c.outcome);
    network().videoOutcome = c.outcome;
    network().videoFrames = c.frames;
    std::vector<bool> answers;
    ads.ShowVideoAd([&](bool watched) { answers.push_back(watched); });
    EXPECT_TRUE(answers.empty()) << name;  // never inside the call
    EXPECT_TRUE(ads.isRewarded) << name;   // the callback waits in its slot
    // Stops one frame short of the answer: for a 3-frame video two frames pass silently and the
    // next Step delivers it.
    Step(c.frames - 1);
    EXPECT_TRUE(answers.empty()) << name;
    Step();
    ASSERT_EQ(answers.size(), 1u) << name;
    EXPECT_EQ(answers[0], c.rewarded) << name;
    EXPECT_FALSE(ads.isRewarded) << name;
    EXPECT_TRUE(log().Contains(std::string("ad_network: video ") + name)) << name;
    Step(5);
    EXPECT_EQ(answers.size(), 1u) << name;  // answered once
  }
}

TEST_F(AdServiceTest, AWatchedVideoIsRewardedEvenIfTheServiceWentMeanwhile) {
  network().videoFrames = 5;
  bool rewarded = false;
  ads.ShowVideoAd([&](bool watched) { rewarded = watched; });
  // Destroyed while the 5-frame video is still running, so the answer must not depend on the
  // component being alive.
  engine::Destroy(ads.gameObject());
  Step(6);
  EXPECT_TRUE(rewarded);
}

TEST_F(AdServiceTest, ReloadingTheRewardedAdWaitsTwoSeconds) {
  bool finished = false;
  // The lambda captures nothing and takes references as parameters, because a coroutine keeps its
  // parameters in its own frame, while captures would die with this temporary lambda at the first
  // suspension.
  ads.StartCoroutine([](AdService& s, bool& done) -> engine::Routine {
    co_await s.LoadRewardedAdAgain();
    done = true;
  }(ads, finished));
  RunFor(1.9);
  EXPECT_FALSE(finished);
  // 1.9 s plus 0.2 s makes 2.1 s, so the two checks enclose the two-second wait.
  RunFor(0.2);
  EXPECT_TRUE(finished);
}

}  // namespace
