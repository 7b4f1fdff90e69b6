// The advertising hooks: without a provider they return at once and never call back; with one,
// each request reaches it unchanged.
#include "game/economy/ad_service.h"

#include <memory>
#include <vector>

#include "support/test_world.h"

namespace {

class RecordingAds final : public AdProvider {
public:
  std::vector<std::string> calls;
  std::function<void(bool)> pendingVideo;
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
  void CheckToShowFullScreenAd() override { calls.push_back("CheckToShowFullScreenAd"); }
  void ShowVideoAd(std::function<void(bool)> done) override {
    calls.push_back("ShowVideoAd");
    pendingVideo = std::move(done);
  }
};

class AdServiceTest : public engine::testing::TestWorld {
protected:
  AdService& ads = engine::GameObject::Create("Ads").AddComponent<AdService>();
};

TEST_F(AdServiceTest, WithoutAProviderEveryHookReturnsAndTheVideoNeverCallsBack) {
  EXPECT_EQ(AdService::Instance->get(), &ads);
  EXPECT_EQ(ads.MAX_COUNT_TO_SHOW_FULLSCREEN_AD, 1);
  EXPECT_EQ(ads.adInterval, 70.0f);
  int callbacks = 0;
  AdService::ShowBanner();
  AdService::HideBanner();
  ads.ShowInterstitialAd();
  ads.CheckToShowFullScreenAd();
  ads.ShowVideoAd([&](bool) { ++callbacks; });
  RunFor(5.0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(ads.CURRENT_COUNT, 1);
  EXPECT_FALSE(ads.isRewarded);
}

TEST_F(AdServiceTest, AProviderReceivesEachRequest) {
  auto provider = std::make_shared<RecordingAds>();
  AdService::provider = provider;
  AdService::HideBanner();
  ads.CheckToShowFullScreenAd();
  bool rewarded = false;
  ads.ShowVideoAd([&](bool watched) { rewarded = watched; });
  EXPECT_EQ(provider->calls,
            (std::vector<std::string>{"HideBanner", "CheckToShowFullScreenAd", "ShowVideoAd"}));
  provider->pendingVideo(true);
  EXPECT_TRUE(rewarded);
}

TEST_F(AdServiceTest, ReloadingTheRewardedAdWaitsTwoSeconds) {
  bool finished = false;
  ads.StartCoroutine([](AdService& s, bool& done) -> engine::Routine {
    co_await s.LoadRewardedAdAgain();
    done = true;
  }(ads, finished));
  RunFor(1.9);
  EXPECT_FALSE(finished);
  RunFor(0.2);
  EXPECT_TRUE(finished);
}

}  // namespace
