// The player's pointer: pointer, swipe, tap. Input given here is what the next frame reads.
#include "app/DriverCommands.h"
#include "app/DriverLookup.h"
#include "app/GameHost.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rg {
namespace {

constexpr double kMaxSwipeSeconds = 10;
constexpr double kDefaultSwipeSeconds = 0.25;

// The coordinates are required for "up" as well. Nothing reaches the input until all three
// arguments are read, and an unknown action leaves the pointer as it was.
DriverOutcome Pointer(DriverContext& c, DriverArgs& args) {
  const std::string action = args.Text("action");
  const auto x =
      static_cast<float>(args.Number("x", -DriverArgs::kMaxCoordinate, DriverArgs::kMaxCoordinate));
  const auto y =
      static_cast<float>(args.Number("y", -DriverArgs::kMaxCoordinate, DriverArgs::kMaxCoordinate));
  if (args.error()) return args.Failure();
  Input& input = c.world.input();
  if (action == "down")
    input.PointerDown({x, y});
  else if (action == "move")
    input.PointerMove({x, y});
  else if (action == "up")
    input.PointerUp({x, y});
  else
    return DriverReply::Fail(DriverErrorType::InvalidArgument,
                             "\"action\" must be \"down\", \"move\" or \"up\"");
  return DriverReply::Ok();
}

// A press while the pointer is held would be no press at all.
std::optional<DriverError> HeldPointer(const DriverContext& c) {
  if (!c.world.input().pointerHeld()) return std::nullopt;
  return DriverError{
      DriverErrorType::NotAvailable,
      "the pointer is held down: send {\"cmd\":\"pointer\",\"action\":\"up\"} first"};
}

// Down at `from` for the first frame, moving toward `to` over `seconds` of real time, up at
// `to` for the last frame.
DriverOutcome Swipe(DriverContext& c, DriverArgs& args) {
  const Vec2 from = args.Point("from");
  const Vec2 to = args.Point("to");
  const double seconds = args.Number("seconds", 0, kMaxSwipeSeconds, kDefaultSwipeSeconds);
  if (args.error()) return args.Failure();
  if (auto held = HeldPointer(c)) return DriverReply::Fail(*held);
  // Carried from poll to poll inside the task's own copy, which is why the lambda is mutable.
  struct Progress {
    bool pressed = false;
    bool released = false;
    double start = 0;
  };
  return DriverTask(
      [from, to, seconds, p = Progress()](DriverContext& c) mutable -> std::optional<DriverReply> {
        Input& input = c.world.input();
        const double now = c.world.time().unscaledTime;
        // Tested first so that the reply comes one poll after the release, once a frame has had
        // the chance to read it.
        if (p.released) return DriverReply::Ok(DriverClock(c.world));
        if (!p.pressed) {
          input.PointerDown(from);
          p = {true, false, now};
          return std::nullopt;
        }
        // A length of 0 skips the division and releases on the poll after the press. Otherwise t
        // is the share of time passed: 0.1 s into a 0.25 s swipe from (0, 0) to (100, 0) gives 0.4
        // and moves to (40, 0). A late frame can take t past 1, yet the release still lands
        // exactly on the target.
        const double t = seconds > 0 ? (now - p.start) / seconds : 1;
        if (t < 1) {
          input.PointerMove(from + (to - from) * static_cast<float>(t));
        } else {
          input.PointerUp(to);
          p.released = true;
        }
        return std::nullopt;
      });
}

// Why a player could not tap the element now, if anything stops them.
std::optional<DriverError> TapRefusal(DriverContext& c, const Object& element, Vec2 centre) {
  const std::string path = "'" + CanonicalPath(element) + "'";
  auto refuse = [&](std::string why) {
    return DriverError{DriverErrorType::NotAvailable, path + " " + std::move(why)};
  };
  // The checks run from the general to the specific, so the reply names the first obstacle; the
  // raycast comes last, when the point is known to be on the screen.
  if (auto held = HeldPointer(c)) return held;
  if (!element.activeInHierarchy()) return refuse("is inactive");
  // A label inside a button is judged by that button. An element without one passes here and
  // depends on the raycast alone.
  const auto* button = element.GetComponentInParent<ui::Button>();
  if (button && (!button->interactable || !button->enabled())) return refuse("is not interactable");
  const Vec2 screen = c.world.input().screenSize();
  if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y)
    return refuse("is off the screen");
  const Object* hit = c.host.ui().Raycast(centre);
  if (!hit) return refuse("does not take the pointer");
  // Related objects are accepted both ways: the hit may be a label inside the element, or a parent
  // that takes the pointer on its behalf.
  if (!hit->IsChildOf(element) && !element.IsChildOf(*hit))
    return refuse("is covered by '" + CanonicalPath(*hit) + "'");
  return std::nullopt;
}

DriverOutcome Tap(DriverContext& c, DriverArgs& args) {
  const std::optional<ObjectPath> path = args.Path();
  // Path() records an error whenever it returns none, so past this check the path can be
  // dereferenced.
  if (args.error()) return args.Failure();
  const DriverLookup found = LookUp(c.world, *path);
  if (found.error) return DriverReply::Fail(*found.error);
  const auto* rect = ui::RectTransform::Of(*found.object);
  if (!rect)
    return DriverReply::Fail(DriverErrorType::ComponentNotFound,
                             "'" + path->text() + "' is not a UI element (no RectTransform)");
  // Brings the layout up to date before the corners are read; otherwise the centre could come from
  // old positions.
  c.host.ui().Layout();
  Vec2 centre(0);
  // The mean of the four corners is the centre even for a rotated element: x values 10, 10, 110
  // and 110 give 60.
  for (Vec2 corner : rect->WorldCorners()) centre += corner / 4.0f;
  if (auto refusal = TapRefusal(c, *found.object, centre)) return DriverReply::Fail(*refusal);
  // Press, release and reply fall on three successive polls, so a frame runs with the pointer down
  // before it is let go. The centre is fixed here and does not follow an element that moves
  // meanwhile.
  return DriverTask([centre, frame = 0](DriverContext& c) mutable -> std::optional<DriverReply> {
    switch (frame++) {
      case 0:
        c.world.input().PointerDown(centre);
        return std::nullopt;
      case 1:
        c.world.input().PointerUp(centre);
        return std::nullopt;
      default:
        ReplyJson reply = DriverClock(c.world);
        reply["position"] = {centre.x, centre.y};
        return DriverReply::Ok(std::move(reply));
    }
  });
}

}  // namespace

// The names listed for a command are the only ones ServeDriverRequest lets through, so an argument
// newly read by a function must be added here too.
std::vector<DriverCommand> DriverInputCommands() {
  return {
      {"pointer", {"action", "x", "y"}, Pointer},
      {"swipe", {"from", "to", "seconds"}, Swipe},
      {"tap", {"path"}, Tap},
  };
}

}  // namespace rg
