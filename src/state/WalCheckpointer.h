#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace rg {

// Copies a database's write-ahead log back into the database file on a worker thread, through
// a connection of its own. A checkpoint syncs the file to disk and takes milliseconds; run
// from a save it would stall the main thread every few hundred saves.
class WalCheckpointer {
 public:
  explicit WalCheckpointer(std::filesystem::path file);
  // Lets a checkpoint under way finish, then stops.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Asks for a checkpoint soon; requests made while one runs fold into one more.
  void Request();

 private:
  void Run();

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::thread worker_;  // last, so that it starts after everything it uses
};

}  // namespace rg
