#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/DriverCommands.h"

namespace rg {

class GameHost;
struct DriverInbox;

// One automation run: request lines in, exactly one reply line out for each, in order.
// Requests are served on the main thread between frames. One that needs frames to pass
// (step, swipe, wait, ...) holds back the requests after it until it has replied.
//
// Headless, RunDriver feeds the lines and runs the frames. With a window, StartReading reads
// standard input on a thread of its own and the window loop calls ServePending between frames.
class DriverSession {
 public:
  DriverSession(GameHost& host, std::ostream& out);
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  // Reads request lines from `in` on a reader thread until it ends.
  void StartReading(std::istream& in);
  // Queues a line read elsewhere (headless, tests); none: the line was too long.
  void Submit(std::optional<std::string> line);
  // No more lines will come.
  void EndInput();

  // Main thread, between frames: continues the request that waits for frames, then serves
  // queued requests until one has to wait for frames or none is left.
  void ServePending();
  // A request waits for frames to pass: run one and call ServePending again.
  bool waitingForFrames() const { return static_cast<bool>(task_); }
  // quit was asked, or the input ended and every request has been answered.
  bool finished() const;

  DriverContext& context() { return context_; }

 private:
  void Serve(const std::optional<std::string>& line);
  void Poll();
  void Answer(const DriverId& id, const DriverReply& reply);

  DriverContext context_;
  std::ostream& out_;
  std::shared_ptr<DriverInbox> inbox_;
  std::thread reader_;
  DriverTask task_;
  DriverId taskId_ = kNoDriverId;
  long taskPolledAt_ = -1;  // the frame count when the task was last polled
};

// The headless driver: reads `in` line by line, answers each request on `out` before reading
// the next, and runs frames only when a request asks for them. Returns the exit status.
int RunDriver(GameHost& host, std::istream& in, std::ostream& out);

}  // namespace rg
