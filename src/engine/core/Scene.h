#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace rg {

class Object;
class World;

// A scene: a build index, a name and the code that lays out its objects.
struct SceneDefinition {
  int buildIndex = 0;
  std::string name;
  std::function<void(World&)> build;
};

// A template: the recipe of an object tree. `build` fills in the fresh root it is given.
struct Template {
  std::string name;
  std::function<void(Object& root)> build;
};

}  // namespace rg
