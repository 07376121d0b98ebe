#pragma once

#include <sstream>
#include <string>

#include "engine/core/Object.h"

namespace rg {

// The object reached from `root` through a "/"-separated list of child names; none when a
// step is missing. The fixtures' paths start at a tagged object, as the driver's do.
inline Object* FollowChildPath(Object* root, const std::string& path) {
  std::stringstream names(path);
  for (std::string name; root && std::getline(names, name, '/');) root = root->FindChild(name);
  return root;
}

}  // namespace rg
