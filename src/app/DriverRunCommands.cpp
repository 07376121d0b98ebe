// Starting the run and moving its clock: config.set, boot, load, step, advance, state, quit.
#include "app/DriverCommands.h"
#include "app/GameHost.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "state/RemoteVariables.h"

namespace rg {
namespace {

// Ten minutes of frames at 60 per second: long enough for any level, short enough that a
// mistyped number cannot keep the process busy for hours.
constexpr int kMaxFrames = 36'000;
constexpr double kMaxSeconds = 600;
// Enough tuning keys for the whole table many times over.
constexpr std::size_t kMaxConfigValues = 1000;

ReplyJson SceneOf(const World& world) {
  return {{"name", world.activeSceneName()}, {"buildIndex", world.activeSceneIndex()}};
}

// Names of the active objects ending in "Panel" inside the canvases, in tree order.
void CollectPanels(const Object& object, bool inCanvas, ReplyJson& names) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  inCanvas = inCanvas || object.GetComponent<ui::Canvas>();
  if (inCanvas && object.name().ends_with("Panel")) names.push_back(object.name());
  for (int i = 0; i < object.childCount(); ++i) CollectPanels(*object.child(i), inCanvas, names);
}

// The tuning values are read once per run, by the first scene: the script's values join the
// installed configuration just before it.
void StartRun(DriverContext& c) {
  if (c.started) return;
  c.started = true;
  if (c.pendingConfig.empty()) return;
  Json merged = Json::parse(RemoteVariables::installed().ToJsonText(), nullptr, false);
  if (!merged.is_object()) merged = Json::object();
  merged.update(c.pendingConfig);
  auto config = RemoteConfig::Parse(merged.dump(-1, ' ', false, Json::error_handler_t::replace));
  RemoteVariables::Reset();
  RemoteVariables::Install(config ? std::move(*config) : RemoteConfig());
}

DriverOutcome ConfigSet(DriverContext& c, DriverArgs& args) {
  const std::string key = args.Text("key");
  const Json* value = args.Value("value");
  if (args.error()) return args.Failure();
  if (c.started)
    return DriverReply::Fail(DriverErrorType::NotAvailable,
                             "tuning values are read once per run: set them before boot");
  const bool scalar = value->is_boolean() || value->is_number() ||
                      (value->is_string() &&
                       value->get_ref<const std::string&>().size() <= DriverArgs::kMaxTextBytes);
  if (!scalar)
    return DriverReply::Fail(DriverErrorType::InvalidArgument,
                             "\"value\" must be text, a number or true/false");
  if (!c.pendingConfig.contains(key) && c.pendingConfig.size() >= kMaxConfigValues)
    return DriverReply::Fail(DriverErrorType::InvalidArgument, "too many tuning values");
  c.pendingConfig[key] = *value;
  return DriverReply::Ok();
}

DriverOutcome Boot(DriverContext& c, DriverArgs&) {
  StartRun(c);
  c.host.Boot();
  return DriverReply::Ok({{"scene", SceneOf(c.world)}});
}

DriverOutcome Load(DriverContext& c, DriverArgs& args) {
  const int index = args.Int("scene", 0, ObjectPath::kMaxIndex);
  if (args.error()) return args.Failure();
  if (!c.world.SceneAt(index))
    return DriverReply::Fail(DriverErrorType::InvalidArgument,
                             "no scene with build index " + std::to_string(index));
  StartRun(c);
  c.world.LoadScene(index);
  return DriverReply::Ok({{"scene", SceneOf(c.world)}});
}

DriverTask FramesThen(int frames) {
  return [left = frames](DriverContext& c) mutable -> std::optional<DriverReply> {
    if (left-- > 0) return std::nullopt;
    return DriverReply::Ok(DriverClock(c.world));
  };
}

DriverOutcome Step(DriverContext&, DriverArgs& args) {
  const int frames = args.Int("frames", 0, kMaxFrames, 1);
  if (args.error()) return args.Failure();
  return FramesThen(frames);
}

// Real (unscaled) time, so that a paused game still gets there.
DriverOutcome Advance(DriverContext& c, DriverArgs& args) {
  const double seconds = args.Number("seconds", 0, kMaxSeconds);
  if (args.error()) return args.Failure();
  // Frame times are floats: a hair of slack keeps 0.5 s at 30 frames, not 31.
  const double until = c.world.time().unscaledTime + seconds - 1e-6;
  return DriverTask([until](DriverContext& c) -> std::optional<DriverReply> {
    if (c.world.time().unscaledTime < until) return std::nullopt;
    return DriverReply::Ok(DriverClock(c.world));
  });
}

DriverOutcome State(DriverContext& c, DriverArgs&) {
  ReplyJson panels = ReplyJson::array();
  for (const auto& root : c.world.roots()) CollectPanels(*root, false, panels);
  return DriverReply::Ok({{"scene", SceneOf(c.world)},
                          {"time", c.world.time().time},
                          {"realTime", c.world.time().unscaledTime},
                          {"timeScale", c.world.time().timeScale},
                          {"frame", c.world.time().frameCount},
                          {"activePanels", std::move(panels)}});
}

DriverOutcome Quit(DriverContext& c, DriverArgs&) {
  c.quitRequested = true;
  return DriverReply::Ok();
}

}  // namespace

std::vector<DriverCommand> DriverRunCommands() {
  return {
      {"config.set", {"key", "value"}, ConfigSet},
      {"boot", {}, Boot},
      {"load", {"scene"}, Load},
      {"step", {"frames"}, Step},
      {"advance", {"seconds"}, Advance},
      {"state", {}, State},
      {"quit", {}, Quit},
  };
}

}  // namespace rg
