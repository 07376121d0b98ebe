/*
 * Plays one table of JSON requests through a single driver run and checks the replies against it.
 * The test numbers the requests that are JSON objects, sends the whole script in one go, then
 * pairs replies with rows by position and compares each through Contains. Every row shares the
 * same host, so values, scenes and pointer state carry over and the order of rows is part of the
 * test. After the replies, the host itself is examined for effects that should have outlasted the
 * script.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/DriverTestHost.h"
#include "autoplay/AutoplayController.h"
#include "state/RemoteVariables.h"

namespace rg::test {
namespace {

// Every member of `expected` is in `actual` with the same value (numbers to float precision).
bool Contains(const Json& actual, const Json& expected) {
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    // Members of the reply that the row leaves out are ignored, at any depth, and an empty
    // expected object accepts any object. The presence test comes first because indexing a const
    // Json with a missing key is undefined.
    for (const auto& [key, value] : expected.items())
      if (!actual.contains(key) || !Contains(actual[key], value)) return false;
    return true;
  }
  if (expected.is_array()) {
    // Arrays, unlike objects, must agree in length and order: the names A, B, A do not match a
    // reply of A, B.
    if (!actual.is_array() || actual.size() != expected.size()) return false;
    // Elements are compared by the same loose rule, so an expected component may name just its
    // type and enabled flag, yet the reply must still list exactly one component.
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!Contains(actual[i], expected[i])) return false;
    return true;
  }
  // An integer and a float of equal value match, so 270 accepts 270.0. The tolerance is absolute:
  // 1.50005 passes for 1.5, while 1.5002 does not.
  if (expected.is_number() && actual.is_number())
    return std::fabs(actual.get<double>() - expected.get<double>()) < 1e-4;
  // Strings, booleans and null must be equal, and mixed types fail here, such as the number 4
  // against the text "4".
  return actual == expected;
}

struct Case {
  std::string request;  // a JSON object gets "id": its row number; anything else is sent as is
  std::string expect;   // "ok" or the error type
  // Checked only in "ok" rows. A braced list becomes an object when every element is a pair led by
  // a string, otherwise an array: {{"int", 4}, {"exists", true}} is an object, {true, false, true}
  // an array.
  Json results = Json::object();
};

// One script through the headless driver, against the probe scene. Rows run in order, so
// later rows see what earlier ones did.
const std::vector<Case>& Script() {
  // Rows lean on earlier ones, so inserting or moving one can change what later rows should
  // expect. The probe's count shows it: it starts at 0, Add with 5 gives 5, AddNamed with 2 gives
  // 7, and after the tap on the play button it reads 17, which the wait rows then rely on. The
  // refused Add calls in between must leave it alone. Likewise the pointer pressed by "down" makes
  // tap and swipe unavailable until the "up" row.
  static const std::vector<Case> cases = {
      // Before boot: the save store, tuning values, services.
      {R"({"cmd":"state"})", "ok", {{"scene", {{"buildIndex", -1}}}, {"frame", 0}}},
      {R"({"cmd":"prefs.set","key":"Level","int":4})", "ok"},
      {R"({"cmd":"prefs.get","key":"Level"})", "ok", {{"int", 4}, {"exists", true}}},
      {R"({"cmd":"prefs.set","key":"Name","string":"Ada"})", "ok"},
      {R"({"cmd":"prefs.get","key":"Name"})", "ok", {{"string", "Ada"}}},
      {R"({"cmd":"prefs.set","key":"Speed","float":1.5})", "ok"},
      {R"({"cmd":"prefs.get","key":"Speed"})", "ok", {{"float", 1.5}}},
      {R"({"cmd":"prefs.set","key":"X","int":1,"string":"y"})", "invalidArgument"},
      {R"({"cmd":"prefs.set","key":"X","int":1.5})", "invalidArgument"},
      {R"({"cmd":"prefs.set","key":"X","int":3000000000})", "invalidArgument"},
      {R"({"cmd":"prefs.set","key":"","int":1})", "invalidArgument"},
      {R"({"cmd":"prefs.setFlags","key":"F","value":[true,false,true]})", "ok"},
      {R"({"cmd":"prefs.flags","key":"F"})", "ok", {{"value", {true, false, true}}}},
      {R"({"cmd":"prefs.setFlags","key":"F","value":[1]})", "invalidArgument"},
      {R"({"cmd":"prefs.numbers","key":"None"})", "ok", {{"value", Json::array()}}},
      {R"({"cmd":"prefs.delete","key":"Name"})", "ok", {{"existed", true}}},
      {R"({"cmd":"prefs.get","key":"Name"})", "ok", {{"exists", false}, {"string", ""}}},
      {R"({"cmd":"config.set","key":"Level Earning","value":77})", "ok"},
      {R"({"cmd":"config.set","key":"Level Earning","value":[1]})", "invalidArgument"},
      {R"({"cmd":"autoplay","on":true})", "ok", {{"on", true}, {"path", nullptr}}},
      {R"({"cmd":"ads.next","result":"Failed"})", "ok"},
      {R"({"cmd":"ads.next","result":"Maybe"})", "invalidArgument"},
      {R"({"cmd":"load","scene":99})", "invalidArgument"},
      {R"({"cmd":"load","scene":50})", "ok", {{"scene", {{"name", "Probe"}, {"buildIndex", 50}}}}},
      {R"({"cmd":"config.set","key":"Level Earning","value":5})", "notAvailable"},

      // Paths.
      {R"({"cmd":"find","path":"Probe"})",
       "ok",
       {{"exists", true}, {"path", "Probe"}, {"layer", 0}, {"layerName", "Default"}}},
      {R"({"cmd":"find","path":"Nobody"})", "ok", {{"exists", false}}},
      {R"({"cmd":"find","path":"Canvas//Cover"})", "invalidPath"},
      {R"({"cmd":"find","path":"Canvas/#x"})", "invalidPath"},
      {R"({"cmd":"find","path":"tag:"})", "invalidPath"},
      {R"({"cmd":"find","path":5})", "invalidPath"},
      {R"({"cmd":"find","path":"tag:GameController"})", "ok", {{"name", "Game Controller"}}},
      {R"({"cmd":"find","path":"name:Inner Button"})", "ok", {{"active", false}}},
      {R"({"cmd":"find","path":"component:DriverProbe"})", "ok", {{"name", "Probe"}}},
      {R"({"cmd":"find","path":"Holder/#2"})", "ok", {{"name", "A"}, {"path", "Holder/#2"}}},
      {R"({"cmd":"find","path":"name:Hidden Panel/#0"})", "ok", {{"name", "Inner Button"}}},
      {R"({"cmd":"children","path":"Holder"})", "ok", {{"names", {"A", "B", "A"}}}},
      {R"({"cmd":"children","path":"Nobody"})", "objectNotFound"},

      // Fields and operations.
      {R"({"cmd":"get","path":"Probe","component":"DriverProbe","field":"count"})",
       "ok",
       {{"value", 0}}},
      {R"({"cmd":"get","path":"Nobody","component":"DriverProbe","field":"count"})",
       "objectNotFound"},
      {R"({"cmd":"get","path":"Probe","component":"RigidBody","field":"count"})",
       "componentNotFound"},
      {R"({"cmd":"get","path":"Probe","component":"DriverProbe","field":"nope"})", "fieldNotFound"},
      {R"({"cmd":"get","path":"Probe","component":"DriverProbe","field":"button"})",
       "ok",
       {{"value", {{"ref", "Canvas/Play Button"}}}}},
      {R"({"cmd":"get","path":{"ref":"Canvas/Play Button"},"component":"Button","field":"interactable"})",
       "ok",
       {{"value", true}}},
      {R"({"cmd":"inspect","path":"Probe"})", "ok", {{"name", "Probe"}}},
      {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Add","args":[5]})",
       "ok",
       {{"value", 5}}},
      {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"AddNamed","args":{"by":2}})",
       "ok",
       {{"value", 7}}},
      {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Add"})",
       "invalidArgument"},
      {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Add","args":["x"]})",
       "invalidArgument"},
      {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Fly"})",
       "methodNotFound"},
      {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Add","args":3})",
       "invalidArgument"},

      // Time.
      {R"({"cmd":"step","frames":3})", "ok"},
      {R"({"cmd":"step","frames":-1})", "invalidArgument"},
      {R"({"cmd":"step","frames":1000000000})", "invalidArgument"},
      {R"({"cmd":"step","frame":3})", "invalidArgument"},
      {R"({"cmd":"advance","seconds":0.5})", "ok"},
      {R"({"cmd":"advance","seconds":-1})", "invalidArgument"},
      {R"({"cmd":"advance","seconds":1e9})", "invalidArgument"},

      // The pointer.
      {R"({"cmd":"tap","path":"Canvas/Play Button"})", "ok", {{"position", {270, 480}}}},
      {R"({"cmd":"get","path":"Probe","component":"DriverProbe","field":"count"})",
       "ok",
       {{"value", 17}}},
      {R"({"cmd":"tap","path":"Canvas/Locked Button"})", "notAvailable"},
      {R"({"cmd":"tap","path":"name:Inner Button"})", "notAvailable"},
      {R"({"cmd":"tap","path":"Canvas/Covered Button"})", "notAvailable"},
      {R"({"cmd":"tap","path":"Probe"})", "componentNotFound"},
      {R"({"cmd":"tap","path":"Nobody"})", "objectNotFound"},
      {R"({"cmd":"swipe","from":[100,200],"to":[300,400],"seconds":0.5})", "ok"},
      {R"({"cmd":"get","path":"Probe","component":"DriverProbe","field":"pressedAt"})",
       "ok",
       {{"value", {100, 200}}}},
      {R"({"cmd":"get","path":"Probe","component":"DriverProbe","field":"releasedAt"})",
       "ok",
       {{"value", {300, 400}}}},
      {R"({"cmd":"swipe","from":[1],"to":[300,400]})", "invalidArgument"},
      {R"({"cmd":"pointer","action":"fly","x":1,"y":2})", "invalidArgument"},
      {R"({"cmd":"pointer","action":"down","x":10,"y":20})", "ok"},
      {R"({"cmd":"tap","path":"Canvas/Play Button"})", "notAvailable"},  // the pointer is held
      {R"({"cmd":"swipe","from":[1,2],"to":[3,4]})", "notAvailable"},
      {R"({"cmd":"pointer","action":"up","x":10,"y":20})", "ok"},
      {R"({"cmd":"step"})", "ok"},
      {R"({"cmd":"get","path":"Probe","component":"DriverProbe","field":"releasedAt"})",
       "ok",
       {{"value", {10, 20}}}},

      // Waiting.
      {R"({"cmd":"wait","path":"Probe","component":"DriverProbe","field":"count","equals":17})",
       "ok",
       {{"value", 17}}},
      {R"({"cmd":"wait","path":"Probe","component":"DriverProbe","field":"count","equals":9,"timeout":0.1})",
       "timeout"},
      {R"({"cmd":"wait","path":"Probe","component":"DriverProbe","field":"count","equals":9,"timeout":1e6})",
       "invalidArgument"},
      {R"({"cmd":"waitActive","path":"Canvas/Hidden Panel","active":false})", "ok"},
      {R"({"cmd":"waitActive","path":"Canvas/Hidden Panel","active":true,"timeout":0.1})",
       "timeout"},
      {R"({"cmd":"waitActive","path":"Nobody","active":false})", "ok"},

      // State and services.
      {R"({"cmd":"state"})",
       "ok",
       {{"scene", {{"name", "Probe"}}}, {"activePanels", {"Shown Panel"}}, {"timeScale", 1}}},
      {R"({"cmd":"autoplay","on":false})", "ok", {{"on", false}, {"path", "Game Controller"}}},
      {R"({"cmd":"inspect","path":"tag:GameController"})",
       "ok",
       {{"components", {{{"component", "AutoplayController"}, {"enabled", false}}}}}},
      {R"({"cmd":"autoplay","on":true})", "ok", {{"on", true}, {"path", "Game Controller"}}},
      {R"({"cmd":"inspect","path":"tag:GameController"})",
       "ok",
       {{"components", {{{"component", "AutoplayController"}, {"enabled", true}}}}}},
      {R"({"cmd":"events"})", "ok", {{"events", Json::array()}}},
      {R"({"cmd":"haptics"})", "ok", {{"haptics", Json::array()}}},
      {R"({"cmd":"screenshot","file":""})", "invalidArgument"},

      // Operations that tear their caller down run inside a frame.
      {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"DestroySelf"})", "ok"},
      {R"({"cmd":"find","path":"Probe"})", "ok", {{"exists", false}}},
      {R"({"cmd":"load","scene":50})", "ok"},
      {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"LoadEntry"})", "ok"},
      {R"({"cmd":"state"})", "ok", {{"scene", {{"name", "Entry"}, {"buildIndex", 0}}}}},

      // Lines that are not requests.
      {R"({"cmd":"fly"})", "invalidArgument"},
      {R"({"cmd":3})", "invalidArgument"},
      {"not json", "invalidArgument"},
      {"[1,2]", "invalidArgument"},
      {"", "invalidArgument"},
      {R"({"cmd":"quit"})", "ok"},
  };
  // The quit row has to stay last: a row placed after it would get no reply, and the count of
  // replies would no longer equal the count of rows.
  return cases;
}

TEST(DriverCommands, EveryCommandAndItsErrors) {
  // Kept for the whole test, since the checks at the end read the host's progress and world after
  // the run.
  DriverTestHost run;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < Script().size(); ++i) {
    // With exceptions turned off, text that is not JSON yields a discarded value instead of
    // throwing. That value is not an object, so "not json" and the empty line skip the numbering,
    // as does "[1,2]", which parses but has no members.
    Json request = Json::parse(Script()[i].request, nullptr, false);
    if (request.is_object()) request["id"] = i;
    // The malformed rows go out untouched, as their exact text is what the driver has to refuse.
    lines.push_back(request.is_object() ? request.dump() : Script()[i].request);
  }
  lines.push_back(R"({"id":"after","cmd":"state"})");  // never read: quit came first

  const std::vector<Json> replies = run.Run(lines);
  // One line more than the script was sent, so equal counts show that nothing after quit was
  // answered and that even the empty line got a reply. It must stop the test on failure, because
  // the loop below indexes the replies by row.
  ASSERT_EQ(replies.size(), Script().size());
  for (std::size_t i = 0; i < Script().size(); ++i) {
    const Case& row = Script()[i];
    const Json& reply = replies[i];
    // Adds the request and its reply to any failure in this pass of the loop, which otherwise
    // would not tell the row.
    SCOPED_TRACE(row.request + " -> " + reply.dump());
    // Repeats the decision made when sending: {"cmd":3} is refused but is still an object, so it
    // carried an id.
    const bool sentWithId = Json::parse(row.request, nullptr, false).is_object();
    // The reply must echo the row number, which also proves the replies came in order. A default
    // Json is null, the id expected for lines that could not carry one.
    EXPECT_EQ(reply["id"], sentWithId ? Json(i) : Json());
    if (row.expect == "ok") {
      EXPECT_EQ(reply["ok"], true);
      // A row without results passes here with any reply object, so it checks just that the
      // command succeeded.
      EXPECT_TRUE(Contains(reply, row.results));
    } else {
      EXPECT_EQ(reply["ok"], false);
      EXPECT_EQ(reply["error"]["type"], row.expect);
      // The type is compared exactly, the message only for being text, so its wording can change
      // without touching the table.
      EXPECT_TRUE(reply["error"]["message"].is_string());
    }
  }
  // The value set before the start is what the run reads.
  EXPECT_EQ(RemoteVariables::values().levelEarning, 77);
  // Written by the first prefs.set row, before any scene was loaded, and still there after the
  // later scene loads.
  EXPECT_EQ(run.host.progress().GetInt("Level"), 4);
  // Autoplay stays on for the level scenes that load later.
  ASSERT_NE(run.host.world().Get<AutoplaySwitch>(), nullptr);
  // The last autoplay row turned it on; the probe scene was loaded again and the entry scene after
  // it, with no further autoplay command.
  EXPECT_TRUE(run.host.world().Get<AutoplaySwitch>()->on);
}

}  // namespace
}  // namespace rg::test
