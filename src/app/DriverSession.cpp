/*
 * Request lines reach a bounded inbox, either from the reader thread or through Submit, and the
 * main thread takes them out in ServePending. Serve parses a line and runs its command, which
 * either replies at once or leaves a task that Poll asks again after each new frame. While a task
 * is held no further line is taken, which keeps the replies in request order. The inbox mutex
 * guards the queue and its two flags; the session's other state belongs to the main thread.
 */
#include "app/DriverSession.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "app/DriverLineReader.h"
#include "app/GameHost.h"
#include "engine/core/World.h"

namespace rg {

// Lines between the reader thread and the main thread. Bounded, so that a script written far
// ahead of the game waits in the pipe instead of in memory.
struct DriverInbox {
  static constexpr std::size_t kMaxQueuedLines = 1024;

  std::mutex mutex;
  std::condition_variable space;
  std::deque<std::optional<std::string>> lines;  // none: a line that was too long
  bool ended = false;
  bool closed = false;  // the session is gone; the reader stops

  // Blocks while the queue is full, so a caller that also serves the queue must drain it between
  // pushes, as RunDriver does. False means the session is gone and the line was dropped.
  bool Push(std::optional<std::string> line) {
    std::unique_lock lock(mutex);
    space.wait(lock, [this] { return closed || lines.size() < kMaxQueuedLines; });
    if (closed) return false;
    lines.push_back(std::move(line));
    return true;
  }
  // The outer optional is none when the queue is empty; the inner one is none for a line that was
  // too long.
  std::optional<std::optional<std::string>> Pop() {
    std::lock_guard lock(mutex);
    if (lines.empty()) return std::nullopt;
    auto line = std::move(lines.front());
    lines.pop_front();
    space.notify_one();
    return line;
  }
};

DriverSession::DriverSession(GameHost& host, std::ostream& out)
    : context_(host), out_(out), inbox_(std::make_shared<DriverInbox>()) {}

DriverSession::~DriverSession() {
  bool readerDone = false;
  {
    std::lock_guard lock(inbox_->mutex);
    inbox_->closed = true;
    readerDone = inbox_->ended;
  }
  // Wakes a reader waiting in Push for space, which then sees closed and returns.
  inbox_->space.notify_all();
  if (!reader_.joinable()) return;
  // A reader still blocked on an open input cannot be woken; it only touches the inbox it
  // shares, and ends with the process.
  if (readerDone)
    reader_.join();
  else
    reader_.detach();
}

void DriverSession::StartReading(std::istream& in) {
  // The thread shares ownership of the inbox but only refers to the stream, so `in` must outlive a
  // detached reader.
  reader_ = std::thread([inbox = inbox_, &in] {
    std::string line;
    for (DriverLineRead read; (read = ReadDriverLine(in, line)) != DriverLineRead::End;) {
      auto entry = read == DriverLineRead::Line ? std::optional(line) : std::nullopt;
      if (!inbox->Push(std::move(entry))) return;
    }
    std::lock_guard lock(inbox->mutex);
    inbox->ended = true;
  });
}

void DriverSession::Submit(std::optional<std::string> line) {
  inbox_->Push(std::move(line));
}

void DriverSession::EndInput() {
  std::lock_guard lock(inbox_->mutex);
  inbox_->ended = true;
}

bool DriverSession::finished() const {
  if (context_.quitRequested) return true;
  std::lock_guard lock(inbox_->mutex);
  return inbox_->ended && inbox_->lines.empty() && !task_;
}

void DriverSession::ServePending() {
  // At most one poll per frame count, because a step task counts its polls as frames.
  if (task_ && taskPolledAt_ != context_.world.time().frameCount) Poll();
  while (!task_ && !context_.quitRequested) {
    auto line = inbox_->Pop();
    if (!line) return;
    Serve(*line);
  }
}

void DriverSession::Serve(const std::optional<std::string>& line) {
  if (!line) {
    Answer(kNoDriverId, DriverReply::Fail(DriverErrorType::InvalidArgument,
                                          "request longer than " +
                                              std::to_string(kMaxDriverLineBytes) + " bytes"));
    return;
  }
  const ParsedDriverLine parsed = ParseDriverLine(*line);
  if (!parsed.request) {
    Answer(parsed.id, DriverReply::Fail(parsed.error));
    return;
  }
  DriverOutcome outcome = ServeDriverRequest(context_, *parsed.request);
  if (auto* reply = std::get_if<DriverReply>(&outcome)) {
    Answer(parsed.request->id, *reply);
    return;
  }
  task_ = std::move(std::get<DriverTask>(outcome));
  taskId_ = parsed.request->id;
  // The first poll comes before any frame: "step" with 2 frames is polled now, after one frame and
  // after two, and replies on that third poll.
  Poll();
}

void DriverSession::Poll() {
  taskPolledAt_ = context_.world.time().frameCount;
  if (std::optional<DriverReply> reply = task_(context_)) {
    // Cleared so that ServePending can go on to the next queued line.
    task_ = nullptr;
    Answer(taskId_, *reply);
  }
}

void DriverSession::Answer(const DriverId& id, const DriverReply& reply) {
  out_ << FormatDriverReply(id, reply) << '\n' << std::flush;
}

int RunDriver(GameHost& host, std::istream& in, std::ostream& out) {
  host.world().input().SetScreenSize({static_cast<float>(host.options().windowWidth),
                                      static_cast<float>(host.options().windowHeight)});
  DriverSession session(host, out);
  std::string line;
  while (!session.finished()) {
    switch (ReadDriverLine(in, line)) {
      case DriverLineRead::Line:
        session.Submit(line);
        break;
      case DriverLineRead::TooLong:
        session.Submit(std::nullopt);
        break;
      case DriverLineRead::End:
        session.EndInput();
        break;
    }
    session.ServePending();
    // The game clock moves only here, so it stands still between requests.
    while (session.waitingForFrames()) {
      host.StepFrame();
      session.ServePending();
    }
  }
  return 0;
}

}  // namespace rg
