/*
 * Gathers the command groups into one table by name and serves requests from it. A request passes
 * the name lookup, then the check of its argument names, and only then reaches the command's
 * function. That function returns either a finished reply or a task to be polled over the coming
 * frames.
 */
#include "app/DriverCommands.h"

#include <map>

#include "app/DriverScreenshot.h"
#include "app/GameHost.h"
#include "engine/core/World.h"

namespace rg {
namespace {

const std::map<std::string_view, DriverCommand>& CommandTable() {
  static const auto table = [] {
    std::map<std::string_view, DriverCommand> commands;
    for (auto group : {DriverPrefsCommands, DriverRunCommands, DriverInputCommands,
                       DriverObjectCommands, DriverServiceCommands})
      for (DriverCommand& command : group()) commands.emplace(command.name, std::move(command));
    return commands;
  }();
  return table;
}

}  // namespace

// The frameActions member registers itself with the world during construction and leaves it on
// destruction, so the world must outlive the context.
DriverContext::DriverContext(GameHost& host)
    : host(host), world(host.world()), screenshot(OffscreenScreenshotter(host)) {}

ReplyJson DriverClock(const World& world) {
  return {{"time", world.time().time},
          {"realTime", world.time().unscaledTime},
          {"frame", world.time().frameCount}};
}

const DriverCommand* FindDriverCommand(std::string_view name) {
  const auto& table = CommandTable();
  const auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

DriverOutcome ServeDriverRequest(DriverContext& context, const DriverRequest& request) {
  const DriverCommand* command = FindDriverCommand(request.command);
  if (!command)
    return DriverReply::Fail(DriverErrorType::InvalidArgument,
                             "unknown command \"" + request.command + "\"");
  DriverArgs args(request.arguments);
  args.AllowOnly(command->arguments);
  if (args.error()) return DriverReply::Fail(*args.error());
  // Replies report the scene as it would be drawn now (pieces on their bones), not as it was
  // left by a frame that drew nothing.
  context.world.PrepareRender();
  return command->serve(context, args);
}

}  // namespace rg
