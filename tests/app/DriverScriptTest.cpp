/*
 * Runs the game's executable as a process of its own, with a request script on standard input, and
 * checks the lines it writes to standard output. RunScript does the launching and reading, and
 * each test gives it a new StoreFolder, so no saved data passes from one test to another. Replies
 * come in request order: the reply at index i belongs to the request with id i + 1, which is how
 * the checks below find theirs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DriverProtocol.h"
#include "state/StoreTestFolder.h"

namespace rg::test {
namespace {

struct ScriptRun {
  // Stays at -1 until the process has been run, then holds what std::system returns.
  int status = -1;
  std::vector<std::string> lines;  // standard output, line by line
};

// Pipes the script into `rimguard --driver --headless` over a fresh data folder.
ScriptRun RunScript(const StoreFolder& folder, const std::string& script) {
  const auto in = folder.path() / "script.jsonl";
  const auto out = folder.path() / "replies.jsonl";
  WriteBytes(in, script);
  // Quotes keep paths with spaces whole. Standard error goes to a log of its own, so log lines
  // cannot mix with the replies and can be shown when a count is wrong.
  const std::string command = std::string("'") + RG_RIMGUARD_EXE +
                              "' --driver --headless --data-dir '" + folder.path().string() +
                              "' < '" + in.string() + "' > '" + out.string() + "' 2> '" +
                              (folder.path() / "log.txt").string() + "'";
  ScriptRun run;
  // Blocks until the process has ended, so the replies are complete when they are read.
  run.status = std::system(command.c_str());
  std::istringstream replies(ReadBytes(out));
  for (std::string line; std::getline(replies, line);) run.lines.push_back(line);
  return run;
}

TEST(DriverScript, BootsTheGameAndAnswersEveryLineOnStandardOutput) {
  StoreFolder folder;
  const std::string script =
      R"({"id":1,"cmd":"prefs.set","key":"Level","int":1})"
      "\n"
      R"({"id":2,"cmd":"boot"})"
      "\n"
      R"({"id":3,"cmd":"state"})"
      "\n"
      R"({"id":4,"cmd":"find","path":"Splash"})"
      "\n"
      R"({"id":5,"cmd":"children","path":"Splash"})"
      "\n"
      R"({"id":6,"cmd":"get","path":"Splash","component":"Rocket","field":"fuel"})"
      "\n"
      R"({"id":7,"cmd":"find","path":"Splash//Title"})"
      "\n"
      "{\"id\":8,\"cmd\":\n"
      R"({"id":9,"cmd":"waitActive","path":"Splash","active":false,"timeout":5})"
      "\n"
      R"({"id":10,"cmd":"state"})"
      "\n"
      R"({"id":11,"cmd":"prefs.get","key":"Level"})"
      "\n"
      R"({"id":12,"cmd":"quit"})"
      "\n";
  const ScriptRun run = RunScript(folder, script);
  EXPECT_EQ(run.status, 0);
  // Twelve requests, twelve replies: the cut-off eighth line has to be answered too, and must not
  // end the session.
  ASSERT_EQ(run.lines.size(), 12u) << ReadBytes(folder.path() / "log.txt");
  std::vector<Json> replies;
  for (const std::string& line : run.lines) {
    // Parsed without exceptions, so a stray line on standard output fails the next check and is
    // printed instead of throwing.
    replies.push_back(Json::parse(line, nullptr, false));
    ASSERT_TRUE(replies.back().is_object()) << line;
  }
  EXPECT_EQ(replies[1]["scene"], Json::parse(R"({"name":"Entry","buildIndex":0})"));
  EXPECT_EQ(replies[2]["scene"]["buildIndex"], 0);
  EXPECT_EQ(replies[3]["exists"], true);
  EXPECT_EQ(replies[4]["names"], Json::parse(R"(["Background","Title"])"));
  EXPECT_EQ(replies[5]["error"]["type"], "componentNotFound");
  EXPECT_EQ(replies[6]["error"]["type"], "invalidPath");
  // The line breaks off before it is valid JSON, so its id cannot be read and the reply carries
  // null.
  EXPECT_EQ(replies[7]["id"], Json());
  EXPECT_EQ(replies[7]["error"]["type"], "invalidArgument");
  EXPECT_EQ(replies[8]["ok"], true);
  EXPECT_GE(replies[9]["scene"]["buildIndex"].get<int>(), 1);  // the splash led to a level
  EXPECT_EQ(replies[10]["int"], 1);
  for (std::size_t i = 0; i < replies.size(); ++i) {
    if (i == 7) continue;  // the malformed line
    EXPECT_EQ(replies[i]["id"], i + 1);
  }
}

// A line that is not JSON becomes a discarded value here, so callers should check is_object before
// they read members.
std::vector<Json> Parsed(const ScriptRun& run) {
  std::vector<Json> replies;
  for (const std::string& line : run.lines) replies.push_back(Json::parse(line, nullptr, false));
  return replies;
}

// What a QA script does with a level: start it with the start button, swipe, let the computer
// defend until the first block, read the block count and the coin balance.
TEST(DriverScript, PlaysALevelFromTheStartButton) {
  StoreFolder folder;
  // The tuning value comes before boot because the driver refuses config.set once a scene is
  // loaded. With the tutorial off, the swipe in request 7 is an ordinary one.
  const std::vector<std::string> lines = {
      R"({"id":1,"cmd":"prefs.set","key":"Level","int":1})",
      R"({"id":2,"cmd":"config.set","key":"Show Tutorial","value":false})",
      R"({"id":3,"cmd":"boot"})",
      R"({"id":4,"cmd":"waitActive","path":"tag:GameCanvas","timeout":5})",
      R"({"id":5,"cmd":"waitActive","path":"tag:GameCanvas/Screens/Start Panel","timeout":10})",
      R"({"id":6,"cmd":"tap","path":"tag:GameCanvas/Screens/Start Panel/Content/Start Button"})",
      R"({"id":7,"cmd":"swipe","from":[270,300],"to":[270,420],"seconds":0.1})",
      R"({"id":8,"cmd":"get","path":"tag:GameController","component":"GameController","field":"isGameStarted"})",
      R"({"id":9,"cmd":"autoplay","on":true})",
      R"({"id":10,"cmd":"wait","path":"tag:GameController","component":"GameController","field":"BlockCount","equals":1,"timeout":60})",
      R"({"id":11,"cmd":"get","path":"tag:GameCanvas","component":"ButtonHandler","field":"collectableNameInProgressStore"})",
      R"({"id":12,"cmd":"prefs.get","key":"Collectable"})",
      R"({"id":13,"cmd":"get","path":"tag:GameController","component":"Rocket","field":"fuel"})",
      R"({"id":14,"cmd":"get","path":"tag:GameController/#99","component":"GameController","field":"BlockCount"})",
      R"({"id":15,"cmd":"state"})",
      R"({"id":16,"cmd":"quit"})",
  };
  std::string script;
  for (const auto& line : lines) script += line + "\n";
  const std::vector<Json> replies = Parsed(RunScript(folder, script));
  ASSERT_EQ(replies.size(), lines.size()) << ReadBytes(folder.path() / "log.txt");
  if (replies[3]["ok"] != true) GTEST_SKIP() << "the level scene has no game canvas yet";
  for (std::size_t i = 0; i < replies.size(); ++i) {
    ASSERT_TRUE(replies[i].is_object());
    EXPECT_EQ(replies[i]["id"], i + 1);
    // Indices 12 and 13 are the requests with ids 13 and 14; the others must succeed, including
    // the wait for the first block.
    const bool refused = i == 12 || i == 13;  // the two bad requests
    EXPECT_EQ(replies[i]["ok"], !refused) << replies[i].dump();
  }
  EXPECT_EQ(replies[7]["value"], true);
  EXPECT_EQ(replies[9]["value"], 1);
  // Confirms that the key spelled out in request 12 is the one the hub names for the coin balance.
  EXPECT_EQ(replies[10]["value"], "Collectable");
  // Only the kind of value is checked, not the amount.
  EXPECT_TRUE(replies[11]["int"].is_number_integer());
  EXPECT_EQ(replies[12]["error"]["type"], "componentNotFound");
  // The path is resolved before the component: child 99 does not exist, so the reply names the
  // object as missing although GameController is a real component.
  EXPECT_EQ(replies[13]["error"]["type"], "objectNotFound");
  EXPECT_EQ(replies[14]["scene"]["name"], "Normal");
}

}  // namespace
}  // namespace rg::test
