/*
 * Runs an attempt from a browser timeout and repeats it until it succeeds: Run calls Start again
 * after a failure, doubling the pause up to its limit, so 1, 2, 4 and then 5 seconds when the
 * limit is 5.
 */
#include "state/RetryWorker.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <utility>

namespace rg {

RetryWorker::RetryWorker(std::function<bool()> attempt, std::chrono::milliseconds firstPause,
                         std::chrono::milliseconds longestPause)
    : attempt_(std::move(attempt)),
      firstPause_(firstPause),
      longestPause_(longestPause),
      pause_(firstPause) {}

RetryWorker::~RetryWorker() {
  if (timer_) emscripten_clear_timeout(timer_);
}

void RetryWorker::Start() {
  if (started_) return;
  started_ = true;
  timer_ = emscripten_set_timeout(
      [](void* self) {
        auto& worker = *static_cast<RetryWorker*>(self);
        worker.timer_ = 0;
        worker.Run();
      },
      static_cast<double>(pause_.count()), this);
}

// One attempt; a failed one is tried again after a longer pause.
void RetryWorker::Run() {
  // Cleared before the attempt, because Start returns at once while the flag is set and the retry
  // would never be armed.
  started_ = false;
  const bool done = attempt_();
  pause_ = done ? firstPause_ : std::min(pause_ * 2, longestPause_);
  if (!done) Start();
}

}  // namespace rg
