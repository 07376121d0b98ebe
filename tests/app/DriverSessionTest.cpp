#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/DriverTestHost.h"
#include "services/Analytics.h"
#include "services/GameServices.h"

namespace rg::test {
namespace {

TEST(DriverSession, BadLinesAreAnsweredAndTheDriverKeepsGoing) {
  DriverTestHost run;
  // Text that is not UTF-8 comes back replaced, never as a broken reply line.
  run.host.progress().SetString("Broken", "\xff\xfe");
  // In order: a line ten bytes over the limit, brackets nested a hundred deep, an object as id, a
  // carriage return at the end, a request without cmd, and a good request that shows the driver
  // survived the rest.
  const std::vector<std::string> lines = {
      std::string(kMaxDriverLineBytes + 10, 'x'),
      std::string(100, '[') + std::string(100, ']'),
      R"({"id":{"run":[1,2]},"cmd":"state"})",
      "{\"id\":2.5,\"cmd\":\"prefs.get\",\"key\":\"Broken\"}\r",
      R"({"id":"no cmd"})",
      R"({"id":"last","cmd":"step","frames":2})",
  };
  const std::vector<Json> replies = run.Run(lines);
  ASSERT_EQ(replies.size(), lines.size());
  for (const Json& reply : replies) ASSERT_FALSE(reply.is_discarded());
  // A line refused before its id is known is answered with a null id, while the request without
  // cmd below still gets its own id back.
  EXPECT_EQ(replies[0]["id"], Json());
  EXPECT_EQ(replies[0]["error"]["type"], "invalidArgument");
  EXPECT_EQ(replies[1]["id"], Json());
  EXPECT_EQ(replies[1]["error"]["type"], "invalidArgument");
  EXPECT_EQ(replies[2]["id"], Json::parse(R"({"run":[1,2]})"));
  EXPECT_EQ(replies[2]["ok"], true);
  EXPECT_EQ(replies[3]["id"], 2.5);
  // Each of the two invalid bytes becomes one U+FFFD, which takes three bytes in UTF-8.
  EXPECT_EQ(replies[3]["string"], "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(replies[4]["id"], "no cmd");
  EXPECT_EQ(replies[4]["error"]["type"], "invalidArgument");
  // Two frames on a fresh host give 2, so the lines before this one ran none.
  EXPECT_EQ(replies[5]["frame"], 2);
}

TEST(DriverSession, AnIdComesBackAsSentAndHugeNumbersAreReadAndRangeChecked) {
  DriverTestHost run;
  const std::string huge(400, '9');
  struct Case {
    std::string line;
    std::string idText;     // as it must begin the reply
    std::string errorType;  // empty: ok
  };
  const Case cases[] = {
      {R"({"id":99999999999999999999,"cmd":"state"})", "99999999999999999999", ""},
      {R"({"id":-)" + huge + R"(,"cmd":"state"})", "-" + huge, ""},
      {R"({"id":[1.10, "é", {"id": 2}],"cmd":"state"})", R"([1.10, "é", {"id": 2}])", ""},
      {R"({"cmd":"state","id" : 1e2 })", "1e2", ""},
      {R"({"id":"first","id":2,"cmd":"state"})", "2", ""},
      {R"({"cmd":"state","x":{"id":5}})", "null", "invalidArgument"},
      {R"({"id":7,"cmd":"step","frames":)" + huge + "}", "7", "invalidArgument"},
      {R"({"id":8,"cmd":"step","frames":-)" + huge + ".5e3}", "8", "invalidArgument"},
      {R"({"id":9,"cmd":"prefs.set","key":"Level","int":99999999999999999999})", "9",
       "invalidArgument"},
      {R"({"id":10,"cmd":"prefs.set","key":"Level","float":1e400})", "10", "invalidArgument"},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) lines.push_back(c.line);
  const std::vector<std::string> replies = run.RunRaw(lines);
  ASSERT_EQ(replies.size(), lines.size());
  for (std::size_t i = 0; i < replies.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.line.substr(0, 80));
    EXPECT_TRUE(replies[i].starts_with(R"({"id":)" + c.idText + ",")) << replies[i].substr(0, 80);
    const Json reply = Json::parse(replies[i], nullptr, false);
    if (reply.is_discarded()) continue;  // an id beyond a double reads back only as text
    EXPECT_EQ(reply["ok"], c.errorType.empty()) << replies[i];
    if (!c.errorType.empty()) {
      EXPECT_EQ(reply["error"]["type"], c.errorType);
    }
  }
  EXPECT_NE(replies[6].find("must be a whole number from 0 to 36000"), std::string::npos);
  EXPECT_EQ(run.host.progress().HasKey("Level"), false);
}

TEST(DriverSession, EventsArePagedAndSayWhatTheRunNoLongerKeeps) {
  DriverTestHost run;
  Analytics& analytics = run.host.services().analytics();
  const int recorded = static_cast<int>(Analytics::kRecordSize) + 5;
  for (int level = 0; level < recorded; ++level) analytics.LevelStarted(level);
  const std::vector<Json> replies = run.Run({
      R"({"cmd":"events"})",
      R"({"cmd":"events","from":1003})",
      R"({"cmd":"events","from":2000})",
      R"({"cmd":"events","from":-1})",
  });
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(replies[0]["first"], 5);
  EXPECT_EQ(replies[0]["total"], recorded);
  EXPECT_EQ(replies[0]["kept"], Analytics::kRecordSize);
  EXPECT_EQ(replies[0]["events"].size(), Analytics::kRecordSize);
  EXPECT_EQ(replies[0]["events"][0]["level"], 5);
  EXPECT_EQ(replies[1]["first"], 1003);
  ASSERT_EQ(replies[1]["events"].size(), 2u);
  EXPECT_EQ(replies[1]["events"][1]["level"], recorded - 1);
  EXPECT_EQ(replies[2]["first"], recorded);
  EXPECT_TRUE(replies[2]["events"].empty());
  EXPECT_EQ(replies[3]["error"]["type"], "invalidArgument");
}

// Throws on a reply that is not JSON, whereas Run keeps such a reply as a discarded value.
std::vector<Json> Replies(const std::ostringstream& out) {
  std::vector<Json> replies;
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) replies.push_back(Json::parse(line));
  return replies;
}

// With a window, requests are served between the frames the window loop runs; one that needs
// frames answers once they have passed, and holds back the requests after it.
TEST(DriverSession, ServesBetweenFramesOfAnOutsideLoop) {
  DriverTestHost run;
  std::ostringstream out;
  DriverSession session(run.host, out);
  session.Submit(R"({"id":1,"cmd":"step","frames":3})");
  session.Submit(R"({"id":2,"cmd":"state"})");
  session.EndInput();
  const long start = run.host.world().time().frameCount;
  // Three frames see six calls to ServePending. If calls were counted instead of frames, the step
  // could be answered as early as the second round.
  for (int frame = 0; frame < 3; ++frame) {
    session.ServePending();
    session.ServePending();  // twice between two frames counts once
    EXPECT_TRUE(out.str().empty());
    run.host.StepFrame();
  }
  // The third frame has passed by now, so this call answers the step and then the state request
  // held behind it, both at start + 3.
  session.ServePending();
  ASSERT_TRUE(session.finished());
  const std::vector<Json> replies = Replies(out);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0]["id"], 1);
  EXPECT_EQ(replies[0]["frame"], start + 3);
  EXPECT_EQ(replies[1]["id"], 2);
  EXPECT_EQ(replies[1]["frame"], start + 3);
}

TEST(DriverSession, ReadsLinesOnAThreadOfItsOwn) {
  DriverTestHost run;
  // The second request has no newline after it and must still be answered.
  std::istringstream in(R"({"id":1,"cmd":"state"})"
                        "\n"
                        R"({"id":2,"cmd":"prefs.get","key":"Level"})");
  std::ostringstream out;
  DriverSession session(run.host, out);
  session.StartReading(in);
  // The reader works at its own pace, so the test polls; the deadline makes a session that does
  // not finish fail on the checks below.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!session.finished() && std::chrono::steady_clock::now() < giveUp) {
    session.ServePending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::vector<Json> replies = Replies(out);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0]["id"], 1);
  EXPECT_EQ(replies[1]["id"], 2);
}

}  // namespace
}  // namespace rg::test
