#include "services/EventLogFile.h"

#include "engine/core/Log.h"

namespace rg {

EventLogFile::EventLogFile(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  std::error_code error;
  if (std::filesystem::file_size(file_, error) > kMaxBytes && !error) {
    std::filesystem::path old = file_;
    old += ".1";
    std::filesystem::rename(file_, old, error);
  }
  out_.open(file_, std::ios::binary | std::ios::app);
}

void EventLogFile::Write(const AnalyticsEvent& event) {
  if (file_.empty()) return;
  // One write per line, so a line is whole even when the game is killed right after.
  out_ << EventToJson(event).dump() + "\n";
  out_.flush();
  if (!out_ && !reported_) {
    Log::Warning("event log " + file_.string() + " cannot be written; events are still queued");
    reported_ = true;
  }
}

}  // namespace rg
