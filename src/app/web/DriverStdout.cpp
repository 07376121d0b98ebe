#include "app/DriverStdout.h"

#include <iostream>

namespace rg {

// The page has no standard streams to keep apart and no driver reading them: replies go to
// the console with everything else.
DriverStdout::DriverStdout() {
  replies_.rdbuf(std::cout.rdbuf());
}

DriverStdout::~DriverStdout() = default;

}  // namespace rg
