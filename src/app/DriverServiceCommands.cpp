// The services around the game: ads.next, events, haptics, screenshot, autoplay.
#include <algorithm>
#include <limits>

#include "app/DriverCommands.h"
#include "app/GameHost.h"
#include "app/ObjectPath.h"
#include "autoplay/AutoplayController.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "match/GameController.h"
#include "services/GameServices.h"
#include "services/ScriptedRewardedVideoService.h"

namespace rg {
namespace {

// The autoplay component's name.
constexpr std::string_view kAutoplay = "AutoplayController";

// The answer is parsed before the service is looked for, so a misspelt result is reported as such
// even in a run without scripted videos.
DriverOutcome AdsNext(DriverContext& c, DriverArgs& args) {
  const std::string result = args.Text("result");
  if (args.error()) return args.Failure();
  const auto answer = ParseScriptedAnswer(result);
  if (!answer)
    return DriverReply::Fail(DriverErrorType::InvalidArgument,
                             "\"result\" must be \"Finished\", \"Failed\", \"Skipped\" or "
                             "\"Unavailable\"");
  ScriptedRewardedVideoService* ads = c.host.services().scriptedAds();
  if (!ads)
    return DriverReply::Fail(DriverErrorType::NotAvailable,
                             "rewarded videos are not scripted in this run");
  ads->SetNext(*answer);
  return DriverReply::Ok();
}

// Events are numbered from 0 in the order of the run; only the last Analytics::kRecordSize are
// kept, and the reply says where its list starts, so a script that pages with "from" sees any
// gap.
DriverOutcome Events(DriverContext& c, DriverArgs& args) {
  const int from = args.Int("from", 0, std::numeric_limits<int>::max(), 0);
  if (args.error()) return args.Failure();
  const Analytics& analytics = c.host.services().analytics();
  const std::size_t forgotten = analytics.forgotten();
  const std::size_t total = forgotten + analytics.recorded().size();
  const std::size_t first = std::clamp<std::size_t>(from, forgotten, total);
  ReplyJson events = ReplyJson::array();
  for (std::size_t i = first; i < total; ++i)
    events.push_back(EventToJson(analytics.recorded()[i - forgotten]));
  return DriverReply::Ok({{"events", std::move(events)},
                          {"first", first},
                          {"total", total},
                          {"kept", Analytics::kRecordSize}});
}

// Like Events, lists what has been recorded so far, with each kind turned into its name.
DriverOutcome HapticsPlayed(DriverContext& c, DriverArgs&) {
  ReplyJson played = ReplyJson::array();
  for (HapticKind kind : c.host.haptics().played()) played.push_back(HapticName(kind));
  return DriverReply::Ok({{"haptics", std::move(played)}});
}

DriverOutcome Screenshot(DriverContext& c, DriverArgs& args) {
  const std::string file = args.Text("file");
  if (args.error()) return args.Failure();
  // The function may be empty, and calling an empty one would throw, so a run without rendering is
  // answered here.
  if (!c.screenshot)
    return DriverReply::Fail(DriverErrorType::NotAvailable, "no rendering in this run");
  // A returned error means failure, and an empty result means that the picture was saved.
  if (auto error = c.screenshot(file)) return DriverReply::Fail(std::move(*error));
  return DriverReply::Ok({{"file", file}});
}

// The level's own autoplay component (on the game controller, else anywhere in the scene),
// which plays while enabled.
Component* FindAutoplay(const World& world) {
  if (const Object* controller = world.FindWithTag(GameController::kTag))
    if (Component* autoplay = ComponentNamed(*controller, kAutoplay)) return autoplay;
  const Object* object = FindActiveWithComponent(world, kAutoplay);
  return object ? ComponentNamed(*object, kAutoplay) : nullptr;
}

// Sets up to two things: the switch, if the world has one, and the component found in the current
// scene. Either alone is enough, so the command fails only when both are missing.
DriverOutcome Autoplay(DriverContext& c, DriverArgs& args) {
  const bool on = args.Bool("on", true);
  if (args.error()) return args.Failure();
  // Null when the world holds no switch, in which case only the current scene's component is
  // changed.
  auto* autoplaySwitch = c.world.Get<AutoplaySwitch>();
  Component* autoplay = FindAutoplay(c.world);
  if (!autoplay && !autoplaySwitch)
    return DriverReply::Fail(DriverErrorType::NotAvailable,
                             "this run has no " + std::string(kAutoplay));
  // The switch carries the choice into the level scenes loaded later.
  if (autoplaySwitch) autoplaySwitch->on = on;
  // Acts on the scene already running, where the component plays while it is enabled; setting the
  // switch does not touch this component here.
  if (autoplay) autoplay->SetEnabled(on);
  // "path" is null when only the switch was set, which tells the script that no autoplay component
  // was found in the current scene.
  return DriverReply::Ok(
      {{"on", on},
       {"path", autoplay ? ReplyJson(CanonicalPath(autoplay->object())) : ReplyJson()}});
}

}  // namespace

std::vector<DriverCommand> DriverServiceCommands() {
  return {
      {"ads.next", {"result"}, AdsNext}, {"events", {"from"}, Events},
      {"haptics", {}, HapticsPlayed},    {"screenshot", {"file"}, Screenshot},
      {"autoplay", {"on"}, Autoplay},
  };
}

}  // namespace rg
