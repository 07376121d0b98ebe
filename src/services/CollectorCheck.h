#pragma once

#include <optional>
#include <string>

#include "state/ConfigUrlCheck.h"

namespace rg {

// The collector address events are sent to, as both builds accept it: nothing when none is set
// or when it is refused (either is said once in the log), and the events stay queued.
std::optional<ConfigUrlCheck> CheckCollector(const std::string& url);

}  // namespace rg
