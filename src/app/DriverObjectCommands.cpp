// The scene as data: find, children, get, inspect, call, wait, waitActive.
#include <cmath>
#include <exception>

#include "app/DriverCommands.h"
#include "app/DriverLookup.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsLayers.h"

namespace rg {
namespace {

// Bounds for the "timeout" argument of wait and waitActive, in seconds of unscaled time: 0 to 600,
// and 10 when it is left out.
constexpr double kMaxWaitSeconds = 600;
constexpr double kDefaultWaitSeconds = 10;

ReplyJson Vector(Vec3 v) {
  return {v.x, v.y, v.z};
}

// Equal as JSON, with numbers equal to float precision: fields are floats, scripts write
// decimals (0.1 is not exactly any float).
bool Matches(const Json& actual, const Json& expected) {
  // Comes before the type check because the JSON library gives 1 and 1.0 different types. The
  // tolerance is 1e-6 up to magnitude 1 and grows with the larger number beyond that: at 1000 it
  // is 0.001. The float 0.1 differs from the decimal by about 1.5e-9 and so matches.
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>(), b = expected.get<double>();
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
  }
  if (actual.type() != expected.type() || actual.size() != expected.size()) return false;
  if (actual.is_array()) {
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!Matches(actual[i], expected[i])) return false;
    return true;
  }
  if (actual.is_object()) {
    // The sizes are already equal, so finding each actual key in `expected` proves the key sets
    // are the same. The contains test must come first: indexing a const object with a missing key
    // is undefined.
    for (const auto& [key, value] : actual.items())
      if (!expected.contains(key) || !Matches(value, expected[key])) return false;
    return true;
  }
  // Strings, booleans and nulls are left here, and they must be identical.
  return actual == expected;
}

DriverOutcome Find(DriverContext& c, DriverArgs& args) {
  const auto path = args.Path();
  // `path` is empty after an error, so this check has to precede the first use of it.
  if (args.error()) return args.Failure();
  const Object* object = path->Resolve(c.world);
  // Absence is a valid answer here, unlike in the commands that go through LookUp, where a missing
  // object is an error reply.
  if (!object) return DriverReply::Ok({{"exists", false}});
  return DriverReply::Ok({{"exists", true},
                          {"path", CanonicalPath(*object)},
                          {"active", object->activeInHierarchy()},
                          {"activeSelf", object->activeSelf()},
                          {"name", object->name()},
                          {"tag", object->tag()},
                          {"layer", object->layer()},
                          {"layerName", std::string(PhysicsLayers::Name(object->layer()))},
                          {"position", Vector(object->transform().position())},
                          {"childCount", object->childCount()}});
}

DriverOutcome Children(DriverContext& c, DriverArgs& args) {
  const auto path = args.Path();
  if (args.error()) return args.Failure();
  // Without a component name the lookup ends at the object, so an error can only concern the path.
  const DriverLookup found = LookUp(c.world, *path);
  if (found.error) return DriverReply::Fail(*found.error);
  ReplyJson names = ReplyJson::array();
  // Direct children only, in child order. The names are not paths, and siblings with the same name
  // appear once each.
  for (int i = 0; i < found.object->childCount(); ++i)
    names.push_back(found.object->child(i)->name());
  return DriverReply::Ok({{"names", std::move(names)}});
}

DriverOutcome Get(DriverContext& c, DriverArgs& args) {
  const auto path = args.Path();
  const std::string component = args.Text("component");
  const std::string field = args.Text("field");
  if (args.error()) return args.Failure();
  // Not const, so that the value can be moved into the reply.
  DriverLookup found = LookUp(c.world, *path, component, field);
  if (found.error) return DriverReply::Fail(*found.error);
  return DriverReply::Ok({{"value", std::move(found.value)}});
}

// The component fills a fresh Inspector with its current field values and its callable operations.
// Only the names of the operations go into the reply; `call` runs them.
ReplyJson DescribeComponent(Component& component) {
  Inspector inspector;
  component.Describe(inspector);
  ReplyJson methods = ReplyJson::array();
  for (const auto& [name, method] : inspector.methods()) methods.push_back(name);
  return {{"component", component.TypeName()},
          {"enabled", component.enabled()},
          {"fields", inspector.fields()},
          {"methods", std::move(methods)}};
}

