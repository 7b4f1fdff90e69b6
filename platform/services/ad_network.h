// Stand-in for an advertising network: a banner, a full-screen ad between plays and a rewarded
// video. Every request returns at once; a rewarded video ends in a later frame, on the main
// thread, with the outcome and after the number of frames that tests and the autopilot set.
// It keeps a record of every request for tests and logs one line per request and per answer.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/later_answers.h"

namespace engine {

class AdNetwork final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Services;
  enum class Request { ShowBanner, HideBanner, ShowInterstitial, CheckFullScreenAd, ShowVideo };
  // How a rewarded video ends: watched to the end, closed early by the player, or not shown.
  enum class VideoOutcome { Watched, Skipped, Failed };

  // The network of the current engine.
  static AdNetwork& Current() { return Engine::Current().Get<AdNetwork>(); }

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  // The pacing check between plays; this stand-in never has an ad to show.
  void CheckFullScreenAd();
  // onEnd(true) when the video was watched to the end, onEnd(false) otherwise.
  void ShowRewardedVideo(std::function<void(bool)> onEnd);

  bool bannerShowing() const { return bannerShowing_; }
  const std::vector<Request>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  std::size_t videosShowing() const { return videos_.size(); }

  // Scripting: the outcome of the next videos and the frames each takes to end (at least one).
  VideoOutcome videoOutcome = VideoOutcome::Watched;
  int videoFrames = 1;

  void Advance(float deltaTime, float unscaledDeltaTime) override;

private:
  struct Video {
    std::function<void(bool)> onEnd;
    VideoOutcome outcome = VideoOutcome::Watched;
  };

  void Record(Request request);

  std::vector<Request> requests_;
  LaterAnswers<Video> videos_;
  bool bannerShowing_ = false;
};

const char* ToString(AdNetwork::Request request);
const char* ToString(AdNetwork::VideoOutcome outcome);

}  // namespace engine
