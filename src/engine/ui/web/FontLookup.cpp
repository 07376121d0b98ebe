#include "engine/ui/FontLookup.h"

namespace rg::ui {

// The page has no font collection: the build packs the font the native build finds into the
// page's file system, and every pattern gets that one.
std::string FindFontFile(const char*) {
  return "/fonts/ui.ttf";
}

}  // namespace rg::ui
