/*
 * Two flags under one mutex steer the worker thread: Start and the destructor set a flag and wake
 * it, while Run calls the attempt with the mutex released, so Start never waits for an attempt.
 */
#include "state/RetryWorker.h"

#include <algorithm>
#include <utility>

namespace rg {

RetryWorker::RetryWorker(std::function<bool()> attempt, std::chrono::milliseconds firstPause,
                         std::chrono::milliseconds longestPause)
    : attempt_(std::move(attempt)),
      firstPause_(firstPause),
      longestPause_(longestPause),
      worker_([this] { Run(); }) {}

RetryWorker::~RetryWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void RetryWorker::Start() {
  {
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  wake_.notify_one();
}

void RetryWorker::Run() {
  std::unique_lock lock(mutex_);
  auto pause = firstPause_;
  while (true) {
    wake_.wait(lock, [this] { return started_ || stopping_; });
    // Only a stop cuts this pause short; further starts leave its length alone.
    if (wake_.wait_for(lock, pause, [this] { return stopping_; })) return;
    // A start while the attempt runs asks for one more.
    started_ = false;
    lock.unlock();
    const bool done = attempt_();
    lock.lock();
    if (!done) started_ = true;
    // With pauses of 100 and 2000 ms, repeated failures wait 100, 200, 400, 800, 1600, then 2000.
    pause = done ? firstPause_ : std::min(pause * 2, longestPause_);
  }
}

}  // namespace rg
