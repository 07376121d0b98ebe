// prefs.*: the saved progress, read and written as the game's own store does, before or after
// boot.
#include <chrono>
#include <cmath>
#include <limits>

#include "app/DriverCommands.h"
#include "app/GameHost.h"
#include "state/ListRecords.h"

namespace rg {
namespace {

// The range prefs.set accepts for "int": a 32-bit signed value.
constexpr int kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr int kIntMax = std::numeric_limits<std::int32_t>::max();
// Kept as a double so that the range is checked before the cast to float; casting a double beyond
// float's range is undefined.
constexpr double kFloatMax = std::numeric_limits<float>::max();
// A change the disk does not take within this time (another process holding the file) is
// reported; the store keeps retrying it in the background.
constexpr std::chrono::seconds kSaveWait{5};

// The reply to a change: ok once it is on disk.
DriverOutcome Saved(DriverContext& c, ReplyJson results = ReplyJson::object()) {
  // Blocks until the store reports the change written or the wait runs out. On failure the change
  // stays made and `results` is dropped, so notSaved must not be read as "nothing changed".
  if (c.host.progress().WaitUntilSaved(kSaveWait)) return DriverReply::Ok(std::move(results));
  return DriverReply::Fail(DriverErrorType::NotSaved,
                           "the change is made but not on disk yet (see the log); it is "
                           "retried in the background");
}

DriverOutcome Set(DriverContext& c, DriverArgs& args) {
  const std::string key = args.Text("key");
  // Adds up three booleans, so 0 means no value was given and 2 or 3 that several were.
  const int given = args.Has("int") + args.Has("float") + args.Has("string");
  // An unusable key is the earlier problem and takes precedence: this check is then skipped, and
  // the branch below returns the key's error.
  if (!args.error() && given != 1)
    return DriverReply::Fail(DriverErrorType::InvalidArgument,
                             "give exactly one of \"int\", \"float\" or \"string\"");
  ProgressStore& progress = c.host.progress();
  if (args.Has("int")) {
    const int value = args.Int("int", kIntMin, kIntMax);
    // Each branch checks for errors before its write, so a refused request leaves the store
    // untouched.
    if (args.error()) return args.Failure();
    progress.SetInt(key, value);
  } else if (args.Has("float")) {
    const auto value = static_cast<float>(args.Number("float", -kFloatMax, kFloatMax));
    if (args.error()) return args.Failure();
    progress.SetFloat(key, value);
  } else {
    // Read with Value instead of Text, so the length limit on texts does not apply to the saved
    // string. The type has to be checked here for that reason.
    const Json* value = args.Value("string");
    if (args.error()) return args.Failure();
    if (!value->is_string())
      return DriverReply::Fail(DriverErrorType::InvalidArgument, "\"string\" must be text");
    progress.SetString(key, value->get<std::string>());
  }
  return Saved(c);
}

DriverOutcome Get(DriverContext& c, DriverArgs& args) {
  const std::string key = args.Text("key");
  if (args.error()) return args.Failure();
  const ProgressStore& progress = c.host.progress();
  // The request names no type, so the key is read in all three ways. "exists" tells whether the
  // key is there at all.
  return DriverReply::Ok({{"int", progress.GetInt(key)},
                          {"float", progress.GetFloat(key)},
                          {"string", progress.GetString(key)},
                          {"exists", progress.HasKey(key)}});
}

DriverOutcome Delete(DriverContext& c, DriverArgs& args) {
  const std::string key = args.Text("key");
  if (args.error()) return args.Failure();
  // Must be read before the deletion, after which the answer would be lost.
  const bool existed = c.host.progress().HasKey(key);
  c.host.progress().DeleteKey(key);
  return Saved(c, {{"existed", existed}});
}

DriverOutcome Flags(DriverContext& c, DriverArgs& args) {
  const std::string key = args.Text("key");
  if (args.error()) return args.Failure();
  return DriverReply::Ok({{"value", c.host.progress().GetFlagList(key)}});
}

DriverOutcome SetFlags(DriverContext& c, DriverArgs& args) {
  const std::string key = args.Text("key");
  // The list's length is capped by the limit the list records define, and a refused list is never
  // written.
  const std::vector<bool> flags = args.Flags("value", kMaxFlagListSize);
  if (args.error()) return args.Failure();
  c.host.progress().SetFlagList(key, flags);
  return Saved(c);
}

DriverOutcome Numbers(DriverContext& c, DriverArgs& args) {
  const std::string key = args.Text("key");
  if (args.error()) return args.Failure();
  return DriverReply::Ok({{"value", c.host.progress().GetNumberList(key)}});
}

}  // namespace

std::vector<DriverCommand> DriverPrefsCommands() {
  // The three value arguments of prefs.set are all listed because a row can only name what is
  // allowed; Set itself enforces that exactly one is given.
  return {
      {"prefs.set", {"key", "int", "float", "string"}, Set},
      {"prefs.get", {"key"}, Get},
      {"prefs.delete", {"key"}, Delete},
      {"prefs.flags", {"key"}, Flags},
      {"prefs.setFlags", {"key", "value"}, SetFlags},
      {"prefs.numbers", {"key"}, Numbers},
  };
}

}  // namespace rg
