#include "state/WalCheckpointer.h"

#include <sqlite3.h>

#include <utility>

namespace rg {

WalCheckpointer::WalCheckpointer(std::filesystem::path file)
    : file_(std::move(file)), worker_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void WalCheckpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::Run() {
  sqlite3* db = nullptr;
  bool opened = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) break;
    requested_ = false;
    lock.unlock();
    // Passive: never waits for the main thread's connection nor makes it wait. A checkpoint
    // that fails (disk full, read-only) leaves the log as it was; the next request tries again.
    if (opened) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
  sqlite3_close(db);
}

}  // namespace rg