DriverOutcome Inspect(DriverContext& c, DriverArgs& args) {
  const auto path = args.Path();
  if (args.error()) return args.Failure();
  const DriverLookup found = LookUp(c.world, *path);
  if (found.error) return DriverReply::Fail(*found.error);
  ReplyJson components = ReplyJson::array();
  for (const auto& component : found.object->components())
    components.push_back(DescribeComponent(*component));
  return DriverReply::Ok({{"path", CanonicalPath(*found.object)},
                          {"name", found.object->name()},
                          {"active", found.object->activeInHierarchy()},
                          {"components", std::move(components)}});
}

// Runs the operation inside the next frame (see DriverFrameActions). Arguments the operation
// cannot use are the script's mistake: the JSON library reports them by throwing, and this is
// the one place that turns that into a reply instead of ending the game.
DriverReply Invoke(Component& component, const std::string& method, const Json& callArgs) {
  // Describes the component again instead of reusing what Call looked at: that Inspector is gone
  // by the time the frame runs. This one has to outlive the call, since it owns the method being
  // invoked.
  Inspector inspector;
  component.Describe(inspector);
  const auto it = inspector.methods().find(method);
  if (it == inspector.methods().end())
    return DriverReply::Fail(DriverErrorType::MethodNotFound,
                             std::string(component.TypeName()) + " offers no \"" + method + "\"");
  try {
    return DriverReply::Ok({{"value", it->second(callArgs)}});
  } catch (const Json::exception& e) {
    return DriverReply::Fail(DriverErrorType::InvalidArgument,
                             method + " cannot use these arguments: " + e.what());
  }
}

// Works in two steps. The request is checked at once, so a wrong path, component or method is
// answered without a frame passing; the operation itself is queued for the next frame, and the
// returned task waits for its result.
DriverOutcome Call(DriverContext& c, DriverArgs& args) {
  const auto path = args.Path();
  const std::string component = args.Text("component");
  const std::string method = args.Text("method");
  // Optional, so leaving it out gives a null pointer and no error.
  const Json* given = args.Value("args", true);
  if (args.error()) return args.Failure();
  // Passed on as given: a list of plain values, or named values for operations that take
  // them by name (none given: no named values).
  const Json callArgs = given ? *given : Json::object();
  if (!callArgs.is_array() && !callArgs.is_object())
    return DriverReply::Fail(DriverErrorType::InvalidArgument,
                             "\"args\" must be a list or an object of named values");
  const DriverLookup found = LookUp(c.world, *path, component);
  if (found.error) return DriverReply::Fail(*found.error);
  Inspector offered;
  found.component->Describe(offered);
  if (!offered.methods().contains(method))
    return DriverReply::Fail(DriverErrorType::MethodNotFound,
                             component + " offers no \"" + method + "\"");
  // Shared by the queued action, which fills it, and the task, which reads it. Neither can hold a
  // reference to a local here, because both run after this function has returned.
  auto result = std::make_shared<std::optional<DriverReply>>();
  // A weak pointer, so that the pending call does not keep the component alive. It can be
  // destroyed between now and the frame, and the action then replies componentNotFound.
  std::weak_ptr<Component> target = found.component->weak_from_this();
  // Captures copies, since the action runs after the locals here are gone.
  c.frameActions.RunInNextFrame([result, target, component, method, callArgs] {
    auto live = target.lock();
    *result = live && !live->IsDestroyed()
                  ? Invoke(*live, method, callArgs)
                  : DriverReply::Fail(DriverErrorType::ComponentNotFound,
                                      component + " was destroyed before the call");
  });
  // The poll before the frame finds the result still empty, which means "not done". The action
  // fills it at the start of that frame, and the poll after it returns the reply.
  return DriverTask([result](DriverContext&) { return *result; });
}

