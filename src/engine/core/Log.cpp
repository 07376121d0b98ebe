/*
 * Hands a message to the installed sink or, from the minimum level up, writes it to standard error
 * as one line. The sink, the level and the mutex guarding both are function-local statics, so they
 * exist whenever first used. A capture swaps in its own sink and later restores the previous one.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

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
  // The sink gets messages of every level. It runs with the non-recursive mutex held, so it must
  // not log or replace the sink.
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  if (level < MinimumLevel()) return;
  // Written whole: a NUL in the message (a key from a script, say) shows as "\0" instead of
  // ending the line there.
  std::string line = std::string("[") + LevelName(level) + "] ";
  for (char c : message) {
    if (c == '\0')
      line += "\\0";
    else
      line += c;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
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

LogCapture::~LogCapture() {
  // Nested captures must end in reverse order, or an inner one would reinstall the sink of a
  // capture already gone.
  Log::SetSink(std::move(previous_));
}

int LogCapture::Count(LogLevel level) const {
  int count = 0;
  for (const auto& m : messages_) count += m.first == level ? 1 : 0;
  return count;
}

// Case-sensitive, within single messages; an empty text matches once anything is captured.
bool LogCapture::Contains(std::string_view text) const {
  for (const auto& m : messages_)
    if (m.second.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace rg
