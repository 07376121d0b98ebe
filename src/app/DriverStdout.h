#pragma once

#include <memory>
#include <ostream>
#include <streambuf>

namespace rg {

// Keeps standard output for the driver's replies alone. The replies get a private copy of the
// original standard output, and standard output itself is pointed at standard error while this
// lives, so nothing a library prints can land between two reply lines.
class DriverStdout {
 public:
  DriverStdout();
  ~DriverStdout();
  DriverStdout(const DriverStdout&) = delete;
  DriverStdout& operator=(const DriverStdout&) = delete;

  std::ostream& replies() { return replies_; }

 private:
  int saved_ = -1;
  std::unique_ptr<std::streambuf> buffer_;
  std::ostream replies_{nullptr};
};

}  // namespace rg
