// Any text as a driver request line: parsing, the reply it gets, reading every argument the
// commands take and resolving any path it holds must neither crash nor break the wire format.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/DriverArgs.h"
#include "app/DriverProtocol.h"
#include "app/ObjectPath.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A reply is one line of JSON with the request's id.
void CheckReply(const rg::DriverId& id, const rg::DriverReply& reply) {
  const std::string line = rg::FormatDriverReply(id, reply);
  Check(line.find('\n') == std::string::npos);
  const rg::Json parsed = rg::Json::parse(line, nullptr, false);
  Check(parsed.is_object() && parsed.contains("ok") && parsed.contains("id"));
  // The id comes back as it was written.
  Check(line.compare(0, 6 + id.size(), R"({"id":)" + id) == 0);
}

// Roots A (children B, B, #1), A, tag:x; B tagged "T".
rg::World& TestWorld() {
  static rg::World world;
  static const bool built = [] {
    rg::Object& a = world.CreateObject("A");
    world.CreateObject("B", &a).SetTag("T");
    world.CreateObject("B", &a);
    world.CreateObject("#1", &a);
    world.CreateObject("A");
    world.CreateObject("tag:x");
    return true;
  }();
  (void)built;
  return world;
}

void ReadEveryArgument(const rg::Json& arguments) {
  rg::DriverArgs args(arguments);
  args.AllowOnly({"key", "int", "float", "frames", "seconds", "from", "to", "value", "on"});
  args.Text("key");
  args.Int("int", -5, 5, 0);
  args.Number("float", -1e6, 1e6, 0.0);
  args.Int("frames", 0, 36'000, 1);
  args.Number("seconds", 0, 600, 1.0);
  args.Point("from");
  args.Point("to");
  args.Flags("value", 1024);
  args.Bool("on", true);
  if (args.error()) CheckReply(rg::kNoDriverId, args.Failure());

  rg::DriverArgs pathArgs(arguments);
  const auto path = pathArgs.Path();
  if (!path) return;
  // A path that names an object names it again as its canonical path.
  if (const rg::Object* object = path->Resolve(TestWorld())) {
    std::string error;
    const auto canonical = rg::ObjectPath::Parse(rg::CanonicalPath(*object), &error);
    Check(canonical && canonical->Resolve(TestWorld()) == object);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    rg::Log::SetSink([](rg::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;

  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const rg::ParsedDriverLine parsed = rg::ParseDriverLine(line);
  if (!parsed.request) {
    Check(parsed.error.type == rg::DriverErrorType::InvalidArgument);
    CheckReply(parsed.id, rg::DriverReply::Fail(parsed.error));
    return 0;
  }
  Check(parsed.request->arguments.is_object());
  Check(!parsed.request->arguments.contains("id") && !parsed.request->arguments.contains("cmd"));
  CheckReply(parsed.request->id, rg::DriverReply::Ok(parsed.request->arguments));
  ReadEveryArgument(parsed.request->arguments);
  return 0;
}
