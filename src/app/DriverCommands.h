#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/DriverArgs.h"
#include "app/DriverFrameActions.h"
#include "app/DriverProtocol.h"

namespace rg {

class GameHost;
class World;

// Saves a picture of the current frame as PNG; the error (notAvailable without rendering,
// invalidArgument for a file that cannot be written) when it cannot.
using DriverScreenshotter = std::function<std::optional<DriverError>(const std::string& file)>;

// What the commands of one driver run share.
struct DriverContext {
  explicit DriverContext(GameHost& host);

  GameHost& host;
  World& world;
  DriverFrameActions frameActions{world};
  // Set by the first boot or load: the tuning values are read from then on.
  bool started = false;
  // config.set values waiting for the start.
  Json pendingConfig = Json::object();
  bool quitRequested = false;
  // Headless: an offscreen renderer made on first use. A window installs its own.
  DriverScreenshotter screenshot;
};

// A command that needs frames to pass (step, swipe, wait, ...). It is polled once before the
// frame it starts in and once after every frame, feeds the input of the coming frame, and
// returns its reply once done.
using DriverTask = std::function<std::optional<DriverReply>(DriverContext&)>;
using DriverOutcome = std::variant<DriverReply, DriverTask>;

struct DriverCommand {
  std::string_view name;
  std::vector<std::string_view> arguments;  // the only arguments it takes
  DriverOutcome (*serve)(DriverContext&, DriverArgs&);
};

// {"time", "realTime", "frame"}: what commands that let frames pass reply with.
ReplyJson DriverClock(const World& world);

// Every command, by name; none for a name the driver does not know.
const DriverCommand* FindDriverCommand(std::string_view name);
DriverOutcome ServeDriverRequest(DriverContext& context, const DriverRequest& request);

// The command groups, one file each.
std::vector<DriverCommand> DriverPrefsCommands();
std::vector<DriverCommand> DriverRunCommands();
std::vector<DriverCommand> DriverInputCommands();
std::vector<DriverCommand> DriverObjectCommands();
std::vector<DriverCommand> DriverServiceCommands();

}  // namespace rg
