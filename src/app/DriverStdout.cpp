#include "app/DriverStdout.h"

#include <unistd.h>

#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <iostream>

namespace rg {

DriverStdout::DriverStdout() {
  std::cout.flush();
  std::fflush(stdout);
  saved_ = ::dup(STDOUT_FILENO);
  if (saved_ < 0) {
    // Without a copy the replies share standard output as it is.
    replies_.rdbuf(std::cout.rdbuf());
    return;
  }
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
  buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(saved_, std::ios::out);
  replies_.rdbuf(buffer_.get());
}

DriverStdout::~DriverStdout() {
  replies_.flush();
  if (saved_ < 0) return;
  std::cout.flush();
  std::fflush(stdout);
  ::dup2(saved_, STDOUT_FILENO);
  buffer_.reset();  // closes the copy
}

}  // namespace rg
