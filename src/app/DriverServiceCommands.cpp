// The services around the game: ads.next, events, haptics, screenshot, autoplay.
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

DriverOutcome Events(DriverContext& c, DriverArgs&) {
  ReplyJson events = ReplyJson::array();
  for (const AnalyticsEvent& event : c.host.services().analytics().recorded())
    events.push_back(EventToJson(event));
  return DriverReply::Ok({{"events", std::move(events)}});
}

DriverOutcome HapticsPlayed(DriverContext& c, DriverArgs&) {
  ReplyJson played = ReplyJson::array();
  for (HapticKind kind : c.host.haptics().played()) played.push_back(HapticName(kind));
  return DriverReply::Ok({{"haptics", std::move(played)}});
}

DriverOutcome Screenshot(DriverContext& c, DriverArgs& args) {
  const std::string file = args.Text("file");
  if (args.error()) return args.Failure();
  if (!c.screenshot)
    return DriverReply::Fail(DriverErrorType::NotAvailable, "no rendering in this run");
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

DriverOutcome Autoplay(DriverContext& c, DriverArgs& args) {
  const bool on = args.Bool("on", true);
  if (args.error()) return args.Failure();
  auto* autoplaySwitch = c.world.Get<AutoplaySwitch>();
  Component* autoplay = FindAutoplay(c.world);
  if (!autoplay && !autoplaySwitch)
    return DriverReply::Fail(DriverErrorType::NotAvailable,
                             "this run has no " + std::string(kAutoplay));
  // The switch carries the choice into the level scenes loaded later.
  if (autoplaySwitch) autoplaySwitch->on = on;
  if (autoplay) autoplay->SetEnabled(on);
  return DriverReply::Ok(
      {{"on", on},
       {"path", autoplay ? ReplyJson(CanonicalPath(autoplay->object())) : ReplyJson()}});
}

}  // namespace

std::vector<DriverCommand> DriverServiceCommands() {
  return {
      {"ads.next", {"result"}, AdsNext}, {"events", {}, Events},
      {"haptics", {}, HapticsPlayed},    {"screenshot", {"file"}, Screenshot},
      {"autoplay", {"on"}, Autoplay},
  };
}

}  // namespace rg
