#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "services/AnalyticsEvent.h"

namespace rg {

inline constexpr std::string_view kEventLogFileName = "events.jsonl";

// The events of every run, one JSON object per line in delivery format, for people to read.
// A file grown past kMaxBytes is moved aside to "<name>.1" when opened (one old copy kept).
// Writing never fails visibly: a file that cannot be written gives one warning.
class EventLogFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;

  // Empty path: nothing is written.
  explicit EventLogFile(std::filesystem::path file);

  void Write(const AnalyticsEvent& event);
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  bool reported_ = false;
};

}  // namespace rg
