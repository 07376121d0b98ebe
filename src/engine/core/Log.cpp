/*
 * Routes messages from any thread to one process-wide destination: the installed sink, or standard
 * error when there is none. One mutex guards the sink and the minimum level, and LogCapture
 * installs itself as the sink for its lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace rg {
namespace {

// Workers (network, disk) log too, so writes are serialised.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  if (CurrentSink()) {
    // The sink runs with the lock held, so it must not log itself. It also receives messages below
    // the minimum level, which filters standard error only.
    CurrentSink()(level, message);
    return;
  }
  if (level < MinimumLevel()) return;
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  MinimumLevel() = level;
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink(
      [this](LogLevel level, std::string_view text) { messages_.emplace_back(level, text); });
}

// Nested captures must end in reverse order of creation, or a sink pointing at a dead capture is
// put back.
LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

int LogCapture::Count(LogLevel level) const {
  int count = 0;
  for (const auto& m : messages_) count += m.first == level ? 1 : 0;
  return count;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& m : messages_)
    if (m.second.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace rg
