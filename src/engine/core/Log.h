#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rg {

enum class LogLevel { Debug, Info, Warning, Error };

// The one logger of the process. Messages go to standard error unless a sink
// is installed (tests capture messages; the driver keeps standard output clean).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  static void Write(LogLevel level, std::string_view message);
  static void SetMinimumLevel(LogLevel level);
  // Returns the previous sink; an empty sink restores standard error.
  static Sink SetSink(Sink sink);
};

// Captures every message while alive (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(LogLevel level) const;
  bool Contains(std::string_view text) const;
  const std::vector<std::pair<LogLevel, std::string>>& messages() const { return messages_; }

 private:
  std::vector<std::pair<LogLevel, std::string>> messages_;
  Log::Sink previous_;
};

}  // namespace rg
