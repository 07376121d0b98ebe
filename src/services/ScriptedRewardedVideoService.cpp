/*
 * Stands in for an advertising service by giving a preset answer. ShowRewardedVideo turns the
 * preset into a pending result, and the next Update delivers it, so the owner must keep calling
 * Update. No video is available until Initialize has run.
 */
#include "services/ScriptedRewardedVideoService.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace rg {
namespace {

// Both conversions search this one table, so a name that parses is also the name printed.
constexpr std::array<std::pair<ScriptedAnswer, std::string_view>, 4> kAnswerNames{{
    {ScriptedAnswer::Finished, "Finished"},
    {ScriptedAnswer::Failed, "Failed"},
    {ScriptedAnswer::Skipped, "Skipped"},
    {ScriptedAnswer::Unavailable, "Unavailable"},
}};

}  // namespace

// The match is exact, including case: "finished" gives none.
std::optional<ScriptedAnswer> ParseScriptedAnswer(std::string_view text) {
  for (const auto& [answer, name] : kAnswerNames)
    if (name == text) return answer;
  return std::nullopt;
}

std::string_view ScriptedAnswerName(ScriptedAnswer answer) {
  for (const auto& [a, name] : kAnswerNames)
    if (a == answer) return name;
  return "?";
}

void ScriptedRewardedVideoService::Initialize(const std::vector<std::string>& rewardedAdUnits,
                                              bool) {
  adUnits_ = rewardedAdUnits;
  initialized_ = true;
}

void ScriptedRewardedVideoService::SetRewardedResultCallback(ResultCallback callback) {
  callback_ = std::move(callback);
}

bool ScriptedRewardedVideoService::IsRewardedVideoAvailable() const {
  return initialized_ && next_ != ScriptedAnswer::Unavailable;
}

void ScriptedRewardedVideoService::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable() || pending_) {
    Log::Debug("scripted video not shown: none available or one on screen");
    return;
  }
  // Counted only past the check above, so refused requests do not raise it.
  ++shownCount_;
  switch (next_) {
    case ScriptedAnswer::Finished:
      pending_ = RewardedResult::Finished;
      break;
    case ScriptedAnswer::Failed:
      pending_ = RewardedResult::Failed;
      break;
    case ScriptedAnswer::Skipped:
    // The availability check has already returned for this value; the label keeps the switch
    // covering the whole enum.
    case ScriptedAnswer::Unavailable:
      pending_ = RewardedResult::Skipped;
      break;
  }
}

void ScriptedRewardedVideoService::Update() {
  if (!pending_) return;
  // The pending result is emptied before the callback runs, so a callback may request the next
  // video at once; that one is answered by a later Update.
  RewardedResult result = *std::exchange(pending_, std::nullopt);
  if (callback_) callback_(result);
}

}  // namespace rg