// Polls `condition` once per frame until it holds or `seconds` of real time have passed.
// `condition` returns the reply when it holds, else none with `lastSeen` describing why not.
template <class Condition>
DriverTask WaitFor(const World& world, double seconds, Condition condition) {
  // Fixed when the command is served: at an unscaled time of 12 with 10 seconds to wait, the
  // deadline is 22. Unscaled time keeps a change of the game's time scale from stretching the
  // wait.
  const double deadline = world.time().unscaledTime + seconds;
  return [deadline, seconds, condition](DriverContext& c) mutable -> std::optional<DriverReply> {
    // Starts empty at each poll, so a timeout message describes the last look, not an earlier one.
    std::string lastSeen;
    // The condition is tried before the deadline. A timeout of 0 therefore still gets one look,
    // and a condition that comes true in the very frame that reaches the deadline counts as met.
    if (auto reply = condition(c, lastSeen)) return reply;
    if (c.world.time().unscaledTime < deadline) return std::nullopt;
    return DriverReply::Fail(DriverErrorType::Timeout,
                             "not so after " + Json(seconds).dump() + " s: " + lastSeen);
  };
}

// A missing object, component or field is no error here. It is noted as the last thing seen and
// looked up again after the next frame, so a script can wait for something that does not exist
// yet.
DriverOutcome Wait(DriverContext& c, DriverArgs& args) {
  const auto path = args.Path();
  const std::string component = args.Text("component");
  const std::string field = args.Text("field");
  // Required, though its value may be a JSON null. It points into the request's arguments, so the
  // task below captures a copy of the value, not the pointer.
  const Json* equals = args.Value("equals");
  const double seconds = args.Number("timeout", 0, kMaxWaitSeconds, kDefaultWaitSeconds);
  if (args.error()) return args.Failure();
  return WaitFor(c.world, seconds,
                 [component, field, path = *path, expected = *equals](
                     DriverContext& c, std::string& lastSeen) -> std::optional<DriverReply> {
                   // Looks the whole chain up again at each poll, because an object found earlier
                   // may have been destroyed or replaced since.
                   DriverLookup found = LookUp(c.world, path, component, field);
                   if (found.error) {
                     lastSeen = found.error->message;
                   } else if (Matches(found.value, expected)) {
                     // The reply is the clock at the moment of the match plus the value actually
                     // found, which may differ from the expected one within the tolerance of
                     // Matches.
                     ReplyJson reply = DriverClock(c.world);
                     reply["value"] = std::move(found.value);
                     return DriverReply::Ok(std::move(reply));
                   } else {
                     // Bytes that are not valid UTF-8 are replaced in the message; the library's
                     // default is to throw on them.
                     lastSeen = field + " is " +
                                found.value.dump(-1, ' ', false, Json::error_handler_t::replace);
                   }
                   return std::nullopt;
                 });
}

// A missing object counts as inactive: waiting for a closed panel to go also ends when it is
// destroyed.
DriverOutcome WaitActive(DriverContext& c, DriverArgs& args) {
  const auto path = args.Path();
  const bool active = args.Bool("active", true);
  const double seconds = args.Number("timeout", 0, kMaxWaitSeconds, kDefaultWaitSeconds);
  if (args.error()) return args.Failure();
  return WaitFor(c.world, seconds,
                 [active, path = *path](DriverContext& c,
                                        std::string& lastSeen) -> std::optional<DriverReply> {
                   const Object* object = path.Resolve(c.world);
                   // False both for an object that is missing and for one that is inactive itself
                   // or through a parent.
                   const bool now = object && object->activeInHierarchy();
                   if (now == active) return DriverReply::Ok(DriverClock(c.world));
                   // The text tells the two false cases apart. "not there" can only appear while
                   // waiting for true, since a missing object already satisfies a wait for false.
                   lastSeen = "'" + path.text() + "' is " +
                              (object ? (now ? "active" : "inactive") : "not there");
                   return std::nullopt;
                 });
}

}  // namespace

std::vector<DriverCommand> DriverObjectCommands() {
  // Each row gives the command's name, the arguments it takes and its handler. An argument that a
  // handler starts to read must be added to its row as well.
  return {
      {"find", {"path"}, Find},
      {"children", {"path"}, Children},
      {"get", {"path", "component", "field"}, Get},
      {"inspect", {"path"}, Inspect},
      {"call", {"path", "component", "method", "args"}, Call},
      {"wait", {"path", "component", "field", "equals", "timeout"}, Wait},
      {"waitActive", {"path", "active", "timeout"}, WaitActive},
  };
}

}  // namespace rg
