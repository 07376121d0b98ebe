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
  int status = -1;
  std::vector<std::string> lines;  // standard output, line by line
};

// Pipes the script into `rimguard --driver --headless` over a fresh data folder.
ScriptRun RunScript(const StoreFolder& folder, const std::string& script) {
  const auto in = folder.path() / "script.jsonl";
  const auto out = folder.path() / "replies.jsonl";
  WriteBytes(in, script);
  const std::string command = std::string("'") + RG_RIMGUARD_EXE +
                              "' --driver --headless --data-dir '" + folder.path().string() +
                              "' < '" + in.string() + "' > '" + out.string() + "' 2> '" +
                              (folder.path() / "log.txt").string() + "'";
  ScriptRun run;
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
  ASSERT_EQ(run.lines.size(), 12u) << ReadBytes(folder.path() / "log.txt");
  std::vector<Json> replies;
  for (const std::string& line : run.lines) {
    replies.push_back(Json::parse(line, nullptr, false));
    ASSERT_TRUE(replies.back().is_object()) << line;
  }
  EXPECT_EQ(replies[1]["scene"], Json::parse(R"({"name":"Entry","buildIndex":0})"));
  EXPECT_EQ(replies[2]["scene"]["buildIndex"], 0);
  EXPECT_EQ(replies[3]["exists"], true);
  EXPECT_EQ(replies[4]["names"], Json::parse(R"(["Background","Title"])"));
  EXPECT_EQ(replies[5]["error"]["type"], "componentNotFound");
  EXPECT_EQ(replies[6]["error"]["type"], "invalidPath");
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

}  // namespace
}  // namespace rg::test
