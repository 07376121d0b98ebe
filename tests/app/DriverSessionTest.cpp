/*
 * Feeds JSON request lines to the driver and compares the reply lines with them by position, so
 * both order and count matter. The first test runs a whole script to its end. The second acts as
 * the frame loop itself, and the third has the input read on another thread; both of these own the
 * session and must keep calling ServePending to get their replies.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/DriverTestHost.h"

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
