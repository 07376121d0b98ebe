#include "state/WalCheckpointer.h"

#include <utility>

namespace rg {

// The browser's SQLite keeps a rollback journal (a write-ahead log needs shared memory that the
// page's file system does not give): there is never a log to copy back.
WalCheckpointer::WalCheckpointer(std::filesystem::path file) : file_(std::move(file)) {}

WalCheckpointer::~WalCheckpointer() = default;

void WalCheckpointer::Request() {}

}  // namespace rg
