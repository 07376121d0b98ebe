#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/RewardedVideoService.h"

namespace rg {

// What the scripted service does with the next videos.
enum class ScriptedAnswer { Finished, Failed, Skipped, Unavailable };

// "Finished", "Failed", "Skipped", "Unavailable"; none for any other text.
std::optional<ScriptedAnswer> ParseScriptedAnswer(std::string_view text);
std::string_view ScriptedAnswerName(ScriptedAnswer answer);

// A rewarded-video service that answers as told, for tests and the automation driver
// ("ads.next"). Like a real service it answers one frame after the show request, never inside
// it.
class ScriptedRewardedVideoService : public RewardedVideoService {
 public:
  // Every following video gives this answer until it is changed; Finished at first.
  void SetNext(ScriptedAnswer answer) { next_ = answer; }
  ScriptedAnswer next() const { return next_; }

  void Initialize(const std::vector<std::string>& rewardedAdUnits, bool logging) override;
  void SetRewardedResultCallback(ResultCallback callback) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;
  void Update() override;

  bool initialized() const { return initialized_; }
  const std::vector<std::string>& adUnits() const { return adUnits_; }
  // Videos started so far.
  int shownCount() const { return shownCount_; }
  // A video was started and its answer is not yet delivered.
  bool showing() const { return pending_.has_value(); }

 private:
  ScriptedAnswer next_ = ScriptedAnswer::Finished;
  bool initialized_ = false;
  std::vector<std::string> adUnits_;
  ResultCallback callback_;
  std::optional<RewardedResult> pending_;
  int shownCount_ = 0;
};

}  // namespace rg
