#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace rg {

// Runs an attempt on a worker thread, again and again with a growing pause, until it reports
// success; then sleeps until it is started again. Used for work that must not be given up
// (a save the disk refused for a moment) and must not make the main thread wait.
class RetryWorker {
 public:
  // `attempt` returns whether it succeeded (or has nothing left to do).
  RetryWorker(std::function<bool()> attempt, std::chrono::milliseconds firstPause,
              std::chrono::milliseconds longestPause);
  // Stops at once: an attempt under way finishes, no further one starts.
  ~RetryWorker();
  RetryWorker(const RetryWorker&) = delete;
  RetryWorker& operator=(const RetryWorker&) = delete;

  // Starts retrying after the first pause, unless it already is.
  void Start();

 private:
  void Run();

  const std::function<bool()> attempt_;
  const std::chrono::milliseconds firstPause_, longestPause_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool started_ = false;
  bool stopping_ = false;
#ifdef __EMSCRIPTEN__
  // The browser has no threads: there the attempts run from a timer between frames.
  long timer_ = 0;
  std::chrono::milliseconds pause_{};
#endif
  std::thread worker_;  // last, so that it starts after everything it uses
};

}  // namespace rg
