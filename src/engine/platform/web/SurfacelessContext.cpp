#include "engine/platform/GlContext.h"

namespace rg {

// The page draws only into its canvas's WebGL context.
std::unique_ptr<GlContext> CreateSurfacelessContext(std::string* error) {
  *error = "the browser offers no context without a canvas";
  return nullptr;
}

}  // namespace rg
